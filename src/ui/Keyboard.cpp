// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Keyboard.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPointer>

namespace ui {

namespace {

// Turns an Enter press into a button click with two event filters: one watches the button itself,
// the other watches a control and clicks a separate button. Each filter is made as a child of the
// object it watches and goes with it. Auto-repeated presses are swallowed without a click, so
// holding the key down presses once.
class EnterPresses final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (button && key->modifiers() == Qt::NoModifier &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            if (!key->isAutoRepeat()) {
                button->click();
            }
            return true;
        }
        return false;
    }
};

// Enter in a control presses another control's button, while that one can be pressed.
class EnterPressesOther final : public QObject {
public:
    EnterPressesOther(QWidget* control, QAbstractButton* button)
        : QObject(control), button_(button) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad's Enter carries the keypad flag, so it is masked out before the test;
        // Shift+Enter does not count.
        const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        // Checked at each press, as the button may be hidden, disabled or destroyed after the
        // filter was installed.
        if (!enter || !button_ || !button_->isVisible() || !button_->isEnabled()) {
            return false;
        }
        if (!key->isAutoRepeat()) {
            button_->click();
        }
        // The control does not see a key that was used for the button.
        return true;
    }

private:
    QPointer<QAbstractButton> button_;
};

} // namespace

void pressOnEnter(QAbstractButton* button) {
    button->installEventFilter(new EnterPresses(button));
}

void pressOnEnter(QWidget* control, QAbstractButton* button) {
    control->installEventFilter(new EnterPressesOther(control, button));
}

} // namespace ui
