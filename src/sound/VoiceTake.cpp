// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/VoiceTake.h"

#include "sound/Voice.h"

#include <QLocale>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace comptelot::sound {

namespace {

// Turns a recorded or imported sound into a finished voice file for one recording. The bytes go
// through parseWav() and toMono(), then makeTake() resamples them, refuses silence, saturation or
// a phrase that is too long, trims and fades the speech, sets its loudness and writes a WAV of the
// slot's exact length. Each refusal puts a French sentence in the take's `why` and returns before
// `file` is filled. The order matters: clipping is counted before the channels are averaged, and
// loudness is measured after trimming and fading. stereoOf() separately prepares samples for
// playback.
constexpr double kSilentPeak = 0.01; // -40 dB: nothing was said
constexpr double kMaxPeak = 0.891;   // -1 dB: the loudest a kept sample gets
constexpr int kWindowFrames = 110;   // 5 ms at the recordings' rate
constexpr int kPrerollFrames = 110;  // kept before the first loud stretch
constexpr int kReleaseFrames = 661;  // kept after the last one (30 ms)
constexpr int kFadeInFrames = 44;    // 2 ms
constexpr int kFadeOutFrames = 220;  // 10 ms

double sampleAt(const char* p, const Wav& wav) {
    // Floating-point widths are negated so that one switch can tell 32-bit integers (32) from
    // 32-bit floats (-32).
    switch (wav.formatTag == 3 ? -wav.bitsPerSample : wav.bitsPerSample) {
    case 8:
        // 8-bit WAV samples are unsigned with silence at 128: byte 0 gives -1.0 and byte 255 gives
        // about 0.992.
        return (double(quint8(*p)) - 128.0) / 128.0;
    case 16:
        return qFromLittleEndian<qint16>(p) / 32768.0;
    case 24: {
        // The three bytes fill the top of a 32-bit word, and the shift back by 8 carries the sign
        // down: FF FF FF becomes -256, then -1.
        const qint32 v = qint32(quint32(quint8(p[0])) << 8 | quint32(quint8(p[1])) << 16 |
                                quint32(quint8(p[2])) << 24) >>
                         8;
        return v / 8388608.0;
    }
    case 32:
        return qFromLittleEndian<qint32>(p) / 2147483648.0;
    case -32: {
        const quint32 bits = qFromLittleEndian<quint32>(p);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        // A NaN or an infinity counts as silence; a NaN let through would spread to the
        // neighbouring samples in the filter and spoil the sums.
        return std::isfinite(f) ? double(f) : 0.0;
    }
    case -64: {
        const quint64 bits = qFromLittleEndian<quint64>(p);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return std::isfinite(d) ? d : 0.0;
    }
    default:
        return 0.0;
    }
}

QString seconds(double s) {
    return QLocale(QLocale::French).toString(s, 'f', 1);
}

} // namespace

// `why` must not be null: it is written without a test on each refusal, and left alone on success.
std::optional<MonoSound> toMono(const Wav& wav, QString* why) {
    const bool pcm = wav.formatTag == 1 && (wav.bitsPerSample == 8 || wav.bitsPerSample == 16 ||
                                            wav.bitsPerSample == 24 || wav.bitsPerSample == 32);
    const bool floating =
        wav.formatTag == 3 && (wav.bitsPerSample == 32 || wav.bitsPerSample == 64);
    if (!pcm && !floating) {
        *why = QStringLiteral("ce son n'est pas en PCM (un WAV compressé ne peut pas être "
                              "importé)");
        return std::nullopt;
    }
    // This also keeps the divisions below from having a zero channel count or sample rate.
    if (wav.channels < 1 || wav.channels > 8 || wav.sampleRate < 4000 || wav.sampleRate > 192000) {
        *why = QStringLiteral("ce son a %1 canaux à %2 Hz, ce que l'outil ne sait pas lire")
                   .arg(wav.channels)
                   .arg(wav.sampleRate);
        return std::nullopt;
    }
    const int width = wav.bitsPerSample / 8;
    const qsizetype frameBytes = qsizetype(width) * wav.channels;
    // The division drops an incomplete frame at the end, so the loop reads whole frames only.
    const qsizetype frames = wav.data.size() / frameBytes;
    MonoSound mono;
    mono.rate = wav.sampleRate;
    mono.samples.resize(frames);
    qsizetype clipped = 0;
    const char* p = wav.data.constData();
    for (qsizetype f = 0; f < frames; ++f) {
        double sum = 0;
        bool atFullScale = false;
        for (int c = 0; c < wav.channels; ++c, p += width) {
            // Floating-point files may go beyond full scale; the clamp keeps the average within -1
            // to 1.
            const double v = std::clamp(sampleAt(p, wav), -1.0, 1.0);
            atFullScale = atFullScale || std::abs(v) >= 0.999;
            sum += v;
        }
        // A frame counts once however many of its channels are at full scale. At 44100 Hz, 441
        // such frames give 10 ms.
        clipped += atFullScale ? 1 : 0;
        mono.samples[f] = float(sum / wav.channels);
    }
    mono.clippedMs = 1000.0 * double(clipped) / wav.sampleRate;
    return mono;
}

// Lowering the rate filters first and then interpolates; raising it only interpolates. An equal
// rate or an empty list comes back unchanged.
QList<float> resampled(const QList<float>& samples, int fromRate, int toRate) {
    if (fromRate == toRate || samples.isEmpty()) {
        return samples;
    }
    QList<float> source = samples;
    if (fromRate > toRate) {
        // A windowed-sinc low-pass under the new rate's half, so that nothing above it
        // folds back into what is heard.
        constexpr int half = 32;
        // The cutoff is in cycles per source sample. From 48000 to 22050 Hz it is about 0.207, or
        // 9922 Hz, which leaves a margin under the new half rate of 11025 Hz for the filter's
        // slope.
        const double cut = 0.45 * toRate / fromRate;
        QList<double> taps(2 * half + 1);
        double total = 0;
        for (int k = -half; k <= half; ++k) {
            const double x = 2 * cut * k;
            // The centre tap takes the limit value 1, as the formula would divide zero by zero
            // there.
            const double sinc = k == 0 ? 1.0 : std::sin(M_PI * x) / (M_PI * x);
            const double window =
                0.42 + 0.5 * std::cos(M_PI * k / half) + 0.08 * std::cos(2 * M_PI * k / half);
            taps[k + half] = 2 * cut * sinc * window;
            total += taps[k + half];
        }
        // Taps that add up to 1 leave the level of the low frequencies unchanged.
        for (double& t : taps) {
            t /= total;
        }
        const qsizetype n = samples.size();
        // Input is read from `samples` while the results go to `source`; reading from `source`
        // would feed already filtered values back into the sum.
        const float* in = samples.constData();
        // `h` points at the middle tap, so indexes from -32 to 32 are valid.
        const double* h = taps.constData() + half;
        float* out = source.data();
        for (qsizetype i = 0; i < n; ++i) {
            double acc = 0;
            // Near the ends only the taps that fall on real samples are used, as if silence lay
            // beyond them.
            const qsizetype lo = std::max<qsizetype>(-half, -i);
            const qsizetype hi = std::min<qsizetype>(half, n - 1 - i);
            for (qsizetype k = lo; k <= hi; ++k) {
                acc += h[k] * in[i + k];
            }
            out[i] = float(acc);
        }
    }
    const qsizetype out = qsizetype(double(source.size()) * toRate / fromRate);
    QList<float> result(out);
    for (qsizetype i = 0; i < out; ++i) {
        // Output sample 1 from 48000 to 22050 Hz falls at 2.177 in the source: about 82 % of
        // sample 2 and 18 % of sample 3. Past the last sample, `b` repeats `a`.
        const double at = double(i) * fromRate / toRate;
        const qsizetype j = qsizetype(at);
        const double frac = at - double(j);
        const float a = source[j];
        const float b = j + 1 < source.size() ? source[j + 1] : a;
        result[i] = float(a + (b - a) * frac);
    }
    return result;
}

// Averages the power of the 10 ms windows that stand above the gate, so pauses between words don't
// lower the result. A steady 0.1 has a power of 0.01, hence -20 dB. Silence, or a sound shorter
// than one window, gives -200.
double loudnessDb(const QList<float>& samples, int rate) {
    // At least 1, because a window of zero would keep the loop below from advancing.
    const qsizetype window = std::max(1, rate / 100);
    float peak = 0;
    for (float v : samples) {
        peak = std::max(peak, std::abs(v));
    }
    // The gate is a power, like what it is compared with: a peak of 0.5 gives 0.000025, an
    // effective level of 0.005.
    const double gate = double(peak) * peak * 1e-4; // 40 dB under the peak
    double sum = 0;
    qsizetype counted = 0;
    for (qsizetype at = 0; at + window <= samples.size(); at += window) {
        double power = 0;
        for (qsizetype i = at; i < at + window; ++i) {
            power += double(samples[i]) * samples[i];
        }
        power /= double(window);
        if (power > gate) {
            sum += power;
            ++counted;
        }
    }
    return counted == 0 || sum <= 0 ? -200.0 : 10 * std::log10(sum / double(counted));
}

Take makeTake(const MonoSound& sound, const Recording& recording) {
    Take take;
    QList<float> s = resampled(sound.samples, sound.rate, sampleRate);
    // Set before the checks, so that a refused take still carries the sound as it was recorded.
    take.heard = s;
    float peak = 0;
    for (float v : s) {
        peak = std::max(peak, std::abs(v));
    }
    // An empty sound stops here too, with a peak of 0; the code below relies on at least one
    // window and a peak above zero.
    if (peak < kSilentPeak) {
        take.why = QStringLiteral("On n'entend rien : vérifiez que le micro est branché et "
                                  "qu'il n'est pas coupé, puis reprenez.");
        return take;
    }
    if (sound.clippedMs > kMaxClippedMs) {
        take.why = QStringLiteral("Le son sature (trop fort pendant %1 ms) : parlez un peu plus "
                                  "loin du micro, ou baissez son volume, puis reprenez.")
                       .arg(qRound(sound.clippedMs));
        return take;
    }
    // The speech: from a little before the first stretch that stands out from the
    // quiet to a little after the last one.
    const qsizetype windows = (s.size() + kWindowFrames - 1) / kWindowFrames;
    QList<float> windowPeaks(windows, 0.0f);
    for (qsizetype i = 0; i < s.size(); ++i) {
        float& w = windowPeaks[i / kWindowFrames];
        w = std::max(w, std::abs(s[i]));
    }
    QList<float> sorted = windowPeaks;
    std::sort(sorted.begin(), sorted.end());
    // The level that a fifth of the windows stay at or under serves as the background noise.
    const float quiet = sorted[sorted.size() / 5];
    // With a peak of 0.5 and a quiet of 0.01 the threshold is 0.025. With a quiet of 0.1 it would
    // be 0.2, but the cap holds it at 0.125. That cap, a quarter of the peak, means the window
    // holding the peak always passes, so `first` and `last` are always found.
    const float threshold = std::min(std::max(0.05f * peak, 2.0f * quiet), 0.25f * peak);
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype w = 0; w < windows; ++w) {
        if (windowPeaks[w] > threshold) {
            if (first < 0) {
                first = w;
            }
            last = w;
        }
    }
    const qsizetype from = std::max<qsizetype>(0, first * kWindowFrames - kPrerollFrames);
    // If windows 10 to 50 are the loud ones, the speech runs from frame 990 to 6271. The bounds
    // matter when sound touches either end of the recording.
    const qsizetype to = std::min<qsizetype>(s.size(), (last + 1) * kWindowFrames + kReleaseFrames);
    QList<float> speech = s.mid(from, to - from);
    take.speechSeconds = double(speech.size()) / sampleRate;
    const qint64 room = speechFrames(recording);
    // This check also protects the writing below: the speech plus its lead-in always ends before
    // the closing silence of the slot.
    if (speech.size() > room) {
        take.why = QStringLiteral("La phrase dure %1 s, et elle doit tenir en %2 s : dites-la "
                                  "un peu plus vite, puis reprenez.")
                       .arg(seconds(take.speechSeconds), seconds(double(room) / sampleRate));
        return take;
    }
    // The ramps bring the first and last samples to zero, so the cut makes no click.
    for (qsizetype i = 0; i < kFadeInFrames && i < speech.size(); ++i) {
        speech[i] *= float(i) / kFadeInFrames;
    }
    for (qsizetype i = 0; i < kFadeOutFrames && i < speech.size(); ++i) {
        speech[speech.size() - 1 - i] *= float(i) / kFadeOutFrames;
    }
    // The loudness of the built-in recordings, never louder than 1 dB under full scale.
    float speechPeak = 0;
    for (float v : speech) {
        speechPeak = std::max(speechPeak, std::abs(v));
    }
    // The smaller gain wins. Speech at -30 dB with a peak of 0.2 gets the full 11 dB; with a peak
    // of 0.5 it gets only about 5 dB and stays under the target.
    const double gainDb = std::min(kTargetLoudnessDb - loudnessDb(speech),
                                   20 * std::log10(kMaxPeak / double(speechPeak)));
    const float gain = float(std::pow(10.0, gainDb / 20));
    for (float& v : speech) {
        v *= gain;
    }
    // From here on `heard` is the trimmed and levelled speech, no longer the whole recording.
    take.heard = speech;

    const qint64 frames = slotFrames(recording);
    const int channels = recording.channels;
    const quint32 dataBytes = quint32(frames * channels * 2);
    // Filled with zeros, so the lead-in and the silence after the speech need no writing. The
    // header and length are those voiceFileProblem() checks for this recording.
    QByteArray file(44 + qsizetype(dataBytes), '\0');
    char* h = file.data();
    std::memcpy(h, "RIFF", 4);
    // The size field leaves out its own 4 bytes and the 4 before it: 101872 bytes of samples give
    // 101908 in a file of 101916.
    qToLittleEndian<quint32>(36 + dataBytes, h + 4);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    qToLittleEndian<quint32>(16, h + 16);
    qToLittleEndian<quint16>(1, h + 20);
    qToLittleEndian<quint16>(quint16(channels), h + 22);
    qToLittleEndian<quint32>(sampleRate, h + 24);
    qToLittleEndian<quint32>(quint32(sampleRate * channels * 2), h + 28);
    qToLittleEndian<quint16>(quint16(channels * 2), h + 32);
    qToLittleEndian<quint16>(16, h + 34);
    std::memcpy(h + 36, "data", 4);
    qToLittleEndian<quint32>(dataBytes, h + 40);
    // The first sample goes after the header and the lead-in, at byte 132 for a mono recording.
    char* d = h + 44 + qsizetype(kLeadInFrames) * channels * 2;
    for (float v : speech) {
        const qint16 sample = qint16(std::clamp(std::lround(double(v) * 32767.0), -32767L, 32767L));
        // A stereo recording gets the same sample in both channels.
        for (int c = 0; c < channels; ++c, d += 2) {
            qToLittleEndian<qint16>(sample, d);
        }
    }
    take.file = file;
    return take;
}

Take makeTake(const QByteArray& wavBytes, const Recording& recording) {
    Take take;
    const std::optional<Wav> wav = parseWav(wavBytes);
    if (!wav) {
        take.why = QStringLiteral("ce n'est pas un fichier WAV complet");
        return take;
    }
    // toMono() puts its reason straight into the take, which is then returned as it stands.
    const std::optional<MonoSound> mono = toMono(*wav, &take.why);
    if (!mono) {
        return take;
    }
    return makeTake(*mono, recording);
}

// Doubles each sample into a left and right pair without changing the rate, so samples meant for
// Player::playSamples() must already be at the recordings' rate. Values beyond full scale are
// clamped, not wrapped.
StereoSamples stereoOf(const QList<float>& samples) {
    auto frames = std::make_shared<QList<qint16>>(samples.size() * 2);
    for (qsizetype i = 0; i < samples.size(); ++i) {
        const qint16 v =
            qint16(std::clamp(std::lround(double(samples[i]) * 32767.0), -32767L, 32767L));
        (*frames)[2 * i] = v;
        (*frames)[2 * i + 1] = v;
    }
    return frames;
}

} // namespace comptelot::sound
