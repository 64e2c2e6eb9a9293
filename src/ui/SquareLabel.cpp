// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SquareLabel.h"

#include "ui/Look.h"

#include <QMouseEvent>

namespace ui {

SquareLabel::SquareLabel(int index, QWidget* parent) : QLabel(parent), index_(index) {
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    setIndent(0); // the text is laid out from the frame itself
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
    setColour(Qt::white);
}

QColor SquareLabel::colour() const {
    return background(this);
}

void SquareLabel::setColour(const QColor& colour) {
    setBackground(this, colour);
}

void SquareLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && isEnabled()) {
        event->accept();
        Q_EMIT clicked(index_);
        return;
    }
    QLabel::mousePressEvent(event);
}

} // namespace ui
