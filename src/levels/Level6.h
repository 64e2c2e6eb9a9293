// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "levels/BoxLevel.h"

namespace comptelot::levels {

// frmNiveau6: the addition A + B of two numbers of one digit, with A yellow squares
// in the top block and B in the bottom one (the others hidden); the pupil types the
// sum in Text1. Level 7 is the same exercise with the squares kept back.
class Level6Window : public BoxLevelWindow {
    Q_OBJECT
public:
    explicit Level6Window(RunState& main);

    QList<int> exerciseValues() const override;

protected:
    Level6Window(RunState& main, int level);

    void setQuestionVisible(bool visible) override;
    void DrawExercise() override;
    bool CheckAnswer() override;
    void ShowHelp() override;
    void ShowRightAnswer() override;

    // Draws A and B and writes them into lbl1 and lbl2.
    void drawAddends();
    // A yellow squares shown at the top, B at the bottom, the others hidden.
    void showAddends();
    // lblAide1: whether the sum is smaller or greater than the number typed (empty
    // when the typed number is the sum).
    void writeDirection();

private:
    QLabel* lbl1_ = nullptr;
    QLabel* lblSigne_ = nullptr;
    QLabel* lbl2_ = nullptr;
    QLabel* lblSigne2_ = nullptr;
    ui::TextBox* text1_ = nullptr;
    QLabel* lblAide1_ = nullptr;
    int first_ = 0;
    int second_ = 0;
};

} // namespace comptelot::levels
