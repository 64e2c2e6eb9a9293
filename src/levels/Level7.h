// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "levels/Level6.h"

namespace comptelot::levels {

// frmNiveau7: level 6's additions without the squares. They come up, disabled,
// only with the help after a first wrong answer, and go again at Suivant.
class Level7Window : public Level6Window {
    Q_OBJECT
public:
    explicit Level7Window(RunState& main) : Level6Window(main, 7) {}

protected:
    bool addendsShown(const SeriesEngine& engine) const override;
    bool squaresEnabled(const SeriesEngine& engine) const override;
};

} // namespace comptelot::levels
