// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "levels/BoxLevel.h"

namespace comptelot::levels {

// frmNiveau3: the first N squares of the grid of twenty are yellow; the pupil types
// N in Text1. The typed text must be exactly the numeral ("07" is wrong); only the
// help reads it as a number.
class Level3Window : public BoxLevelWindow {
    Q_OBJECT
public:
    explicit Level3Window(RunState& main);

    QList<int> exerciseValues() const override;

protected:
    void DrawExercise() override;
    bool CheckAnswer() override;
    void ShowHelp() override;
    void ShowRightAnswer() override;

private:
    ui::TextBox* answerBox_ = nullptr; // Text1
    QLabel* help_ = nullptr;           // lblAide
    int target_ = 0;
};

} // namespace comptelot::levels
