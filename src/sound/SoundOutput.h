#pragma once

#include "app/Services.h"

#include <memory>

namespace comptelot::sound {

// The program's audio output for its recordings.
std::unique_ptr<SoundOutput> createOutput();

} // namespace comptelot::sound
