// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/Level6.h"

#include "ui/Geometry.h"

namespace comptelot::levels {

// Lays out a whole addition, two numbers, two blocks and one box for the sum, for level 6 and the
// level 7 window derived from it. Labels and blocks are matched with the exercise's data in the
// order they are added. As there is one help label, just the first help text is displayed, though
// LevelWindow announces them all.
Level6Window::Level6Window(RunState& main, int level) : LevelWindow(main, level) {
    addQuestionLabel(QStringLiteral("lbl1"), ui::twRect(6600, 2640, 975, 855), 36);
    addSignLabel(QStringLiteral("lblSigne"), QStringLiteral("+"), ui::twRect(7560, 2520, 735, 1215),
                 48);
    addQuestionLabel(QStringLiteral("lbl2"), ui::twRect(8280, 2640, 975, 855), 36);
    addSignLabel(QStringLiteral("lblSigne2"), QStringLiteral("="),
                 ui::twRect(9360, 2520, 735, 1215), 48);
    addAnswerBox(QStringLiteral("Text1"), ui::twRect(10200, 2400, 1455, 1215), 48, true, heading());
    addBlock(QStringLiteral("Carré"), 2760, kTopBlock);
    addBlock(QStringLiteral("Carré1"), 5640, kBottomBlock);
    addHelpLabel(QStringLiteral("lblAide1"), ui::twRect(6480, 4320, 5295, 615), 21.75);
}

} // namespace comptelot::levels
