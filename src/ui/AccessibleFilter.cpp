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

QAccessible::UpdateHandler previousHandler = nullptr;

bool sourceHas(const QAccessibleEvent* event, const char* property) {
    QObject* object = event->object();
    if (!object) {
        QAccessibleInterface* iface = event->accessibleInterface();
        object = iface ? iface->object() : nullptr;
    }
    return object && object->property(property).toBool();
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
        return sourceHas(event, kArriving);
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

void setArriving(QWidget* box, bool arriving) {
    installFilter();
    box->setProperty(kArriving, arriving);
}

} // namespace ui
