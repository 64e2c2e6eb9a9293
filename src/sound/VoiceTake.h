// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/Mixer.h"
#include "sound/Recordings.h"
#include "sound/Wav.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// How a sound from a microphone or from a WAV file made elsewhere becomes a voice file
// of the program (sound/Voice.h): converted to mono at the recordings' rate, checked
// (not silent, not clipped, short enough), its silence before and after cut away,
// brought to the loudness of the built-in recordings and written in their exact
// format. No widget: the voice tool shows what these functions answer.
namespace comptelot::sound {

// A sound as mono samples in [-1, 1] at its own rate, with how long its source was
// held at full scale (clipped) in any channel.
struct MonoSound {
    int rate = 0;
    QList<float> samples;
    double clippedMs = 0;
};

// Any PCM WAVE (8-bit unsigned, 16, 24 or 32-bit integer, 32 or 64-bit float, any rate
// from 4,000 to 192,000 Hz, one to eight channels) as mono; nullopt, with why in
// French, for anything else.
std::optional<MonoSound> toMono(const Wav& wav, QString* why);

// The samples at another rate (low-passed first when the rate goes down).
QList<float> resampled(const QList<float>& samples, int fromRate, int toRate);

// The loudness the program evens its voices to: the mean power of the 10 ms stretches
// that are no more than 40 dB under the sound's peak, in dB of full scale.
double loudnessDb(const QList<float>& samples, int rate = sampleRate);

// Clipping longer than this refuses a take.
inline constexpr double kMaxClippedMs = 5.0;

// A take made ready to keep, or why it cannot be kept.
struct Take {
    QString why;              // empty when the take can be kept
    QByteArray file;          // the voice file, when it can
    QList<float> heard;       // what Réécouter plays: the kept sound, else the take as it came
    double speechSeconds = 0; // once its silence before and after is cut
};

// Checks and shapes a sound for one recording's slot.
Take makeTake(const MonoSound& sound, const Recording& recording);
// The same from the bytes of a WAV file (an import).
Take makeTake(const QByteArray& wavBytes, const Recording& recording);

// Mono samples at the recordings' rate as stereo frames the output plays.
StereoSamples stereoOf(const QList<float>& samples);

} // namespace comptelot::sound
