// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace comptelot {
class MainWindow;
}

namespace comptelot::data {

// frmEntréeChoixClasse and frmEntréeChoixElève.
void openClassDialog(MainWindow& main);
void openPupilDialog(MainWindow& main);

} // namespace comptelot::data
