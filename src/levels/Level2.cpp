// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/Level2.h"

#include "ui/Geometry.h"

namespace comptelot::levels {

// Fills the window with the number label, one block of squares and one help label, for level 2 and
// for the level 1 window derived from it.
Level2Window::Level2Window(RunState& main, int level) : LevelWindow(main, level) {
    addQuestionLabel(QStringLiteral("lbl1"), ui::twRect(8160, 2280, 2055, 1815), 72);
    addBlock(QStringLiteral("Carré"), 2760);
    addHelpLabel(QStringLiteral("lblAide"), ui::twRect(6840, 4560, 4695, 495), 15.75);
}

} // namespace comptelot::levels
