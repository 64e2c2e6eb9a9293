// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "state/Services.h"

#include <chrono>
#include <memory>

namespace comptelot::sound {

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
std::unique_ptr<SoundOutput> createOutput(std::chrono::milliseconds idleClose);
std::unique_ptr<SoundOutput> createOutput();

} // namespace comptelot::sound
