// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "levels/LevelWindow.h"

namespace comptelot::levels {

// frmNiveau2: the number in lbl1, the grid of twenty squares the pupil colours, and
// the help lblAide.
class Level2Window : public LevelWindow {
    Q_OBJECT
public:
    explicit Level2Window(RunState& main) : Level2Window(main, 2) {}

protected:
    // Level 1 has the same controls.
    Level2Window(RunState& main, int level);
};

} // namespace comptelot::levels
