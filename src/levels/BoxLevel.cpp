// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/BoxLevel.h"

#include "ui/TextBox.h"

#include <limits>

namespace comptelot::levels {

BoxLevelWindow::BoxLevelWindow(RunState& main, int level) : LevelWindow(main, level) {}

int BoxLevelWindow::typedValue(const QString& text) {
    // The leading digits, as a number; a run too long for an int stays at the top.
    constexpr int kTop = std::numeric_limits<int>::max();
    int value = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            break;
        }
        const int digit = c.unicode() - '0';
        value = value > (kTop - digit) / 10 ? kTop : value * 10 + digit;
    }
    return value;
}

void BoxLevelWindow::setAnswerInputsVisible(bool visible) {
    for (ui::TextBox* box : boxes_) {
        if (!visible) {
            box->clear();
        }
        box->setVisible(visible);
    }
    for (SquareBlock& block : blocks_) {
        block.setVisible(visible);
    }
}

void BoxLevelWindow::disableAnswerInputs(bool lockBoxes) {
    for (SquareBlock& block : blocks_) {
        block.setEnabled(false);
    }
    if (lockBoxes) {
        for (ui::TextBox* box : boxes_) {
            box->setLocked(true);
        }
    }
}

void BoxLevelWindow::enableAnswerInputs() {
    for (SquareBlock& block : blocks_) {
        block.setEnabled(true);
    }
}

void BoxLevelWindow::clearAnswerInputs() {
    for (ui::TextBox* box : boxes_) {
        box->clear();
        box->setLocked(false);
    }
    for (SquareBlock& block : blocks_) {
        block.clearCaptions();
    }
}

QWidget* BoxLevelWindow::focusAtStart() {
    return boxes_.value(0);
}

QWidget* BoxLevelWindow::focusAtNext() {
    return boxes_.value(0);
}

} // namespace comptelot::levels
