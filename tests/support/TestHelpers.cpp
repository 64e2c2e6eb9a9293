// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestHelpers.h"

#include <cerrno>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>

namespace testing {

// A shown window wins over a hidden one of the same name. The second pass returns a hidden one
// only when no shown window matches.
QWidget* window(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name && !w->testAttribute(Qt::WA_WState_Hidden)) {
            return w;
        }
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name) {
            return w;
        }
    }
    return nullptr;
}

void type(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        // Only ASCII letters and digits get a key code: "a" becomes 65, which is Qt::Key_A. An
        // accented letter goes out with key 0 and is carried by the event's text alone.
        const int key = c.isLetterOrNumber() && c.unicode() < 128 ? c.toUpper().unicode() : 0;
        QKeyEvent pressEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &pressEvent);
        QKeyEvent releaseEvent(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &releaseEvent);
    }
}

void press(QWidget* widget, Qt::Key key) {
    QTest::keyClick(widget, key);
}

QColor pixel(QWidget* widget, QPoint p) {
    // A negative x alone selects the centre; y is then ignored.
    if (p.x() < 0) {
        p = QPoint(widget->width() / 2, widget->height() / 2);
    }
    const QImage image = widget->grab().toImage();
    // The grabbed image is in device pixels while p is in widget units: at a ratio of 1.5, point
    // (4, 4) is read at (6, 6).
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(int(p.x() * ratio), int(p.y() * ratio));
}

QStringList tabOrder(QWidget* window) {
    QStringList names;
    QList<QWidget*> seen;
    // The focus chain is a ring, so coming back to the window ends the walk.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(window) || seen.contains(w) ||
            w->focusProxy()) {
            continue;
        }
        seen << w;
        QWidget* named = w;
        // An unnamed control takes the name of its nearest named ancestor, at the furthest the
        // window itself.
        while (named != window && named->objectName().isEmpty()) {
            named = named->parentWidget();
        }
        // A child that the control's focus goes to is named by the control.
        for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
            // The search goes on after a match, so the outermost control that forwards its focus
            // here gives the name.
            if (p->focusProxy() == w) {
                named = p;
            }
        }
        names << named->objectName();
    }
    return names;
}

QImage drawn(QWidget* widget, const QString& name) {
    const QImage image = widget->grab().toImage();
    const QString folder = qEnvironmentVariable("COMPTELOT_SCREENSHOTS");
    if (!folder.isEmpty()) {
        image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    return image;
}

QByteArray fileBytes(const QDir& folder, const QString& name) {
    QFile file(folder.filePath(name));
    // A file that exists but cannot be opened also gives "<missing>"; an empty file gives an empty
    // array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void settle(int ms) {
    // Deferred deletes are sent by hand, since processing events outside an event loop can leave
    // them queued. The second call takes those queued during the wait.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(ms);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void deliverTick(QTimer* timer) {
    // QTimer emits its timeout only for an event that carries its own id.
    QTimerEvent event(timer->timerId());
    QCoreApplication::sendEvent(timer, &event);
}

namespace {

int failWithIoError(int) {
    errno = EIO;
    return -1;
}

int closeThenFail(int fd) {
    ::close(fd);
    // Set after the real close, which could change errno itself. The descriptor is released, so
    // only the report is false.
    errno = EIO;
    return -1;
}

} // namespace

// The whole call table is copied before one entry is replaced, and the destructor puts it back.
// Nested instances must therefore end in reverse order.
FailingSync::FailingSync(Call call) : saved_(comptelot::data::syncCalls()) {
    if (call == Fsync) {
        comptelot::data::syncCalls().fsync = failWithIoError;
    } else {
        comptelot::data::syncCalls().close = closeThenFail;
    }
}

FailingSync::~FailingSync() {
    comptelot::data::syncCalls() = saved_;
}

} // namespace testing
