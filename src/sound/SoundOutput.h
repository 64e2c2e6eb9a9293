// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/Mixer.h"
#include "state/Services.h"

#include <chrono>
#include <memory>

namespace comptelot::sound {

struct AudioBackend;

// The audio module (modules/AudioStream.h), loaded at the first call; null, with a
// warning on the error output, when it cannot be.
const AudioBackend* audioBackend();

// How far ahead of the sound server the program writes while a sound plays. A sound
// asked for while the stream is idle is written at once; one asked for while
// another plays is mixed in behind at most this much of the other. The margin rides
// over a busy moment of the window's thread (which writes every few milliseconds):
// under load a late write would be a gap in the sound.
inline constexpr int writeAheadMs = 120;

// The program's audio output for its recordings: plays the recording of a window
// from the program's own resources, at once and without waiting for it to end.
// Sounds that overlap are mixed. A machine without sound output plays nothing and
// says nothing. Nothing of the multimedia layer is loaded before the first play: it
// lives in the audio module (modules/AudioStream.h).
//
// All sounds go through one stream, written only while a sound plays and otherwise
// left idle, so that a new sound starts at once. The stream is closed once nothing
// has been written for `idleClose`, long after all it held was played.
//
// A recording plays the file of the same name in the voice folder when one is given
// and the file there is valid (sound/Voice.h), else the built-in one; each file is
// read at its first play.
std::unique_ptr<SoundOutput> createOutput(std::chrono::milliseconds idleClose,
                                          const QString& voiceFolder = QString());
std::unique_ptr<SoundOutput> createOutput(const QString& voiceFolder = QString());

// The same output for the voice tool, which also plays a take not yet kept, and
// reads the files again once it has changed them.
class Player : public SoundOutput {
public:
    // Plays stereo frames at the recordings' rate, mixed with any other sound.
    virtual void playSamples(StereoSamples sound) = 0;
    // Stops every sound still playing.
    virtual void stopAll() = 0;
    // Forgets the files read so far: each is read again at its next play.
    virtual void forget() = 0;
};
std::unique_ptr<Player> createPlayer(const QString& voiceFolder);

} // namespace comptelot::sound
