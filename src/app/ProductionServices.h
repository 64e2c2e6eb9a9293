// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "state/Services.h"

#include <memory>

namespace comptelot::app {

// The real things: the process's working folder, QMessageBox and QInputDialog,
// a clock-seeded generator, the system clock, the audio output, the default printer.
std::unique_ptr<Services> productionServices();

} // namespace comptelot::app
