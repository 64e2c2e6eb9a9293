// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "state/RecordingKey.h"

#include <QString>

namespace comptelot {
class RunState;
}

namespace comptelot::sound {

// Plays the recording of a window ("frmNiveau2", OLE2) if the sound option is on at
// this moment. The spoken numbers (CASES1 to CASES20) of a level whose number is
// heard always play. Never blocks; reports nothing.
void play(RunState& main, const QString& window, const RecordingKey& recording);

} // namespace comptelot::sound
