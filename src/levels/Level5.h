// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "levels/ColouringLevel.h"

namespace comptelot::levels {

// frmNiveau5: the addition A + B is shown; the pupil colours A squares in the top
// block and B in the bottom one. The swapped counts, and the whole sum in either
// block, are right too; the help only ever compares each block with its own number.
class Level5Window : public ColouringLevelWindow {
    Q_OBJECT
public:
    explicit Level5Window(RunState& main);

    QList<int> exerciseValues() const override;

    // Whether top and bottom yellow counts answer a + b.
    static bool accepted(int top, int bottom, int a, int b);

protected:
    void setQuestionVisible(bool visible) override;
    void DrawExercise() override;
    bool CheckAnswer() override;
    void ShowHelp() override;
    void ShowRightAnswer() override;

private:
    SquareBlock& top() { return blocks_[0]; }
    SquareBlock& bottom() { return blocks_[1]; }

    QLabel* lbl1_ = nullptr;
    QLabel* lblSigne_ = nullptr;
    QLabel* lbl2_ = nullptr;
    QLabel* lblAide1_ = nullptr;
    QLabel* lblAide2_ = nullptr;
    int first_ = 0;
    int second_ = 0;
    int lastTop_ = 0;
    int lastBottom_ = 0;
};

} // namespace comptelot::levels
