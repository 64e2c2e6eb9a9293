// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "levels/LevelWindow.h"

namespace comptelot::levels {

// frmNiveau6: the addition lbl1 + lbl2 = Text1, two blocks of ten squares showing
// the two numbers, and the help lblAide1.
class Level6Window : public LevelWindow {
    Q_OBJECT
public:
    explicit Level6Window(RunState& main) : Level6Window(main, 6) {}

protected:
    // Level 7 has the same controls.
    Level6Window(RunState& main, int level);
};

} // namespace comptelot::levels
