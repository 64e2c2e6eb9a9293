// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AccessibleNames.h"

#include <QLabel>
#include <QStringList>

namespace ui {

QString labelName(const QLabel* label) {
    QString text = label->text();
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    text = text.simplified();
    if (text.endsWith(QLatin1Char(':'))) {
        text.chop(1);
    }
    return text.trimmed();
}

void nameAfter(QWidget* control, QLabel* label, const QString& prefix) {
    control->setAccessibleName(prefix + labelName(label));
    // The label's text holds no access key, so the buddy only links the two for
    // assistive technology. A name that says more than the label stands alone: a
    // screen reader would say the label and then the name that holds it.
    if (prefix.isEmpty() && !label->text().contains(QLatin1Char('&'))) {
        label->setBuddy(control);
    }
}

void describeWith(QWidget* target, const QList<QLabel*>& labels) {
    QStringList parts;
    for (const QLabel* label : labels) {
        parts << labelName(label);
    }
    target->setAccessibleDescription(parts.join(QLatin1Char(' ')));
}

void nameAfter(QWidget* control, const QList<QLabel*>& labels) {
    QStringList parts;
    for (const QLabel* label : labels) {
        parts << labelName(label);
    }
    control->setAccessibleName(parts.join(QStringLiteral(", ")));
}

} // namespace ui
