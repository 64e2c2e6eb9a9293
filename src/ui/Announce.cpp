// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Announce.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>

namespace ui {

namespace {

// An empty notification in a window, no pixel wide: each text told becomes its name and
// it shows again, which screen readers speak as they speak a desktop notification.
class Notice final : public QWidget {
    Q_OBJECT
public:
    explicit Notice(QWidget* window) : QWidget(window) {
        setObjectName(QStringLiteral("ui::Notice"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 0, 0);
    }
};

QAccessibleInterface* noticeInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("ui::Notice") && object && object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    }
    return nullptr;
}

Notice* noticeOf(QWidget* window) {
    if (auto* found = window->findChild<Notice*>(QString(), Qt::FindDirectChildrenOnly)) {
        return found;
    }
    static const bool installed = [] {
        QAccessible::installFactory(noticeInterface);
        return true;
    }();
    Q_UNUSED(installed);
    return new Notice(window);
}

} // namespace

void announce(QWidget* source, const QString& text) {
    if (!source || text.isEmpty()) {
        return;
    }
    // Setting the description raises its own change event.
    source->setAccessibleDescription(text);
    QAccessibleEvent alert(source, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);

    Notice* notice = noticeOf(source->window());
    notice->hide();
    notice->setAccessibleName(text);
    notice->show();
}

} // namespace ui

#include "Announce.moc"
