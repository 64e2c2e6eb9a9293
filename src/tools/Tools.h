// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace comptelot {
class RunState;
}

namespace comptelot::tools {

struct CalcMemory;

// The practice tools of the menu bar.
void openTable(RunState& main, int n); // frmTable, addition table of n (2 to 9)
void openDoubles(RunState& main);      // frmDoubles
void openSums10(RunState& main);       // frmSommes10
void openGrid(RunState& main);         // frmTableau
void openNames(RunState& main);        // frmNombres
// frmCalc. The pending operator and repeat constant in memory last for the run: the
// hub keeps them from start to end and hands them to every opening.
void openCalc(RunState& main, CalcMemory& memory);

} // namespace comptelot::tools
