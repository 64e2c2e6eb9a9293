// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/ColouringLevel.h"

#include "ui/ArrowGroup.h"
#include "ui/SquareLabel.h"

namespace comptelot::levels {

ColouringLevelWindow::ColouringLevelWindow(RunState& main, int level) : LevelWindow(main, level) {}

void ColouringLevelWindow::addBlock(const QString& name, int count, int top, const QString& block) {
    // Taken before the append, so it is the index of the new block.
    const qsizetype b = blocks_.size();
    blocks_ << SquareBlock(makeSquares(this, name, count, top, true, block));
    QList<QWidget*> members;
    for (ui::SquareLabel* square : blocks_[b].squares()) {
        // The handler keeps the index, not a reference, since a later addBlock may move the
        // elements of blocks_. Blocks must therefore keep their positions once added.
        connect(square, &ui::SquareLabel::clicked, this,
                [this, b](int i) { blocks_[b].toggle(i); });
        members << square;
    }
    auto* group = new ui::ArrowGroup(members, 5, this);
    // Both blocks' groups write to the same lastSquare_, so it holds the latest focused square of
    // the whole window.
    connect(group, &ui::ArrowGroup::focused, this,
            [this, group](int i) { lastSquare_ = group->members().value(i); });
    groups_ << group;
}

QList<QWidget*> ColouringLevelWindow::answerTabStops() const {
    QList<QWidget*> stops;
    for (const SquareBlock& block : blocks_) {
        for (ui::SquareLabel* square : block.squares()) {
            stops << square;
        }
    }
    return stops;
}

QWidget* ColouringLevelWindow::focusAtStart() {
    if (groups_.isEmpty()) {
        return nullptr;
    }
    // Every block starts again at its first square.
    for (ui::ArrowGroup* group : groups_) {
        // Each group is reset, but only the first one's tab stop is returned for the focus.
        group->setTabStop(0);
    }
    return groups_[0]->tabStop();
}

QWidget* ColouringLevelWindow::focusAtNext() {
    return focusAtStart();
}

QWidget* ColouringLevelWindow::focusAtHelp() {
    // The QPointer turns null if the square is destroyed. With no square remembered, the fallback
    // also resets every group to its first square.
    return lastSquare_ ? lastSquare_.data() : focusAtStart();
}

void ColouringLevelWindow::renderAnswerInputs(const SeriesEngine& engine) {
    for (SquareBlock& block : blocks_) {
        block.setVisible(engine.started());
        // Before the series begins the squares are enabled though hidden; afterwards canAnswer
        // decides.
        block.setEnabled(!engine.started() || engine.canAnswer());
    }
}

void ColouringLevelWindow::clearAnswers() {
    for (SquareBlock& block : blocks_) {
        block.clearCaptions();
    }
}

} // namespace comptelot::levels
