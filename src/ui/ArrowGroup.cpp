// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ArrowGroup.h"

#include <QKeyEvent>

namespace ui {

// Makes a list of widgets act as one keyboard stop by filtering their events. A FocusIn on a
// member makes it the Tab stop and emits focused(); a key press goes through gridMove(), and
// focus() then moves the Tab stop and the focus to the index found. current_ holds the stop's
// index, and setting it rewrites the focus policy of the members still alive, so that Tab finds
// one of them.
ArrowGroup::ArrowGroup(const QList<QWidget*>& members, int columns, QObject* parent)
    : QObject(parent), columns_(qMax(1, columns)) {
    for (QWidget* member : members) {
        members_ << member;
        member->installEventFilter(this);
    }
    setTabStop(0);
}

QWidget* ArrowGroup::tabStop() const {
    // Null when the group is empty or the member has been destroyed.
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

std::optional<int> gridMove(int key, int from, int count, int columns,
                            const std::function<bool(int)>& usable) {
    // The next usable item from `start` by steps of `by`; `start` itself when none.
    const auto step = [&](int start, int by) {
        // With 5 items in rows of 3, Down from 1 tries 4 and takes it if usable; Down from 2 tries
        // 5, leaves the range and stays at 2.
        for (int i = start + by; i >= 0 && i < count; i += by) {
            if (usable(i)) {
                return i;
            }
        }
        return start;
    };
    // columns must be at least 1, as the constructor ensures: a step of 0 would loop forever on an
    // unusable item.
    const int row = count <= columns ? 1 : columns;
    switch (key) {
    case Qt::Key_Right:
        return step(from, 1);
    case Qt::Key_Left:
        return step(from, -1);
    case Qt::Key_Down:
        return step(from, row);
    case Qt::Key_Up:
        return step(from, -row);
    case Qt::Key_Home:
        // step() never tests its own start, so the end item is tried first.
        return usable(0) ? 0 : step(0, 1);
    case Qt::Key_End:
        return usable(count - 1) ? count - 1 : step(count - 1, -1);
    default:
        return std::nullopt;
    }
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
    // Arrows on the keypad carry the keypad flag, so it is masked out; with Shift, Ctrl or Alt the
    // key goes on to the member.
    if (key->modifiers() & ~Qt::KeypadModifier) {
        return false;
    }
    const std::optional<int> to = gridMove(key->key(), index, int(members_.size()), columns_,
                                           [this](int i) { return usable(i); });
    if (!to) {
        return false;
    }
    if (*to != index) {
        focus(*to);
    }
    return true; // the arrow keys stay in the group
}

} // namespace ui
