// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/ColouringLevel.h"

#include "ui/SquareLabel.h"

namespace comptelot::levels {

ColouringLevelWindow::ColouringLevelWindow(RunState& main, int level) : LevelWindow(main, level) {}

void ColouringLevelWindow::addBlock(const QString& name, int count, int top) {
    const qsizetype b = blocks_.size();
    blocks_ << SquareBlock(makeSquares(name, count, top, true));
    for (ui::SquareLabel* square : blocks_[b].squares()) {
        connect(square, &ui::SquareLabel::clicked, this,
                [this, b](int i) { blocks_[b].toggle(i); });
    }
}

void ColouringLevelWindow::setAnswerInputsVisible(bool visible) {
    for (SquareBlock& block : blocks_) {
        block.setVisible(visible);
    }
}

void ColouringLevelWindow::setSquaresEnabled(bool enabled) {
    for (SquareBlock& block : blocks_) {
        block.setEnabled(enabled);
    }
}

void ColouringLevelWindow::disableAnswerInputs(bool) {
    setSquaresEnabled(false);
}

void ColouringLevelWindow::enableAnswerInputs() {
    setSquaresEnabled(true);
}

void ColouringLevelWindow::clearAnswerInputs() {
    for (SquareBlock& block : blocks_) {
        block.clearCaptions();
    }
    setSquaresEnabled(true);
}

} // namespace comptelot::levels
