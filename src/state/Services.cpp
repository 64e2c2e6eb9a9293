// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/Services.h"

#include "ui/Dialogs.h"

#include <QPrinter>

namespace comptelot {

Services::Services(Parts parts) : parts_(std::move(parts)) {}

Services::~Services() = default;

// The first call makes the output and later calls reuse it. The factory must not return null,
// since its result is dereferenced here.
SoundOutput& Services::sound() {
    if (!sound_) {
        sound_ = parts_.newSoundOutput();
    }
    return *sound_;
}

std::unique_ptr<QPrinter> Services::newPrinter() const {
    return parts_.newPrinter();
}

} // namespace comptelot
