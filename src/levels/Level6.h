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
    explicit Level6Window(RunState& main) : Level6Window(main, 6) {}

    QList<int> exerciseValues() const override;

protected:
    Level6Window(RunState& main, int level);

    void renderQuestion(const SeriesEngine& engine) override;
    void renderSquares(const SeriesEngine& engine) override;
    void DrawExercise() override;
    bool CheckAnswer() override;
    void ShowHelp() override;
    void ShowRightAnswer() override;
    void announceQuestion() override;

    // Whether the squares of the addends show: on this level, from the start.
    virtual bool addendsShown(const SeriesEngine& engine) const { return engine.started(); }
    // lblAide1: whether the sum is smaller or greater than the number typed (empty
    // when the typed number is the sum).
    void writeDirection();

private:
    QLabel* firstAddend_ = nullptr;    // lbl1
    QLabel* plusSign_ = nullptr;       // lblSigne
    QLabel* secondAddend_ = nullptr;   // lbl2
    QLabel* equalsSign_ = nullptr;     // lblSigne2
    ui::TextBox* answerBox_ = nullptr; // Text1
    QLabel* help_ = nullptr;           // lblAide1
    int first_ = 0;
    int second_ = 0;
};

} // namespace comptelot::levels
