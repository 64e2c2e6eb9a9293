// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/ColouringLevel.h"

#include "ui/SquareLabel.h"

namespace comptelot::levels {

ColouringLevelWindow::ColouringLevelWindow(RunState& main, int level) : LevelWindow(main, level) {}

void ColouringLevelWindow::addBlock(const QString& name, int count, int top) {
    const qsizetype b = blocks_.size();
    blocks_ << SquareBlock(makeSquares(this, name, count, top, true));
    for (ui::SquareLabel* square : blocks_[b].squares()) {
        connect(square, &ui::SquareLabel::clicked, this,
                [this, b](int i) { blocks_[b].toggle(i); });
    }
}

void ColouringLevelWindow::renderAnswerInputs(const SeriesEngine& engine) {
    for (SquareBlock& block : blocks_) {
        block.setVisible(engine.started());
        block.setEnabled(!engine.started() || engine.canAnswer());
    }
}

void ColouringLevelWindow::clearAnswers() {
    for (SquareBlock& block : blocks_) {
        block.clearCaptions();
    }
}

} // namespace comptelot::levels
