// SPDX-License-Identifier: GPL-3.0-or-later
// What the program sets up before its first window: the desktop entry it belongs to
// and the icon every window carries.
#include "app/MainWindow.h"
#include "support/TestHelpers.h"
#include "support/TestServices.h"

#include <QGuiApplication>
#include <QIcon>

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
};

COMPTELOT_TEST_MAIN(TestApplication)
#include "tst_application.moc"
