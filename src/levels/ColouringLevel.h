// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "levels/LevelWindow.h"
#include "levels/SquareBlock.h"

namespace comptelot::levels {

// A level whose answer is the squares the pupil colours (levels 1, 2 and 5): a click
// turns a white square yellow and any other one white. The squares show once the
// series has begun and can be clicked while an answer can be given: a check
// disables them, Aide and Suivant enable them again.
class ColouringLevelWindow : public LevelWindow {
    Q_OBJECT
public:
    ColouringLevelWindow(RunState& main, int level);

protected:
    // A block of count clickable squares Name(0..count-1) from (360, top); blocks_
    // holds it.
    void addBlock(const QString& name, int count, int top);

    void renderAnswerInputs(const SeriesEngine& engine) override;
    void clearAnswers() override;

    QList<SquareBlock> blocks_;
};

} // namespace comptelot::levels
