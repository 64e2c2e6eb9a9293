// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/Level7.h"

#include "ui/TextBox.h"

namespace comptelot::levels {

Level7Window::Level7Window(RunState& main) : Level6Window(main, 7) {
    open();
}

void Level7Window::setAnswerInputsVisible(bool visible) {
    BoxLevelWindow::setAnswerInputsVisible(visible);
    for (SquareBlock& block : blocks_) {
        block.setVisible(false);
    }
}

void Level7Window::clearAnswerInputs() {
    BoxLevelWindow::clearAnswerInputs();
    for (SquareBlock& block : blocks_) {
        block.setVisible(false);
    }
}

void Level7Window::DrawExercise() {
    drawAddends();
}

void Level7Window::ShowHelp() {
    showAddends();
    play(QStringLiteral("OLE5"));
    writeDirection();
}

} // namespace comptelot::levels
