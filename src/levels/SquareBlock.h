// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "levels/Exercise.h"

#include <QColor>
#include <QList>

namespace ui {
class SquareLabel;
}

namespace comptelot::levels {

// The colours of the squares: plain, coloured (by the pupil, or as the question),
// and the right answer shown after a second wrong answer.
inline const QColor kSquareWhite(255, 255, 255);
inline const QColor kSquareYellow(255, 255, 0);
inline const QColor kSquareBlue(0, 0, 255);

// One control array of squares (Carré, Carré1), shown from a block of the exercise.
class SquareBlock {
public:
    SquareBlock() = default;
    explicit SquareBlock(QList<ui::SquareLabel*> squares) : squares_(std::move(squares)) {}

    const QList<ui::SquareLabel*>& squares() const { return squares_; }

    // Each square takes the block's colour (and its name for assistive technology)
    // and number; the first `shown` show, the others are hidden.
    void show(const Squares& block, int shown, bool enabled);

private:
    QList<ui::SquareLabel*> squares_;
};

} // namespace comptelot::levels
