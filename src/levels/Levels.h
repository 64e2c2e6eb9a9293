// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace comptelot {
class RunState;
}

namespace comptelot::levels {

// The main window's level buttons: opens the window of a level of the catalogue
// (frmNiveau1...) and runs its opening steps, or brings it to the front.
void openLevel(RunState& main, int level);

} // namespace comptelot::levels
