// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AccessibleFilter.h"

#include <QAccessible>
#include <QVariant>
#include <QWidget>

namespace ui {

namespace {

const char* const kSecret = "ui_secretText";
const char* const kArriving = "ui_focusArriving";
const char* const kPassesFocusOn = "ui_passesFocusOn";
const char* const kCaretFollowsFocus = "ui_caretFollowsFocus";

QAccessible::UpdateHandler previousHandler = nullptr;

QObject* sourceOf(const QAccessibleEvent* event) {
    if (QObject* object = event->object()) {
        return object;
    }
    QAccessibleInterface* iface = event->accessibleInterface();
    return iface ? iface->object() : nullptr;
}

bool sourceHas(const QAccessibleEvent* event, const char* property) {
    QObject* object = sourceOf(event);
    return object && object->property(property).toBool();
}

// A caret move that comes before the box's focus, or without it.
bool caretBeforeFocus(const QAccessibleEvent* event) {
    auto* box = qobject_cast<QWidget*>(sourceOf(event));
    return box && box->property(kCaretFollowsFocus).toBool() &&
           (box->property(kArriving).toBool() || !box->hasFocus());
}

bool leftOut(const QAccessibleEvent* event) {
    switch (event->type()) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::ValueChanged:
        return sourceHas(event, kSecret);
    case QAccessible::Focus:
        return sourceHas(event, kPassesFocusOn);
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
        return caretBeforeFocus(event);
    default:
        return false;
    }
}

void filter(QAccessibleEvent* event) {
    if (leftOut(event)) {
        return;
    }
    if (previousHandler) {
        previousHandler(event);
        return;
    }
    // Qt applies a table's change to its interface before any handler sees it, so the
    // event cannot be sent through again; the desktop bridge of this Qt ignores it.
    if (event->type() == QAccessible::TableModelChanged) {
        return;
    }
    // The desktop's bridge is reached only through Qt's own dispatch: the filter
    // steps aside for the one event.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(filter);
}

void installFilter() {
    static const bool installed = [] {
        previousHandler = QAccessible::installUpdateHandler(filter);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

void keepSecret(QWidget* box) {
    installFilter();
    box->setProperty(kSecret, true);
}

void passFocusOn(QWidget* control) {
    installFilter();
    control->setProperty(kPassesFocusOn, true);
}

void caretFollowsFocus(QWidget* box) {
    installFilter();
    box->setProperty(kCaretFollowsFocus, true);
}

void setArriving(QWidget* box, bool arriving) {
    installFilter();
    box->setProperty(kArriving, arriving);
}

} // namespace ui
