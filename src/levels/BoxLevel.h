// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "levels/LevelWindow.h"
#include "levels/SquareBlock.h"

namespace ui {
class SquareReader;
}

namespace comptelot::levels {

// A level whose answer is typed into one or two boxes (levels 3, 4, 6 and 7) while
// its squares only show things: they react to no click and carry no tooltip.
// The boxes show once the series has begun and are locked while the exercise is
// over (a first wrong answer leaves them editable); Suivant empties them and takes
// the numbers off the squares. The squares are disabled by every check and enabled
// again by Aide only. The focus goes to the first box at Commencer and Suivant, to
// cmdSuivant at the end of an exercise and to cmdFermer at the end of the series.
class BoxLevelWindow : public LevelWindow {
    Q_OBJECT
public:
    BoxLevelWindow(RunState& main, int level);

    // The number a box holds, as the help reads it: its leading digits, so an empty
    // box reads 0.
    static int typedValue(const QString& text);
    // The right answer is exactly the decimal numeral: no leading zero, no space.
    static bool isNumeral(const QString& text, int n) { return text == QString::number(n); }

protected:
    void renderAnswerInputs(const SeriesEngine& engine) override;
    void clearAnswers() override;
    QList<QWidget*> answerTabStops() const override;
    QWidget* focusAtStart() override;
    QWidget* focusAtNext() override;

    // Which squares show: by default every square once the series has begun.
    virtual void renderSquares(const SeriesEngine& engine);
    virtual bool squaresEnabled(const SeriesEngine& engine) const;

    // The squares of block b, to count, are read from the keyboard (a Tab stop
    // after the boxes, named `name` for assistive technology); it starts again at
    // the first square with each exercise.
    void addReader(int b, const QString& name);

    QList<ui::TextBox*> boxes_;
    QList<SquareBlock> blocks_;
    QList<ui::SquareReader*> readers_;
};

} // namespace comptelot::levels
