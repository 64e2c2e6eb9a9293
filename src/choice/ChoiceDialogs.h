// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace comptelot {
class RunState;
}

namespace comptelot::choice {

// frmEntréeChoixClasse and frmEntréeChoixElève.
void openClassDialog(RunState& main);
void openPupilDialog(RunState& main);

} // namespace comptelot::choice
