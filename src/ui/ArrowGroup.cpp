// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ArrowGroup.h"

#include <QKeyEvent>

namespace ui {

ArrowGroup::ArrowGroup(const QList<QWidget*>& members, int columns, QObject* parent)
    : QObject(parent), columns_(qMax(1, columns)) {
    for (QWidget* member : members) {
        members_ << member;
        member->installEventFilter(this);
    }
    setTabStop(0);
}

QWidget* ArrowGroup::tabStop() const {
    return members_.value(current_);
}

void ArrowGroup::setTabStop(int index) {
    if (index < 0 || index >= members_.size()) {
        return;
    }
    current_ = index;
    // Only Tab reaches a member, and only the Tab stop: a mouse click moves no focus.
    for (int i = 0; i < members_.size(); ++i) {
        if (members_[i]) {
            members_[i]->setFocusPolicy(i == current_ ? Qt::TabFocus : Qt::NoFocus);
        }
    }
}

void ArrowGroup::focus(int index) {
    if (index < 0 || index >= members_.size() || !members_[index]) {
        return;
    }
    setTabStop(index);
    members_[index]->setFocus(Qt::OtherFocusReason);
}

bool ArrowGroup::usable(int index) const {
    const QWidget* member = members_.value(index);
    return member && member->isVisible() && member->isEnabled();
}

// The next usable member from `from` by steps of `by`; `from` itself when none.
int ArrowGroup::step(int from, int by) const {
    for (int i = from + by; i >= 0 && i < members_.size(); i += by) {
        if (usable(i)) {
            return i;
        }
    }
    return from;
}

bool ArrowGroup::eventFilter(QObject* watched, QEvent* event) {
    const int index = members_.indexOf(qobject_cast<QWidget*>(watched));
    if (index < 0) {
        return false;
    }
    if (event->type() == QEvent::FocusIn) {
        setTabStop(index);
        Q_EMIT focused(index);
        return false;
    }
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & ~Qt::KeypadModifier) {
        return false;
    }
    const bool oneRow = members_.size() <= columns_;
    const int row = oneRow ? 1 : columns_;
    int to = -1;
    switch (key->key()) {
    case Qt::Key_Right:
        to = step(index, 1);
        break;
    case Qt::Key_Left:
        to = step(index, -1);
        break;
    case Qt::Key_Down:
        to = step(index, row);
        break;
    case Qt::Key_Up:
        to = step(index, -row);
        break;
    case Qt::Key_Home:
        to = usable(0) ? 0 : step(0, 1);
        break;
    case Qt::Key_End: {
        const int last = int(members_.size()) - 1;
        to = usable(last) ? last : step(last, -1);
        break;
    }
    default:
        return false;
    }
    if (to != index) {
        focus(to);
    }
    return true; // the arrow keys stay in the group
}

} // namespace ui
