// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "levels/ColouringLevel.h"

namespace comptelot::levels {

// frmNiveau2: colour as many squares of the grid of twenty as the number shown in
// lbl1. Any squares count, only how many are yellow.
class Level2Window : public ColouringLevelWindow {
    Q_OBJECT
public:
    explicit Level2Window(RunState& main) : Level2Window(main, 2) {}

    QList<int> exerciseValues() const override;

protected:
    int target() const { return target_; }
    // Level 1 is this level with the number heard instead of shown.
    Level2Window(RunState& main, int level);
    // Tells the pupil the number drawn: level 2 writes it into lbl1.
    virtual void presentTarget();
    QLabel* question() const { return question_; }

    void renderQuestion(const SeriesEngine& engine) override;
    void DrawExercise() override;
    bool CheckAnswer() override;
    void ShowHelp() override;
    void ShowRightAnswer() override;
    bool replaysStartAtNext() const override { return true; }
    void announceQuestion() override;

private:
    SquareBlock& grid() { return blocks_[0]; }

    QLabel* question_ = nullptr; // lbl1
    QLabel* help_ = nullptr;     // lblAide
    int target_ = 0;
    int lastCount_ = 0;
};

} // namespace comptelot::levels
