// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Application.h"
#include "data/Durable.h"
#include "data/TextFiles.h"

#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

// Finding windows and controls by their object names, typing as a pupil types,
// and reading colours from pixels, as an outside tool would.
namespace testing {

// The open top-level window of that object name, or nullptr.
QWidget* window(const QString& name);

template <class T = QWidget> T* child(QObject* root, const QString& name) {
    return root ? root->findChild<T*>(name) : nullptr;
}

// Types text one key event at a time (accented letters included).
void type(QWidget* widget, const QString& text);
void press(QWidget* widget, Qt::Key key);

// The colour of the widget's pixel at p (default: its centre), as drawn.
QColor pixel(QWidget* widget, QPoint p = QPoint(-1, -1));

// The object names of the controls that Tab visits in a window, in order, from the
// first one; a control that forwards its focus (a combo's edit field) is named by
// the control it belongs to.
QStringList tabOrder(QWidget* window);

// The widget as drawn; with COMPTELOT_SCREENSHOTS set to a folder, the picture is
// kept there as name + ".png".
QImage drawn(QWidget* widget, const QString& name);

// The bytes of a file of the folder as stored, read straight from the disk;
// "<missing>" when there is no such file.
QByteArray fileBytes(const QDir& folder, const QString& name);

// Lets queued events (deferred deletes, timers due now) run.
void settle(int ms = 0);

// One timeout of the timer, delivered at once as the timer itself delivers it.
void deliverTick(QTimer* timer);

// While it lives, every fsync (or every close) of a save reports an input/output
// error, as a network share does for a write it could not deliver.
struct FailingSync {
    enum Call { Fsync, Close };
    explicit FailingSync(Call call);
    ~FailingSync();
    FailingSync(const FailingSync&) = delete;
    FailingSync& operator=(const FailingSync&) = delete;

private:
    comptelot::data::SyncCalls saved_;
};

} // namespace testing

// A test main that sets up the application as the program does.
#define COMPTELOT_TEST_MAIN(TestClass)                                                             \
    int main(int argc, char* argv[]) {                                                             \
        QApplication app(argc, argv);                                                              \
        comptelot::app::setupApplication(app);                                                     \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestClass tc;                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
