// SPDX-License-Identifier: GPL-3.0-or-later
// The production sound output on a machine without sound: the sound server named
// does not exist. Plays return at once, nothing is shown, nothing crashes; level 1,
// which only speaks its numbers, says once per run that nothing can be heard.
#include "app/MainWindow.h"
#include "app/ProductionServices.h"
#include "levels/Levels.h"
#include "sound/Play.h"
#include "sound/Recordings.h"
#include "sound/SoundOutput.h"
#include "support/RecordingDialogs.h"
#include "support/TestHelpers.h"
#include "support/TestServices.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPrinter>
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
        auto services = app::productionServices();
        MainWindow main(*services);
        main.show();
        testing::settle();
        main.action(QStringLiteral("mnuSons"))->trigger();
        for (const sound::Recording& r : sound::recordings()) {
            sound::play(main, r.window, r.key);
        }
        testing::settle(300);
        sound::play(main, QStringLiteral("frmNiveau1"), comptelot::RecordingKey::spokenNumber(5));
        testing::settle(100);
        QVERIFY(main.isVisible());
        QVERIFY(main.isEnabled());
        QCOMPARE(QApplication::topLevelWidgets().size() > 0, true);
        for (QWidget* w : QApplication::topLevelWidgets()) {
            QVERIFY2(w == &main || !w->isVisible(), "something was shown");
        }
    }

    // Opening level 1 tells, once per run, that its numbers cannot be heard; no
    // other level and no second opening says anything.
    void level1TellsOnceThatNothingCanBeHeard() {
        auto recorded = std::make_unique<RecordingDialogs>();
        RecordingDialogs* dialogs = recorded.get();
        Services::Parts parts;
        parts.folder = QDir(dir_.path());
        parts.dialogs = std::move(recorded);
        parts.newRandom = [] {
            return std::make_unique<ScriptedRandom>(std::make_shared<QQueue<float>>());
        };
        parts.today = [] { return QDate(2007, 3, 5); };
        parts.newSoundOutput = [] { return sound::createOutput(); };
        parts.newPrinter = [] { return nullptr; };
        Services services(std::move(parts));
        MainWindow main(services);
        main.show();
        const QString level1 = QStringLiteral("frmNiveau1");
        levels::openLevel(main, 2);
        testing::settle();
        QCOMPARE(dialogs->messages.size(), 0);
        levels::openLevel(main, 1);
        testing::settle();
        QCOMPARE(dialogs->messages.size(), 1);
        const RecordingDialogs::Shown box = dialogs->messages.first();
        QCOMPARE(box.text, QStringLiteral("Cet ordinateur n'a pas de sortie son : au niveau 1, "
                                          "les nombres sont dits à voix haute et ne pourront "
                                          "pas être entendus."));
        QCOMPARE(box.icon, ui::Icon::Exclamation);
        QCOMPARE(box.buttons, ui::Buttons::Ok);
        QCOMPARE(box.title, QStringLiteral("Comptelot 1"));
        QCOMPARE(box.parent, level1);
        main.windows().close(level1);
        testing::settle();
        QVERIFY(!main.windows().isOpen(level1));
        levels::openLevel(main, 1);
        testing::settle();
        QVERIFY(main.windows().isOpen(level1));
        QCOMPARE(dialogs->messages.size(), 1);
        main.windows().destroyAll();
    }

    // An output dropped while it would still be playing leaves nothing behind: what
    // it made goes with it, and nothing it left for later runs after it.
    void outputCanBeDestroyedAtOnce() {
        auto output = sound::createOutput();
        output->play(QStringLiteral("frmNiveau2"), QStringLiteral("OLE5"));
        output->play(QStringLiteral("nowhere"), QStringLiteral("OLE1"));
        QVERIFY(!output->hasOutput());
        auto* object = dynamic_cast<QObject*>(output.get());
        QVERIFY(object);
        QList<QPointer<QObject>> made;
        for (QObject* child : object->findChildren<QObject*>()) {
            made << child;
        }
        output.reset();
        testing::settle();
        for (const QPointer<QObject>& child : made) {
            QVERIFY(child.isNull());
        }
    }
};

COMPTELOT_TEST_MAIN(TestNoOutput)
#include "tst_nooutput.moc"
