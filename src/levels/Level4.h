// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "levels/LevelWindow.h"

namespace comptelot::levels {

// frmNiveau4: the addition written in Text1 + Text2 (Text2 discards Backspace too),
// two blocks of ten squares to count, and the helps lblAide1 and lblAide2. The focus
// does not move at Commencer.
class Level4Window : public LevelWindow {
    Q_OBJECT
public:
    explicit Level4Window(RunState& main);
};

} // namespace comptelot::levels
