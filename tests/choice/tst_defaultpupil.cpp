// SPDX-License-Identifier: GPL-3.0-or-later
// The default pupil: saved and removed by the teacher, read by the next start.
#include "app/MainWindow.h"
#include "data/DataFiles.h"
#include "support/RecordingDialogs.h"
#include "support/TestHelpers.h"
#include "support/TestServices.h"

#include <QAction>
#include <QLabel>

using comptelot::MainWindow;
using testing::child;

namespace {

// Returns the raw bytes of the saved default, or "<missing>" when there is no file, so one
// comparison covers both cases.
QByteArray defaut(const QDir& folder) {
    return testing::fileBytes(folder, QStringLiteral("DEFAUT.txt"));
}

// Sets the names directly, without going through the dialogs. The teacher's items are turned on as
// well because Qt ignores trigger() on a disabled action.
void choose(MainWindow& main, const QString& klass, const QString& pupil) {
    main.setClassName(klass);
    main.setPupilName(pupil);
    main.setTeacherItemsEnabled(true);
}

} // namespace

// Checks the saved default from both ends: the menu actions that write or remove DEFAUT.txt, and
// the MainWindow constructor that reads it. A restart is played by destroying one window and
// building another on the same TestServices, so the file is what carries the names across.
class TestDefaultPupil : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void saveThenRestart_data() {
        QTest::addColumn<QString>("klass");
        QTest::addColumn<QString>("pupil");
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("class and pupil") << "CP"
                                         << "Léa" << QByteArray("CP\r\nL\xe9\x61\r\n");
        // Without a pupil the second line is written empty, not left out, so the file keeps its
        // two-line form.
        QTest::newRow("no pupil") << "CE1"
                                  << "" << QByteArray("CE1\r\n\r\n");
    }
    void saveThenRestart() {
        QFETCH(QString, klass);
        QFETCH(QString, pupil);
        QFETCH(QByteArray, file);
        TestServices t;
        {
            // CM2 and Tom are saved first so that the second save has something to replace; an
            // appended or partly overwritten file would fail the byte comparison below.
            MainWindow main(*t.services);
            choose(main, QStringLiteral("CM2"), QStringLiteral("Tom"));
            main.action(QStringLiteral("mnuEleveDefaut"))->trigger();
            choose(main, klass, pupil);
            main.action(QStringLiteral("mnuEleveDefaut"))->trigger();
            QVERIFY(t.dialogs->messages.isEmpty());
            QCOMPARE(main.levelsEnabled(), false); // the names shown and the levels stay
            QCOMPARE(main.pupilName(), pupil);
        }
        QCOMPARE(defaut(t.folder), file);

        MainWindow next(*t.services);
        QCOMPARE(next.className(), klass);
        QCOMPARE(next.pupilName(), pupil);
        QVERIFY(next.levelsEnabled());
        // True although no results file was made for the pupil: at this point the item does not
        // depend on one.
        QVERIFY(next.resultsReadable());
        // isHidden() tells the label's own state. isVisible() would also depend on the windows
        // around it being shown.
        QVERIFY(child<QLabel>(&next, QStringLiteral("Label8"))->isHidden());
    }

    // Removing the default affects the next start, not the current names: Léa and the levels stay,
    // and only the results item goes off. The window built afterwards finds no file and starts
    // with empty names and levels off.
    void removeThenRestart() {
        TestServices t;
        QVERIFY(comptelot::data::writeLines(t.folder, QStringLiteral("DEFAUT.txt"),
                                            {QStringLiteral("CP"), QStringLiteral("Léa")}));
        {
            MainWindow main(*t.services);
            main.setTeacherItemsEnabled(true);
            main.action(QStringLiteral("mnuEnleverEleveDefaut"))->trigger();
            QCOMPARE(main.pupilName(), QStringLiteral("Léa"));
            QVERIFY(main.levelsEnabled());
            QVERIFY(!main.resultsReadable());
            // Removing again, with no file left, only changes the menus.
            main.setTeacherItemsEnabled(true);
            main.action(QStringLiteral("mnuEnleverEleveDefaut"))->trigger();
            QVERIFY(t.dialogs->messages.isEmpty());
        }
        QCOMPARE(defaut(t.folder), QByteArray("<missing>"));

        MainWindow next(*t.services);
        QCOMPARE(next.className(), QString());
        QCOMPARE(next.pupilName(), QString());
        QVERIFY(!next.levelsEnabled());
        QVERIFY(!child<QLabel>(&next, QStringLiteral("Label8"))->isHidden());
    }

    // A failed save or removal is told, never hidden.
    void failuresAreTold() {
        TestServices t;
        MainWindow main(*t.services);
        choose(main, QStringLiteral("CP"),
               QStringLiteral("Łucja")); // no such letter in the file's code page
        main.action(QStringLiteral("mnuEleveDefaut"))->trigger();
        QCOMPARE(t.dialogs->messages.size(), 1);
        QCOMPARE(t.dialogs->messages[0].title, QStringLiteral("Erreur"));
        QCOMPARE(t.dialogs->messages[0].icon, ui::Icon::Critical);
        QVERIFY(t.dialogs->messages[0].text.startsWith(
            QStringLiteral("L'élève par défaut n'a pas pu être enregistré")));
        QCOMPARE(defaut(t.folder), QByteArray("<missing>"));

        // A folder where the file should be can be neither written nor removed.
        QVERIFY(t.folder.mkpath(QStringLiteral("DEFAUT.txt/x")));
        choose(main, QStringLiteral("CP"), QStringLiteral("Léa"));
        main.action(QStringLiteral("mnuEleveDefaut"))->trigger();
        main.setTeacherItemsEnabled(true);
        main.action(QStringLiteral("mnuEnleverEleveDefaut"))->trigger();
        // One message for the letter that cannot be stored, one for saving over the folder and one
        // for removing it, so the removal's text is at index 2.
        QCOMPARE(t.dialogs->messages.size(), 3);
        QVERIFY(t.dialogs->messages[2].text.startsWith(
            QStringLiteral("L'élève par défaut n'a pas pu être enlevé")));
    }
};

COMPTELOT_TEST_MAIN(TestDefaultPupil)
#include "tst_defaultpupil.moc"
