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
    void renderQuestion(const SeriesEngine& engine) override;
    void DrawExercise() override;
    bool CheckAnswer() override;
    void ShowHelp() override;
    void ShowRightAnswer() override;
    void announceQuestion() override;

private:
    SquareBlock& top() { return blocks_[0]; }
    SquareBlock& bottom() { return blocks_[1]; }

    QLabel* firstAddend_ = nullptr;  // lbl1
    QLabel* plusSign_ = nullptr;     // lblSigne
    QLabel* secondAddend_ = nullptr; // lbl2
    QLabel* topHelp_ = nullptr;      // lblAide1
    QLabel* bottomHelp_ = nullptr;   // lblAide2
    int first_ = 0;
    int second_ = 0;
    int lastTop_ = 0;
    int lastBottom_ = 0;
};

} // namespace comptelot::levels
