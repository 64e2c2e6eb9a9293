#pragma once

#include "levels/LevelWindow.h"
#include "levels/SquareBlock.h"

namespace comptelot::levels {

// frmNiveau5: the addition A + B is shown; the pupil colours A squares in the top
// block and B in the bottom one. The swapped counts, and the whole sum in either
// block, are right too; the help only ever compares each block with its own number.
class Level5Window : public LevelWindow {
    Q_OBJECT
public:
    explicit Level5Window(MainWindow& main);

    QList<int> exerciseValues() const override;

    // Whether top and bottom yellow counts answer a + b.
    static bool accepted(int top, int bottom, int a, int b);

protected:
    void setQuestionVisible(bool visible) override;
    void setAnswerInputsVisible(bool visible) override;
    void disableAnswerInputs(bool lockBoxes) override;
    void enableAnswerInputs() override;
    void clearAnswerInputs() override;
    void DrawExercise() override;
    bool CheckAnswer() override;
    void revealQuestion() override;
    void ShowHelp() override;
    void ShowRightAnswer() override;

private:
    void setSquaresEnabled(bool enabled);

    QLabel* lbl1_ = nullptr;
    QLabel* lblSigne_ = nullptr;
    QLabel* lbl2_ = nullptr;
    SquareBlock top_;
    SquareBlock bottom_;
    QLabel* lblAide1_ = nullptr;
    QLabel* lblAide2_ = nullptr;
    int first_ = 0;
    int second_ = 0;
    int lastTop_ = 0;
    int lastBottom_ = 0;
};

} // namespace comptelot::levels
