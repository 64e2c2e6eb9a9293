// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Accessible.h"

#include "ui/SquareLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace ui {

namespace {

// A square: a check box whose checked state is "coloured", or a radio button for a
// choice; its value and its description are its colour's name (the description is
// its tooltip while it has none); an interactive square can be pressed.
class SquareAccessible : public QAccessibleWidget {
public:
    explicit SquareAccessible(SquareLabel* square) : QAccessibleWidget(square) {}

    SquareLabel* square() const { return static_cast<SquareLabel*>(widget()); }

    QAccessible::Role role() const override {
        return square()->role() == SquareLabel::Role::Choice ? QAccessible::RadioButton
                                                             : QAccessible::CheckBox;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = square()->isChecked();
        if (square()->isRead()) {
            state.focusable = true;
            state.focused = true;
        }
        return state;
    }

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return square()->accessibleName().isEmpty() ? square()->text()
                                                        : square()->accessibleName();
        case QAccessible::Value:
            return square()->colourName();
        case QAccessible::Description:
            // A screen reader says a check box's description after its state, never
            // its value: "Case 3, case à cocher, cochée, jaune".
            return square()->colourName().isEmpty() ? QAccessibleWidget::text(t)
                                                    : square()->colourName();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QStringList actionNames() const override {
        if (!square()->isInteractive() || !square()->isEnabled()) {
            return QAccessibleWidget::actionNames();
        }
        QStringList names{pressAction()};
        if (square()->role() == SquareLabel::Role::Square) {
            names << toggleAction();
        }
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        if (name == pressAction() || name == toggleAction()) {
            square()->activate();
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface* makeInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("ui::SquareLabel")) {
        if (auto* square = qobject_cast<SquareLabel*>(object)) {
            return new SquareAccessible(square);
        }
    }
    return nullptr;
}

} // namespace

void installAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(makeInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace ui
