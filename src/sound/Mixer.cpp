// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/Mixer.h"

#include <QtEndian>
#include <algorithm>

namespace comptelot::sound {

// Turns 16-bit PCM recordings into shared stereo samples and mixes the sounds in progress into one
// little-endian stream. add gives each sound a voice with its own reading position; readData sums
// the next samples of all voices, moves them on and drops those that are finished. An unsupported
// format gives nullptr, which withoutTrailingSilence and add both accept.
StereoSamples toStereo(const Wav& wav) {
    if (wav.formatTag != 1 || wav.bitsPerSample != 16 || (wav.channels != 1 && wav.channels != 2)) {
        return nullptr;
    }
    const int frames = wav.frames();
    auto out = std::make_shared<QList<qint16>>(qsizetype(frames) * 2);
    const char* in = wav.data.constData();
    for (int f = 0; f < frames; ++f) {
        if (wav.channels == 1) {
            const qint16 s = qFromLittleEndian<qint16>(in + 2 * f);
            (*out)[2 * f] = s;
            (*out)[2 * f + 1] = s;
        } else {
            (*out)[2 * f] = qFromLittleEndian<qint16>(in + 4 * f);
            (*out)[2 * f + 1] = qFromLittleEndian<qint16>(in + 4 * f + 2);
        }
    }
    return out;
}

StereoSamples withoutTrailingSilence(StereoSamples sound) {
    if (!sound) {
        return sound;
    }
    qsizetype end = sound->size();
    // Steps back a whole frame at a time, and only if both sides are 0, so left and right stay
    // paired. A sound that is all zeros ends up empty, and add ignores it.
    while (end >= 2 && (*sound)[end - 1] == 0 && (*sound)[end - 2] == 0) {
        end -= 2;
    }
    if (end == sound->size()) {
        return sound;
    }
    return std::make_shared<const QList<qint16>>(sound->first(end));
}

Mixer::Mixer(QObject* parent) : QIODevice(parent) {}

void Mixer::add(StereoSamples sound) {
    if (sound && !sound->isEmpty()) {
        voices_.append({std::move(sound), 0});
    }
}

void Mixer::clear() {
    voices_.clear();
}

qsizetype Mixer::samplesLeft() const {
    qsizetype left = 0;
    for (const Voice& v : voices_) {
        left = std::max(left, v.samples->size() - v.next);
    }
    return left;
}

qint64 Mixer::bytesAvailable() const {
    // The base class counts the bytes QIODevice has already buffered; each sample left adds two.
    return QIODevice::bytesAvailable() + qint64(samplesLeft()) * 2;
}

qint64 Mixer::readData(char* data, qint64 maxSize) {
    // Whole stereo frames only, and no further than the longest sound left.
    const qsizetype samples = std::min<qsizetype>(qsizetype(maxSize / 4) * 2, samplesLeft());
    // Summed in 32 bits, since two samples of 30000 make 60000, too much for 16; the total is cut
    // to 32767 only when written out.
    QList<qint32> sum(samples, 0);
    for (Voice& v : voices_) {
        const qsizetype n = std::min(samples, v.samples->size() - v.next);
        const qint16* src = v.samples->constData() + v.next;
        for (qsizetype i = 0; i < n; ++i) {
            sum[i] += src[i];
        }
        v.next += n;
    }
    voices_.removeIf([](const Voice& v) { return v.next >= v.samples->size(); });
    for (qsizetype i = 0; i < samples; ++i) {
        const qint16 s = qint16(std::clamp<qint32>(sum[i], -32768, 32767));
        qToLittleEndian<qint16>(s, data + 2 * i);
    }
    return samples * 2;
}

qint64 Mixer::writeData(const char*, qint64) {
    return -1;
}

} // namespace comptelot::sound
