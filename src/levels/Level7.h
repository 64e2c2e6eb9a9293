// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "levels/Level6.h"

namespace comptelot::levels {

// frmNiveau7: level 6's window for the additions whose squares show only with the
// help.
class Level7Window : public Level6Window {
    Q_OBJECT
public:
    explicit Level7Window(RunState& main) : Level6Window(main, 7) {}
};

} // namespace comptelot::levels
