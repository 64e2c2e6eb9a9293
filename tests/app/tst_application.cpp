// SPDX-License-Identifier: GPL-3.0-or-later
// What the program sets up before its first window: the desktop entry it belongs to,
// the icon every window carries and the wait of a save for a lock held elsewhere.
#include "app/EventLoopWait.h"
#include "app/MainWindow.h"
#include "data/DataFiles.h"
#include "support/TestHelpers.h"
#include "support/TestServices.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

class TestApplication : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void desktopEntryAndIcon() {
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("fr.comptelot.comptelot1"));
        TestServices t;
        comptelot::MainWindow main(*t.services);
        const QIcon icon = main.windowIcon();
        for (const int size : {16, 32, 48, 64}) {
            QVERIFY2(icon.availableSizes().contains(QSize(size, size)),
                     qPrintable(QString::number(size)));
        }
        // The picture itself, not an empty one: the orange of its frame.
        const QImage picture = icon.pixmap(48, 48).toImage();
        QCOMPARE(picture.size(), QSize(48, 48));
        QCOMPARE(picture.pixelColor(24, 3), QColor(0xFF, 0x80, 0x00));
    }

    // While a save waits for a lock held elsewhere the windows' timers run, the
    // pointer shows a wait after half a second, and it is put back after the save.
    void lockWaitKeepsTheWindowsAlive() {
        QCOMPARE(&comptelot::data::lockWait(),
                 static_cast<comptelot::data::LockWait*>(&comptelot::app::eventLoopWait()));
        QTemporaryDir dir;
        const QDir folder(dir.path());
        auto other = std::make_unique<QLockFile>(folder.filePath("CLASSES.txt.lock"));
        QVERIFY(other->tryLock(0));
        int ticks = 0;
        QTimer ticking;
        QObject::connect(&ticking, &QTimer::timeout, [&] { ++ticks; });
        ticking.start(20);
        bool waitCursor = false;
        QTimer::singleShot(comptelot::app::EventLoopWait::kWaitCursorMs + 200, [&] {
            const QCursor* cursor = QGuiApplication::overrideCursor();
            waitCursor = cursor && cursor->shape() == Qt::WaitCursor;
            other.reset();
        });
        const auto byText = [](const QString& a, const QString& b) { return a < b; };
        QVERIFY(comptelot::data::SaveClassList(folder, {"CP"}, byText));
        QVERIFY(ticks > 0);
        QVERIFY(waitCursor);
        QVERIFY(!QGuiApplication::overrideCursor());
    }
};

COMPTELOT_TEST_MAIN(TestApplication)
#include "tst_application.moc"
