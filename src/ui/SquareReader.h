// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

namespace ui {

class SquareLabel;

// Squares that only show something (they may even be disabled), read from the
// keyboard as a group of check boxes that cannot be changed. The reader is one Tab
// stop that stands over the square it is on, so that the focus outline rings that
// square; Right and Left move in reading order through the shown squares, Down and
// Up one row of `columns`, Home and End to the first and the last; Space and Enter
// change nothing. Assistive technology is told of the square itself: the focus that
// the reader takes is passed on to the square under it, a check box with its name,
// its state and its colour ("Case 3, case à cocher, cochée, jaune"), and it moves
// from square to square with the arrow keys. The reader draws nothing and a mouse
// goes through it.
class SquareReader : public QWidget {
    Q_OBJECT
public:
    SquareReader(const QList<SquareLabel*>& squares, int columns, QWidget* parent);

    // The square the reader is on; the first shown one when it comes back.
    SquareLabel* current() const;
    // Goes back to the first shown square (a new exercise).
    void restart();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent*) override {}

private:
    bool shown(int index) const;
    // Where a key moves the reader from its square (ui::gridMove).
    std::optional<int> move(int key) const;
    void moveTo(int index);
    void tell();

    QList<QPointer<SquareLabel>> squares_;
    int columns_;
    int current_ = 0;
};

} // namespace ui
