#include "levels/BoxLevel.h"

#include "ui/TextBox.h"

#include <QLabel>
#include <algorithm>
#include <limits>

namespace comptelot::levels {

BoxLevelWindow::BoxLevelWindow(MainWindow& main, int level) : LevelWindow(main, level) {}

int BoxLevelWindow::typedValue(const QString& text) {
    // The boxes keep digits only, but a long run of them must not wrap around.
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok) {
        return text.isEmpty() ? 0 : std::numeric_limits<int>::max();
    }
    return int(std::min<qlonglong>(value, std::numeric_limits<int>::max()));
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

void BoxLevelWindow::clearHelp() {
    for (QLabel* label : help_) {
        label->clear();
    }
}

} // namespace comptelot::levels
