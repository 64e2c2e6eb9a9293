// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace comptelot {
class MainWindow;
}

namespace comptelot::levels {

// cmd1 to cmd7: opens frmNiveau1 to frmNiveau7, or brings it to the front.
void openLevel(MainWindow& main, int level);

} // namespace comptelot::levels
