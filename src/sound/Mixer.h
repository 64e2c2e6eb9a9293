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

// The one stream the audio output plays: every sound started and not yet given out,
// added together, then silence for as long as it is read. Sounds that overlap are
// mixed; none is cut short. Read by the audio sink as it needs data.
class Mixer final : public QIODevice {
    Q_OBJECT
public:
    explicit Mixer(QObject* parent = nullptr);

    // Mixes this sound in from the next frame read.
    void add(StereoSamples sound);
    // Forgets every sound still in the mix, and the silence given out.
    void clear();
    // A sound is still to be given out.
    bool busy() const { return !voices_.isEmpty(); }
    // Frames of silence given out since the last sound ended (or since opening).
    qint64 silentFrames() const { return silentFrames_; }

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
    QList<Voice> voices_;
    qint64 silentFrames_ = 0;
};

} // namespace comptelot::sound
