// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "levels/BoxLevel.h"

namespace comptelot::levels {

// frmNiveau4: A yellow squares in the top block and B in the bottom one; the pupil
// writes the addition A + B, A in Text1 and B in Text2. Text2 discards Backspace
// too; the focus does not move at Commencer.
class Level4Window : public BoxLevelWindow {
    Q_OBJECT
public:
    explicit Level4Window(RunState& main);

    QList<int> exerciseValues() const override;

protected:
    void setQuestionVisible(bool visible) override;
    void DrawExercise() override;
    bool CheckAnswer() override;
    void ShowHelp() override;
    void ShowRightAnswer() override;
    QWidget* focusAtStart() override { return nullptr; }

private:
    QLabel* lblSigne_ = nullptr;
    ui::TextBox* text1_ = nullptr;
    ui::TextBox* text2_ = nullptr;
    QLabel* lblAide1_ = nullptr;
    QLabel* lblAide2_ = nullptr;
    int top_ = 0;
    int bottom_ = 0;
};

} // namespace comptelot::levels
