// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/Level3.h"

#include "ui/Geometry.h"

namespace comptelot::levels {

// Sets one answer box beside a single block of squares; the box keeps Backspace and takes the
// level's heading as its accessible name.
Level3Window::Level3Window(RunState& main) : LevelWindow(main, 3) {
    addAnswerBox(QStringLiteral("Text1"), ui::twRect(8040, 2280, 2055, 1815), 72, true, heading());
    addBlock(QStringLiteral("Carré"), 2760);
    addHelpLabel(QStringLiteral("lblAide"), ui::twRect(6840, 4560, 4695, 495), 12);
}

} // namespace comptelot::levels
