// SPDX-License-Identifier: GPL-3.0-or-later
// The production sound output on a machine without sound: the sound server named
// does not exist. Plays return at once, nothing is shown, nothing crashes.
#include "app/MainWindow.h"
#include "app/Services.h"
#include "sound/Play.h"
#include "sound/Recordings.h"
#include "sound/SoundOutput.h"
#include "support/TestHelpers.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>

using namespace comptelot;

class TestNoOutput : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // No server there, and none to start: libpulse spawns none when it is named.
        qputenv("PULSE_SERVER", ("unix:" + dir_.filePath(QStringLiteral("none"))).toLocal8Bit());
        QDir::setCurrent(dir_.path()); // the program's working folder
    }

    void playsWithoutSoundAreSilent() {
        auto services = Services::production();
        MainWindow main(*services);
        main.show();
        testing::settle();
        main.action(QStringLiteral("mnuSons"))->trigger();
        for (const sound::Recording& r : sound::recordings()) {
            sound::play(main, r.window, r.name);
        }
        testing::settle(300);
        sound::play(main, QStringLiteral("frmNiveau1"), QStringLiteral("CASES5"));
        testing::settle(100);
        QVERIFY(main.isVisible());
        QVERIFY(main.isEnabled());
        QCOMPARE(QApplication::topLevelWidgets().size() > 0, true);
        for (QWidget* w : QApplication::topLevelWidgets()) {
            QVERIFY2(w == &main || !w->isVisible(), "something was shown");
        }
    }

    // An output dropped while it would still be playing leaves nothing behind.
    void outputCanBeDestroyedAtOnce() {
        auto output = sound::createOutput();
        output->play(QStringLiteral("frmNiveau2"), QStringLiteral("OLE5"));
        output->play(QStringLiteral("nowhere"), QStringLiteral("OLE1"));
        output.reset();
        testing::settle();
    }
};

COMPTELOT_TEST_MAIN(TestNoOutput)
#include "tst_nooutput.moc"
