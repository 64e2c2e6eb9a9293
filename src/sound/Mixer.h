// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/Wav.h"

#include <QIODevice>
#include <QList>
#include <memory>

namespace comptelot::sound {

// Stereo 16-bit frames, interleaved left/right.
using StereoSamples = std::shared_ptr<const QList<qint16>>;

// The sound of a 16-bit PCM WAVE as stereo frames at its own rate (mono is copied to
// both sides); nullptr for any other sample size or channel count.
StereoSamples toStereo(const Wav& wav);

// The sound up to its last frame that is not digital silence. The recordings end
// with silence (so that a server that drops the end of a stream drops nothing heard);
// the output needs none of it, as it keeps its stream open long after every sound.
// Giving it out would only hold back a sound asked for just after.
StereoSamples withoutTrailingSilence(StereoSamples sound);

// The one stream the audio output plays: every sound started and not yet given out,
// added together. Sounds that overlap are mixed; none is cut short. It gives no
// silence: once the last sound is given out there is nothing to read until the next
// one is added, so a new sound never waits behind silence already handed on.
class Mixer final : public QIODevice {
    Q_OBJECT
public:
    explicit Mixer(QObject* parent = nullptr);

    // Mixes this sound in from the next frame read.
    void add(StereoSamples sound);
    // Forgets every sound still in the mix.
    void clear();
    // A sound is still to be given out.
    bool busy() const { return !voices_.isEmpty(); }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    struct Voice {
        StereoSamples samples;
        qsizetype next = 0; // index of the next sample to give out
    };
    qsizetype samplesLeft() const; // of the longest sound
    QList<Voice> voices_;
};

} // namespace comptelot::sound
