// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Services.h"

#include <chrono>
#include <memory>

namespace comptelot::sound {

// The program's audio output for its recordings: plays the recording of a window
// from the program's own resources, at once and without waiting for it to end.
// Sounds that overlap are mixed. A machine without sound output plays nothing and
// says nothing. Nothing of the multimedia layer is touched before the first play.
//
// All sounds go through one stream that is kept open, giving silence between sounds,
// until `idleClose` of silence has been given out; then the stream is closed, so that
// whatever the sound server still held or drops when the stream ends is silence.
std::unique_ptr<SoundOutput> createOutput(std::chrono::milliseconds idleClose);
std::unique_ptr<SoundOutput> createOutput();

} // namespace comptelot::sound
