// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/Mixer.h"

#include <QtEndian>
#include <algorithm>

namespace comptelot::sound {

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

Mixer::Mixer(QObject* parent) : QIODevice(parent) {}

void Mixer::add(StereoSamples sound) {
    if (sound && !sound->isEmpty()) {
        voices_.append({std::move(sound), 0});
    }
}

void Mixer::clear() {
    voices_.clear();
    silentFrames_ = 0;
}

qint64 Mixer::bytesAvailable() const {
    // There is always more: the sounds, then silence.
    return QIODevice::bytesAvailable() + 1024 * 1024;
}

qint64 Mixer::readData(char* data, qint64 maxSize) {
    const qsizetype samples = qsizetype(maxSize / 4) * 2; // whole stereo frames only
    QList<qint32> sum(samples, 0);
    for (Voice& v : voices_) {
        const qsizetype n = std::min(samples, v.samples->size() - v.next);
        const qint16* src = v.samples->constData() + v.next;
        for (qsizetype i = 0; i < n; ++i) {
            sum[i] += src[i];
        }
        v.next += n;
    }
    const bool hadSound = !voices_.isEmpty();
    voices_.removeIf([](const Voice& v) { return v.next >= v.samples->size(); });
    if (hadSound) {
        silentFrames_ = 0;
    } else {
        silentFrames_ += samples / 2;
    }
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
