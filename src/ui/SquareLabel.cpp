// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SquareLabel.h"

#include "ui/Accessible.h"
#include "ui/Look.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>

namespace ui {

// Turns left presses and the Space and Enter keys into clicked(index), and keeps assistive
// technology in step with the label. The checked state is not stored: isChecked() derives it from
// the background, so setColour() is where it changes. The colour and its name are set separately,
// and each sends its own events.
SquareLabel::SquareLabel(int index, QWidget* parent) : QLabel(parent), index_(index) {
    installAccessibleInterfaces();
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

bool SquareLabel::isChecked() const {
    return colour() != QColor(Qt::white);
}

void SquareLabel::setColour(const QColor& colour) {
    // Read before the background changes, since nothing else remembers the old state. White to
    // yellow sends an event; yellow to red does not.
    const bool wasChecked = isChecked();
    setBackground(this, colour);
    if (wasChecked != isChecked()) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void SquareLabel::setColourName(const QString& name) {
    if (name == colourName_) {
        return;
    }
    // Stored before the events go out, so a listener that asks at once gets the new name.
    colourName_ = name;
    QAccessibleValueChangeEvent event(this, name);
    QAccessible::updateAccessibility(&event);
    QAccessibleEvent description(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&description);
}

void SquareLabel::activate() {
    if (interactive_ && isEnabled()) {
        Q_EMIT clicked(index_);
    }
}

void SquareLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && isEnabled()) {
        event->accept();
        Q_EMIT clicked(index_);
        return;
    }
    QLabel::mousePressEvent(event);
}

void SquareLabel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        if (interactive_ &&
            (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier)) {
            // Repeats of a held key are consumed too but emit nothing, so one press gives one
            // click.
            event->accept();
            if (!event->isAutoRepeat()) {
                activate();
            }
            return;
        }
        break;
    default:
        break;
    }
    QLabel::keyPressEvent(event);
}

} // namespace ui
