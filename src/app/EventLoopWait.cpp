// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/EventLoopWait.h"

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>

namespace comptelot::app {

// Blocks the caller until a try succeeds, while a local event loop keeps painting and timers
// going; the first try comes after one interval. Without an application, or off its thread, the
// sleeping wait takes over.
void EventLoopWait::repeat(int intervalMs, const std::function<bool()>& retry) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        data::sleepingWait().repeat(intervalMs, retry);
        return;
    }
    QElapsedTimer waited;
    waited.start();
    QEventLoop loop;
    QTimer tries;
    bool busyCursor = false;
    QObject::connect(&tries, &QTimer::timeout, &loop, [&] {
        if (retry()) {
            loop.quit();
            return;
        }
        // Looked at only after a failed try: with tries every 200 ms, the pointer changes at about
        // 600. The flag pushes one override cursor, matched by the one restore below.
        if (!busyCursor && waited.elapsed() >= kWaitCursorMs &&
            qobject_cast<QGuiApplication*>(app)) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            busyCursor = true;
        }
    });
    tries.start(intervalMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (busyCursor) {
        QGuiApplication::restoreOverrideCursor();
    }
}

EventLoopWait& eventLoopWait() {
    static EventLoopWait wait;
    return wait;
}

} // namespace comptelot::app
