#pragma once

#include "levels/LevelWindow.h"

namespace comptelot::levels {

// frmNiveau2: colour as many squares of the grid of twenty as the number shown in
// lbl1. Any squares count, only how many are yellow.
class Level2Window : public LevelWindow {
    Q_OBJECT
public:
    explicit Level2Window(MainWindow& main);

    static const QColor kWhite;
    static const QColor kYellow;
    static const QColor kBlue;

    int target() const { return target_; }

protected:
    void setQuestionVisible(bool visible) override;
    void setAnswerInputsVisible(bool visible) override;
    void disableAnswerInputs(bool lockBoxes) override;
    void enableAnswerInputs() override;
    void clearAnswerInputs() override;
    void DrawExercise() override;
    bool CheckAnswer() override;
    void ShowHelp() override;
    void ShowRightAnswer() override;
    bool replaysStartAtNext() const override { return true; }

private:
    void squareClicked(int index);
    int yellowCount() const;
    void setSquaresEnabled(bool enabled);

    QLabel* lbl1_ = nullptr;
    QLabel* lblAide_ = nullptr;
    QList<ui::SquareLabel*> squares_;
    int target_ = 0;
    int lastCount_ = 0;
};

} // namespace comptelot::levels
