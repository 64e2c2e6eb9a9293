// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/SquareBlock.h"

#include "ui/SquareLabel.h"

namespace comptelot::levels {

namespace {

// The square's colour, and its name for assistive technology.
void paint(ui::SquareLabel* square, const QColor& colour) {
    square->setColour(colour);
    square->setColourName(colour == kSquareYellow ? QStringLiteral("jaune")
                          : colour == kSquareBlue ? QStringLiteral("bleue")
                                                  : QString());
}

} // namespace

void SquareBlock::setVisible(bool visible) {
    for (ui::SquareLabel* square : squares_) {
        square->setVisible(visible);
    }
}

void SquareBlock::setEnabled(bool enabled) {
    for (ui::SquareLabel* square : squares_) {
        square->setEnabled(enabled);
    }
}

void SquareBlock::clearCaptions() {
    for (ui::SquareLabel* square : squares_) {
        square->clear();
    }
}

void SquareBlock::paintFirst(int n, const QColor& colour) {
    for (int i = 0; i < size(); ++i) {
        paint(squares_[i], i < n ? colour : kSquareWhite);
    }
}

void SquareBlock::setShown(int n) {
    for (int i = 0; i < size(); ++i) {
        squares_[i]->setVisible(i < n);
    }
}

void SquareBlock::number(int count, int from) {
    for (int i = 0; i < count && i < size(); ++i) {
        squares_[i]->setText(QString::number(from + i));
    }
}

int SquareBlock::count(const QColor& colour) const {
    int found = 0;
    for (const ui::SquareLabel* square : squares_) {
        if (square->colour() == colour) {
            ++found;
        }
    }
    return found;
}

void SquareBlock::toggle(int index) {
    ui::SquareLabel* square = squares_.value(index);
    if (!square || !square->isEnabled()) {
        return;
    }
    paint(square, square->colour() == kSquareWhite ? kSquareYellow : kSquareWhite);
}

} // namespace comptelot::levels
