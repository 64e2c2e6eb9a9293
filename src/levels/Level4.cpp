// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/Level4.h"

#include "ui/Geometry.h"

namespace comptelot::levels {

Level4Window::Level4Window(RunState& main) : LevelWindow(main, 4) {
    // The boxes are named by the heading and the block each count is read from.
    addAnswerBox(QStringLiteral("Text1"), ui::twRect(6840, 2400, 1695, 1470), 60, true,
                 heading() + QStringLiteral(" : nombre de cases du haut"));
    addSignLabel(QStringLiteral("lblSigne"), QStringLiteral("+"), ui::twRect(8640, 2400, 735, 1215),
                 60);
    addAnswerBox(QStringLiteral("Text2"), ui::twRect(9480, 2400, 1695, 1470), 60, false,
                 heading() + QStringLiteral(" : nombre de cases du bas"));
    addBlock(QStringLiteral("Carré"), 2760, kTopBlock);
    addBlock(QStringLiteral("Carré1"), 5640, kBottomBlock);
    addHelpLabel(QStringLiteral("lblAide1"), ui::twRect(6480, 4200, 5295, 375), 11.25);
    addHelpLabel(QStringLiteral("lblAide2"), ui::twRect(6480, 4680, 5295, 375), 11.25);
    keepFocusAtStart();
}

} // namespace comptelot::levels
