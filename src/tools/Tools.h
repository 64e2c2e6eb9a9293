// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace comptelot {
class MainWindow;
}

namespace comptelot::tools {

// The practice tools of the menu bar.
void openTable(MainWindow& main, int n); // frmTable, addition table of n (2 to 9)
void openDoubles(MainWindow& main);      // frmDoubles
void openSums10(MainWindow& main);       // frmSommes10
void openGrid(MainWindow& main);         // frmTableau
void openNames(MainWindow& main);        // frmNombres
void openCalc(MainWindow& main);         // frmCalc

} // namespace comptelot::tools
