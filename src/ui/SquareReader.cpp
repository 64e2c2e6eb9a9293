// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SquareReader.h"

#include "ui/AccessibleFilter.h"
#include "ui/ArrowGroup.h"
#include "ui/SquareLabel.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMetaObject>

namespace ui {

// Keeps one current square and moves its own geometry along with it. A key goes through move(),
// which asks gridMove for the next index, then moveTo(), which shifts the read mark from the old
// square to the new, and tell() announces it. The squares are held by guarded pointers, so one
// that has been deleted reads as null.
SquareReader::SquareReader(const QList<SquareLabel*>& squares, int columns, QWidget* parent)
    : QWidget(parent), columns_(columns) {
    for (SquareLabel* square : squares) {
        squares_ << square;
    }
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // Its own focus is not told: the square's is.
    passFocusOn(this);
    moveTo(0);
}

SquareLabel* SquareReader::current() const {
    return squares_.value(current_);
}

void SquareReader::restart() {
    moveTo(*move(Qt::Key_Home));
}

bool SquareReader::shown(int index) const {
    const SquareLabel* square = squares_.value(index);
    // Measured against the reader's parent, so a square counts as shown even while the whole
    // window is still hidden. A bad index or a deleted square gives false.
    return square && square->isVisibleTo(parentWidget());
}

std::optional<int> SquareReader::move(int key) const {
    return gridMove(key, current_, int(squares_.size()), columns_,
                    [this](int i) { return shown(i); });
}

void SquareReader::moveTo(int index) {
    if (SquareLabel* old = current()) {
        old->setRead(false);
    }
    current_ = index;
    if (SquareLabel* square = current()) {
        // Copied as is, so the square and the reader must have the same parent for the positions
        // to match.
        setGeometry(square->geometry());
        square->setRead(hasFocus());
        tell();
    }
}

void SquareReader::tell() {
    SquareLabel* square = current();
    // The call queued by focusInEvent may run after the focus has left, so it is tested again
    // here.
    if (!square || !hasFocus()) {
        return;
    }
    QAccessibleEvent event(square, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void SquareReader::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (!shown(current_)) {
        restart();
    }
    if (SquareLabel* square = current()) {
        square->setRead(true);
    }
    // After Qt has told the reader's own focus (left out by the filter).
    QMetaObject::invokeMethod(this, &SquareReader::tell, Qt::QueuedConnection);
}

void SquareReader::focusOutEvent(QFocusEvent* event) {
    if (SquareLabel* square = current()) {
        square->setRead(false);
    }
    QWidget::focusOutEvent(event);
}

void SquareReader::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Select) {
        event->accept(); // the squares only show
        return;
    }
    const std::optional<int> to = move(event->key());
    if (!to) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // A key that leads to the same square is consumed without announcing it twice.
    if (*to != current_) {
        moveTo(*to);
    }
}

} // namespace ui
