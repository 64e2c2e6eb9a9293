// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/Tools.h"

#include "data/TextFiles.h"
#include "state/RunState.h"
#include "state/Services.h"
#include "tools/CalcWindow.h"
#include "tools/DrillWindow.h"
#include "tools/GridWindow.h"
#include "tools/NamesWindow.h"

namespace comptelot::tools {

namespace {

// Opens each practice window through the run state's window manager, giving it a window name, a
// parent and a function that builds the window. The three drills share one helper and differ by
// kind, which also selects the name.
DrillWindow* openDrill(RunState& main, DrillWindow::Kind kind) {
    return main.windows().open<DrillWindow>(DrillWindow::windowName(kind), main.dialogParent(),
                                            [&] { return new DrillWindow(main, kind); });
}

} // namespace

// The builder receives only the kind, so the table number is applied afterwards, on the window
// that open() returns.
void openTable(RunState& main, int n) {
    openDrill(main, DrillWindow::Kind::Table)->setTable(n);
}

void openDoubles(RunState& main) {
    openDrill(main, DrillWindow::Kind::Doubles);
}

void openSums10(RunState& main) {
    openDrill(main, DrillWindow::Kind::Sums10);
}

void openGrid(RunState& main) {
    // The removal must come first: the GridWindow constructor reads this file, and with it gone a
    // new grid shows only yellow and red.
    data::removeFile(main.services().folder(), QString::fromLatin1(GridWindow::kFileName));
    const QDir folder = main.services().folder();
    main.windows().open<GridWindow>(QStringLiteral("frmTableau"), main.dialogParent(),
                                    [&] { return new GridWindow(folder); });
}

void openNames(RunState& main) {
    main.windows().open<NamesWindow>(QStringLiteral("frmNombres"), main.dialogParent(),
                                     [] { return new NamesWindow(); });
}

void openCalc(RunState& main, CalcMemory& memory) {
    main.windows().open<CalcWindow>(QStringLiteral("frmCalc"), main.dialogParent(),
                                    [&] { return new CalcWindow(memory); });
}

} // namespace comptelot::tools
