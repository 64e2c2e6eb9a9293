// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "levels/Level2.h"

namespace comptelot::levels {

// frmNiveau1: level 2's window for the exercise whose number is heard (CASESn, at
// each exercise, whatever the sound option) and shown in lbl1 only once the
// exercise is over.
class Level1Window : public Level2Window {
    Q_OBJECT
public:
    explicit Level1Window(RunState& main);
};

} // namespace comptelot::levels
