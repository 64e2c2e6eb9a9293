// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "levels/LevelWindow.h"

namespace comptelot::levels {

// frmNiveau5: the addition lbl1 + lbl2, two blocks of ten squares the pupil
// colours, and the helps lblAide1 and lblAide2.
class Level5Window : public LevelWindow {
    Q_OBJECT
public:
    explicit Level5Window(RunState& main);
};

} // namespace comptelot::levels
