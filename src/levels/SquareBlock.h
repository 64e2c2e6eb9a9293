// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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

// One control array of squares (Carré, Carré1) and what the levels do to it.
class SquareBlock {
public:
    SquareBlock() = default;
    explicit SquareBlock(QList<ui::SquareLabel*> squares) : squares_(std::move(squares)) {}

    const QList<ui::SquareLabel*>& squares() const { return squares_; }
    int size() const { return int(squares_.size()); }

    void setVisible(bool visible);
    // Squares 0 to n - 1 are shown, the others hidden.
    void setShown(int n);
    void setEnabled(bool enabled);
    void clearCaptions();
    // Squares 0 to n - 1 take the colour, the others become white.
    void paintFirst(int n, const QColor& colour);
    // Squares 0 to count - 1 are captioned from, from + 1, and so on.
    void number(int count, int from = 1);
    int count(const QColor& colour) const;
    // A click of the pupil: white becomes yellow, any other colour white. A
    // disabled square ignores it.
    void toggle(int index);

private:
    QList<ui::SquareLabel*> squares_;
};

} // namespace comptelot::levels
