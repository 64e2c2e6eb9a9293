// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "levels/LevelWindow.h"
#include "levels/SquareBlock.h"

namespace comptelot::levels {

// A level whose answer is the squares the pupil colours (levels 1, 2 and 5): a click
// turns a white square yellow and any other one white. Every check disables the
// squares, Aide enables them again, and Suivant takes the numbers off them and
// enables them.
class ColouringLevelWindow : public LevelWindow {
    Q_OBJECT
public:
    ColouringLevelWindow(RunState& main, int level);

protected:
    // A block of count clickable squares Name(0..count-1) from (360, top); blocks_
    // holds it.
    void addBlock(const QString& name, int count, int top);

    void setAnswerInputsVisible(bool visible) override;
    void disableAnswerInputs(bool lockBoxes) override;
    void enableAnswerInputs() override;
    void clearAnswerInputs() override;

    QList<SquareBlock> blocks_;

private:
    void setSquaresEnabled(bool enabled);
};

} // namespace comptelot::levels
