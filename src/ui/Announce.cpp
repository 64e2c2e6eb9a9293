// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Announce.h"

#include <QAccessible>
#include <QWidget>

namespace ui {

void announce(QWidget* source, const QString& text) {
    if (!source || text.isEmpty()) {
        return;
    }
    // Setting the description raises its own change event.
    source->setAccessibleDescription(text);
    QAccessibleEvent alert(source, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

} // namespace ui
