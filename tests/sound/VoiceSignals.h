// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Known sounds for the voice tests: a tone between two silences, as WAV files of any
// rate, width and channel count, and the measures the tests compare kept files by.
#include <QByteArray>
#include <QList>
#include <QtEndian>
#include <cmath>
#include <cstring>

namespace testing {

// A tone burst: `before` s of silence, `length` s of a sine of `hz` at `level` (a
// fraction of full scale) with 10 ms fades, `after` s of silence.
inline QList<double> toneBurst(int rate, double before, double length, double after, double hz,
                               double level) {
    const int a = int(before * rate);
    const int n = int(length * rate);
    const int b = int(after * rate);
    const int fade = rate / 100;
    QList<double> s(a + n + b, 0.0);
    for (int i = 0; i < n; ++i) {
        const double env = std::min({1.0, double(i) / fade, double(n - 1 - i) / fade});
        s[a + i] = level * env * std::sin(2 * M_PI * hz * i / rate);
    }
    return s;
}

// A RIFF WAVE file of these samples (every channel the same): PCM of 8, 16, 24 or 32
// bits, or 32-bit float (formatTag 3); `extensible` writes WAVE_FORMAT_EXTENSIBLE.
inline QByteArray wavFile(const QList<double>& s, int rate, int channels, int bits,
                          int formatTag = 1, bool extensible = false) {
    const int width = bits / 8;
    QByteArray data(s.size() * channels * width, '\0');
    char* d = data.data();
    for (double v : s) {
        for (int c = 0; c < channels; ++c, d += width) {
            if (formatTag == 3) {
                const float f = float(v);
                std::memcpy(d, &f, 4);
            } else if (bits == 8) {
                *d = char(quint8(std::lround(v * 127) + 128));
            } else {
                const qint64 full = (qint64(1) << (bits - 1)) - 1;
                const qint64 x = std::llround(std::clamp(v, -1.0, 1.0) * double(full));
                for (int k = 0; k < width; ++k) {
                    d[k] = char((x >> (8 * k)) & 0xFF);
                }
            }
        }
    }
    const int fmtSize = extensible ? 40 : 16;
    QByteArray fmt(fmtSize, '\0');
    char* f = fmt.data();
    qToLittleEndian<quint16>(extensible ? 0xFFFE : quint16(formatTag), f);
    qToLittleEndian<quint16>(quint16(channels), f + 2);
    qToLittleEndian<quint32>(quint32(rate), f + 4);
    qToLittleEndian<quint32>(quint32(rate * channels * width), f + 8);
    qToLittleEndian<quint16>(quint16(channels * width), f + 12);
    qToLittleEndian<quint16>(quint16(bits), f + 14);
    if (extensible) {
        qToLittleEndian<quint16>(22, f + 16);
        qToLittleEndian<quint16>(quint16(bits), f + 18);
        qToLittleEndian<quint16>(quint16(formatTag), f + 24);
    }
    QByteArray out("RIFF");
    QByteArray size(4, '\0');
    qToLittleEndian<quint32>(quint32(4 + 8 + fmtSize + 8 + data.size()), size.data());
    out += size + "WAVEfmt ";
    qToLittleEndian<quint32>(quint32(fmtSize), size.data());
    out += size + fmt + "data";
    qToLittleEndian<quint32>(quint32(data.size()), size.data());
    out += size + data;
    return out;
}

// The first channel of a 16-bit file's samples as fractions of full scale.
inline QList<double> firstChannel(const QByteArray& data, int channels) {
    QList<double> s(data.size() / (2 * channels));
    for (qsizetype i = 0; i < s.size(); ++i) {
        s[i] = qFromLittleEndian<qint16>(data.constData() + 2 * channels * i) / 32768.0;
    }
    return s;
}

// The first sample louder than `above`; -1 if none.
inline qsizetype firstLoud(const QList<double>& s, double above) {
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (std::abs(s[i]) > above) {
            return i;
        }
    }
    return -1;
}

// How alike two signals are, aligned near their first loud sample: the best normalised
// correlation over the shorter one within a fade's length of that alignment (the two
// may cross the threshold at different points of a fade), 1 for the same shape at any
// level.
inline double likeness(const QList<double>& a, const QList<double>& b, double above = 0.02) {
    const qsizetype fa = firstLoud(a, above);
    const qsizetype fb = firstLoud(b, above);
    if (fa < 0 || fb < 0) {
        return 0;
    }
    const qsizetype span = 2 * 22050; // the first two seconds hold any shape compared here
    double best = 0;
    for (qsizetype shift = -256; shift <= 256; ++shift) {
        const qsizetype from = std::max<qsizetype>(0, -(fb + shift));
        const qsizetype to = std::min({a.size() - fa, b.size() - fb - shift, span});
        const double* x = a.constData() + fa;
        const double* y = b.constData() + fb + shift;
        double ab = 0, aa = 0, bb = 0;
        for (qsizetype i = from; i < to; ++i) {
            ab += x[i] * y[i];
            aa += x[i] * x[i];
            bb += y[i] * y[i];
        }
        if (aa > 0 && bb > 0) {
            best = std::max(best, ab / std::sqrt(aa * bb));
        }
    }
    return best;
}

} // namespace testing
