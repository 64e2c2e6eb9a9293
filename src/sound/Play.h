// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace comptelot {
class RunState;
}

namespace comptelot::sound {

// Plays the recording of a window ("frmNiveau2", "OLE2") if the sound option
// (mnuSons) is checked at this moment. Level 1's spoken numbers (CASES1 to
// CASES20 of frmNiveau1) always play. Never blocks; reports nothing.
void play(RunState& main, const QString& window, const QString& recording);

} // namespace comptelot::sound
