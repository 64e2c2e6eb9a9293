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
    void renderQuestion(const SeriesEngine& engine) override;
    void DrawExercise() override;
    bool CheckAnswer() override;
    void ShowHelp() override;
    void ShowRightAnswer() override;
    QWidget* focusAtStart() override { return nullptr; }

private:
    QLabel* plusSign_ = nullptr;       // lblSigne
    ui::TextBox* topBox_ = nullptr;    // Text1
    ui::TextBox* bottomBox_ = nullptr; // Text2
    QLabel* topHelp_ = nullptr;        // lblAide1
    QLabel* bottomHelp_ = nullptr;     // lblAide2
    int topCount_ = 0;
    int bottomCount_ = 0;
};

} // namespace comptelot::levels
