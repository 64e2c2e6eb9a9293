// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/SquareBlock.h"

#include "ui/SquareLabel.h"

namespace comptelot::levels {

namespace {

// Turns a block of paints and numbers into what a row of square labels shows. Each paint is
// translated into one of the shared colour constants and into a spoken French name, and any value
// that is neither yellow nor blue ends as white with no name. The squares are then updated in
// place, one by one.
const QColor& colourOf(Paint paint) {
    switch (paint) {
    case Paint::Yellow:
        return kSquareYellow;
    case Paint::Blue:
        return kSquareBlue;
    case Paint::White:
        break;
    }
    return kSquareWhite;
}

// What assistive technology says of a square's colour; nothing for white.
QString colourName(Paint paint) {
    switch (paint) {
    case Paint::Yellow:
        return QStringLiteral("jaune");
    case Paint::Blue:
        return QStringLiteral("bleue");
    case Paint::White:
        break;
    }
    return QString();
}

} // namespace

void SquareBlock::show(const Squares& block, int shown, bool enabled) {
    for (int i = 0; i < squares_.size(); ++i) {
        ui::SquareLabel* square = squares_[i];
        // A block shorter than the row leaves its remaining squares white, and the captions fall
        // back to 0, which shows as no text.
        const Paint paint = block.paint.value(i, Paint::White);
        if (square->colour() != colourOf(paint)) {
            square->setColour(colourOf(paint));
        }
        square->setColourName(colourName(paint));
        const int number = block.captions.value(i);
        const QString caption = number > 0 ? QString::number(number) : QString();
        if (square->text() != caption) {
            caption.isEmpty() ? square->clear() : square->setText(caption);
        }
        square->setVisible(i < shown);
        square->setEnabled(enabled);
    }
}

} // namespace comptelot::levels
