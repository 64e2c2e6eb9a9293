// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/Level5.h"

#include "ui/Geometry.h"

namespace comptelot::levels {

// Lays out an addition of two displayed numbers with a block of squares for each. The order of the
// calls matters: LevelWindow pairs question labels, blocks and help labels with the exercise's
// data by position, so the upper block must be added first.
Level5Window::Level5Window(RunState& main) : LevelWindow(main, 5) {
    addQuestionLabel(QStringLiteral("lbl1"), ui::twRect(6840, 2400, 1695, 1455), 60);
    addSignLabel(QStringLiteral("lblSigne"), QStringLiteral("+"), ui::twRect(8640, 2400, 735, 1215),
                 60);
    addQuestionLabel(QStringLiteral("lbl2"), ui::twRect(9480, 2400, 1695, 1455), 60);
    addBlock(QStringLiteral("Carré"), 2760, kTopBlock);
    addBlock(QStringLiteral("Carré1"), 5640, kBottomBlock);
    addHelpLabel(QStringLiteral("lblAide1"), ui::twRect(6480, 4200, 5295, 375), 11.25);
    addHelpLabel(QStringLiteral("lblAide2"), ui::twRect(6480, 4680, 5295, 375), 11.25);
}

} // namespace comptelot::levels
