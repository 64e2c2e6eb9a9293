// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace comptelot {
class RunState;
}

namespace comptelot::levels {

// cmd1 to cmd7: opens frmNiveau1 to frmNiveau7, or brings it to the front.
void openLevel(RunState& main, int level);

} // namespace comptelot::levels
