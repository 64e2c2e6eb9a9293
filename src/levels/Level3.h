// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "levels/LevelWindow.h"

namespace comptelot::levels {

// frmNiveau3: the answer box Text1, the grid of twenty squares to count, and the
// help lblAide.
class Level3Window : public LevelWindow {
    Q_OBJECT
public:
    explicit Level3Window(RunState& main);
};

} // namespace comptelot::levels
