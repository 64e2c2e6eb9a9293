// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "levels/LevelWindow.h"
#include "levels/SquareBlock.h"

#include <QPointer>

namespace ui {
class ArrowGroup;
}

namespace comptelot::levels {

// A level whose answer is the squares the pupil colours (levels 1, 2 and 5): a click
// turns a white square yellow and any other one white. The squares show once the
// series has begun and can be clicked while an answer can be given: a check
// disables them, Aide and Suivant enable them again.
class ColouringLevelWindow : public LevelWindow {
    Q_OBJECT
public:
    ColouringLevelWindow(RunState& main, int level);

protected:
    // A block of count clickable squares Name(0..count-1) from (360, top), one
    // keyboard group in rows of five; blocks_ holds it. block names its squares
    // where the level has two blocks ("du haut").
    void addBlock(const QString& name, int count, int top, const QString& block = {});

    void renderAnswerInputs(const SeriesEngine& engine) override;
    void clearAnswers() override;
    QList<QWidget*> answerTabStops() const override;
    // Commencer and Suivant: the first square of the (top) block; Aide: the square
    // that last had the focus.
    QWidget* focusAtStart() override;
    QWidget* focusAtNext() override;
    QWidget* focusAtHelp() override;

    QList<SquareBlock> blocks_;

private:
    QList<ui::ArrowGroup*> groups_;
    QPointer<QWidget> lastSquare_;
};

} // namespace comptelot::levels
