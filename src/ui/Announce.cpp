// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Announce.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>

namespace ui {

namespace {

// An empty notification, a window of its own that never takes the focus, one pixel
// wide and far outside the screen: each text told becomes its name and it shows
// again, which screen readers speak as they speak a desktop notification. Inside a
// window, a screen reader would first say that window's name and every label in it
// that belongs to no control, before the text; on its own, it says the text alone.
class Notice final : public QWidget {
    Q_OBJECT
public:
    Notice()
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                               Qt::WindowTransparentForInput) {
        setObjectName(QStringLiteral("ui::Notice"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setGeometry(-10000, -10000, 1, 1);
    }
};

QAccessibleInterface* noticeInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("ui::Notice") && object && object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    }
    return nullptr;
}

Notice* notice() {
    static const bool installed = [] {
        QAccessible::installFactory(noticeInterface);
        return true;
    }();
    Q_UNUSED(installed);
    static QPointer<Notice> shared;
    if (!shared) {
        shared = new Notice;
    }
    return shared;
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

    Notice* told = notice();
    told->hide();
    told->setAccessibleName(text);
    told->show();
    // Qt tells no tooltip window's showing itself.
    QAccessibleEvent shown(told, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

QString lastAnnounced() {
    return notice()->accessibleName();
}

} // namespace ui

#include "Announce.moc"
