// SPDX-License-Identifier: GPL-3.0-or-later
// When the teacher items, mnuLectRésultElève and the level buttons are enabled: one
// row per event of the program that changes them. Each row sets a state before the
// event, chosen so that a wrong change shows, then compares the state after it.
#include "app/MainWindow.h"
#include "app/TeacherPassword.h"
#include "data/DataFiles.h"
#include "data/TextFiles.h"
#include "support/ChoiceDriver.h"
#include "support/LevelFixture.h"
#include "support/RecordingDialogs.h"
#include "support/TestHelpers.h"
#include "support/TestServices.h"

#include <QAction>
#include <QPushButton>

using comptelot::MainWindow;
using testing::child;
namespace data = comptelot::data;

namespace {

// "TTTTTTTT R L": the eight teacher items in MainWindow::teacherItemNames() order
// (the last one is mnuSuiviClasse), mnuLectRésultElève and the level buttons, 1 for
// enabled.
QString state(MainWindow& main) {
    // Reads the same layout that setState() writes, so a row's two strings can be compared
    // directly. With all teacher items on, results off and levels on, the text is "11111111 0 1".
    QString s;
    for (const QString& name : MainWindow::teacherItemNames()) {
        s += main.action(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    }
    s += main.resultsReadable() ? QStringLiteral(" 1") : QStringLiteral(" 0");
    s += main.levelsEnabled() ? QStringLiteral(" 1") : QStringLiteral(" 0");
    return s;
}

// The inverse of state(). With eight names n is 8: s[8] is a space, s[9] the results flag, s[10] a
// space and s[11] the levels flag. The string must have its full length; the rows with an empty
// one return from the test before they get here.
void setState(MainWindow& main, const QString& s) {
    const auto& names = MainWindow::teacherItemNames();
    for (int i = 0; i < names.size(); ++i) {
        main.action(names[i])->setEnabled(s[i] == QLatin1Char('1'));
    }
    const qsizetype n = names.size();
    main.setResultsReadable(s[n + 1] == QLatin1Char('1'));
    main.setLevelsEnabled(s[n + 3] == QLatin1Char('1'));
}

// Opens the password dialog from its menu item, types, and leaves by the named button. A failed
// QVERIFY returns from this helper only, not from the calling test, which then goes on with the
// failure recorded.
void typePassword(MainWindow& main, const QString& typed, const QString& button) {
    main.action(QStringLiteral("mnuMotDePasse"))->trigger();
    QWidget* dialog = testing::window(QStringLiteral("frmMotDePasse"));
    QVERIFY(dialog);
    testing::type(child<QWidget>(dialog, QStringLiteral("txtMotDePasse")), typed);
    child<QPushButton>(dialog, button)->click();
    testing::settle();
}

} // namespace

// One test function takes each row through the same steps: write the data files, build the main
// window, set class and pupil, open a window if the event needs one, force the starting state,
// cause the event, and compare. The order matters because several of these steps change the state
// themselves.
class TestTeacherAccess : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The event column is either a label that enablement() looks for or the object name of a menu
    // action to trigger. Parts of a label count too: the beginnings "start", "pupil dialog OK" and
    // "delete", and the endings "results" and "cancel". Rewording one can send the row down
    // another branch.
    void enablement_data() {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("klass");
        QTest::addColumn<QString>("pupil");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");

        // clang-format off
        QTest::newRow("main window opens") << "start" << "" << "" << "" << "00000000 0 0";
        // Start rows have no state before, because the constructor itself is the event.
        QTest::newRow("... with the default pupil file")
            << "start with default pupil" << "" << "" << "" << "00000000 1 1";
        // Opening the class dialog already turns the results item off, before a class is picked,
        // and leaves the level buttons alone.
        QTest::newRow("mnuEntChoixClasse")
            << "mnuEntChoixClasse" << "CP" << "Léa" << "11111111 1 1" << "11111111 0 1";
        // With a class chosen both flags go on; the next row is the same event without a class,
        // where both stay off.
        QTest::newRow("mnuEntChoixElève, class chosen")
            << "mnuEntChoixElève" << "CP" << "" << "11111111 0 0" << "11111111 1 1";
        QTest::newRow("mnuEntChoixElève, no class")
            << "mnuEntChoixElève" << "" << "" << "11111111 0 0" << "11111111 0 0";
        // The alternating teacher items would betray a change in either direction, where all ones
        // or all zeros would hide half of them.
        QTest::newRow("class dialog OK")
            << "class dialog OK" << "" << "" << "10101011 1 0" << "10101011 1 0";
        QTest::newRow("pupil dialog OK, results file")
            << "pupil dialog OK, results" << "CP" << "" << "01010100 0 1" << "01010100 1 1";
        QTest::newRow("pupil dialog OK, no results file")
            << "pupil dialog OK" << "CP" << "" << "01010100 1 1" << "01010100 0 1";
        // The four right password rows start from the exact opposite of the teacher items they
        // expect, so each item has to change. Together they show what each item follows: the first
        // and fourth are on when a pupil is set, the other six when a class is set. Class only
        // gives 01101111, pupil only 10010000. The two last flags never move.
        QTest::newRow("right password, class and pupil")
            << "right password" << "CP" << "Léa" << "00000000 0 0" << "11111111 0 0";
        QTest::newRow("right password, class only")
            << "right password" << "CP" << "" << "10010000 1 1" << "01101111 1 1";
        QTest::newRow("right password, pupil only")
            << "right password" << "" << "Léa" << "01101111 0 1" << "10010000 0 1";
        QTest::newRow("right password, neither")
            << "right password" << "" << "" << "11111111 1 0" << "00000000 1 0";
        // A wrong password leaves the mixed pattern as it was, while the cancel row below turns
        // the teacher items off.
        QTest::newRow("wrong password")
            << "wrong password" << "CP" << "Léa" << "01010100 1 0" << "01010100 1 0";
        QTest::newRow("password cmdAnnuler")
            << "password cancel" << "CP" << "Léa" << "11111111 1 1" << "00000000 1 1";
        // Once the pupil has a new results line there is something to read, so the results flag
        // goes from 0 to 1.
        QTest::newRow("a level appends a results line")
            << "level result" << "CP" << "Léa" << "11111111 0 1" << "11111111 1 1";
        // From here to the end of the table each event is a teacher's action, and after each one
        // all eight teacher items are off, so the password is needed again for the next.
        QTest::newRow("frmLectRésultElèves opens")
            << "mnuLectRésultElèves" << "CP" << "Léa" << "11111111 1 1" << "00000000 1 1";
        QTest::newRow("print the chosen pupil")
            << "mnuImpRésultElèveChoisi" << "CP" << "Léa" << "11111111 1 1" << "00000000 1 1";
        QTest::newRow("print a level for the class")
            << "mnuImpRésultatsElèves" << "CP" << "Léa" << "11111111 0 1" << "00000000 0 1";
        // Cancelling still costs the teacher items and the results flag, but keeps the level
        // buttons; confirming in the next row turns those off as well. The two class rows follow
        // the same pattern.
        QTest::newRow("delete the pupil, cancelled")
            << "delete pupil, cancel" << "CP" << "Léa" << "11111111 1 1" << "00000000 0 1";
        QTest::newRow("delete the pupil, confirmed")
            << "delete pupil" << "CP" << "Léa" << "11111111 1 1" << "00000000 0 0";
        QTest::newRow("delete the class, cancelled")
            << "delete class, cancel" << "CP" << "Léa" << "11111111 1 1" << "00000000 0 1";
        QTest::newRow("delete the class, confirmed")
            << "delete class" << "CP" << "Léa" << "11111111 1 1" << "00000000 0 0";
        // Saving turns the results flag on and removing, in the next row, turns it off. The levels
        // flag starts at 0 in one and 1 in the other, to show that neither event touches it.
        QTest::newRow("save the default pupil")
            << "mnuEleveDefaut" << "CP" << "Léa" << "11111111 0 0" << "00000000 1 0";
        QTest::newRow("remove the default pupil")
            << "mnuEnleverEleveDefaut" << "CP" << "Léa" << "11111111 1 1" << "00000000 0 1";
        QTest::newRow("frmSuiviClasse opens")
            << "mnuSuiviClasse" << "CP" << "Léa" << "11111111 0 1" << "00000000 0 1";
        // clang-format on
    }

    void enablement() {
        QFETCH(QString, event);
        QFETCH(QString, klass);
        QFETCH(QString, pupil);
        QFETCH(QString, before);
        QFETCH(QString, after);

        TestServices t;
        const QDir& f = t.folder;
        // A quick hash of the usual password, so that the table runs fast.
        QCOMPARE(comptelot::app::setPassword(f, QStringLiteral("KM47TWZQ"), 1000), QString());
        QVERIFY(data::writeLines(f, QStringLiteral("CLASSES.txt"),
                                 {QStringLiteral("CE1"), QStringLiteral("CP")}));
        // The class name is part of the file name, so these are the pupils of CP. Zoé is left out
        // on purpose for the row that adds a pupil.
        QVERIFY(data::writeLines(f, QStringLiteral("ELEVESCP.txt"),
                                 {QStringLiteral("Léa"), QStringLiteral("Tom")}));
        // Gives Léa a results file and Tom none. The same line comes back as the first one in the
        // bytes expected after "level result".
        QVERIFY(data::WriteResultLine(f, QStringLiteral("Léa"), 4, 84, t.date, 20));
        // The file has to exist before the main window is built, since the state is compared right
        // after the constructor.
        if (event == QStringLiteral("start with default pupil")) {
            QVERIFY(data::writeLines(f, QStringLiteral("DEFAUT.txt"),
                                     {QStringLiteral("CP"), QStringLiteral("Léa")}));
        }

        MainWindow main(*t.services);
        if (event.startsWith(QStringLiteral("start"))) {
            QCOMPARE(state(main), after);
            return;
        }
        // Set directly and not through the dialogs, so no file of a default pupil is needed and
        // the row's empty names stay empty.
        main.setClassName(klass);
        main.setPupilName(pupil);

        // Events that open a window first: the state is set once it is open.
        testing::ChoiceDriver dialog;
        // Both drivers are declared outside the branches because the window opened here is used
        // again after the state is set. The level is only started for the "level result" row.
        testing::LevelDriver<> level(t, main, 2);
        if (event == QStringLiteral("class dialog OK")) {
            dialog = testing::openChoice(main, QStringLiteral("mnuEntChoixClasse"),
                                         testing::kClassDialog);
        } else if (event.startsWith(QStringLiteral("pupil dialog OK"))) {
            dialog = testing::openChoice(main, QStringLiteral("mnuEntChoixElève"),
                                         testing::kPupilDialog);
        } else if (event == QStringLiteral("level result")) {
            // Enabled for the opening only: setState() overwrites the flag below.
            main.setLevelsEnabled(true);
            level.start(1, {3, 9, 1, 5, 7});
            QVERIFY(level.w);
        }
        // Has to come after the opening, which changes the flags on its own: mnuEntChoixClasse,
        // for one, turns the results flag off, and the class dialog row expects to start from 1.
        setState(main, before);

        if (event == QStringLiteral("class dialog OK")) {
            dialog.choose(QStringLiteral("CP"));
            QVERIFY(!dialog.open());
            QCOMPARE(main.className(), QStringLiteral("CP"));
        } else if (event.startsWith(QStringLiteral("pupil dialog OK"))) {
            // Léa has a results file; a pupil just added has none.
            const bool results = event.endsWith(QStringLiteral("results"));
            const QString chosen = results ? QStringLiteral("Léa") : QStringLiteral("Zoé");
            if (results) {
                dialog.choose(chosen);
            } else {
                // Zoé is not in ELEVESCP.txt, so she has to be added before she can be chosen.
                dialog.addAndChoose(chosen);
            }
            QVERIFY(!dialog.open());
            QCOMPARE(main.pupilName(), chosen);
            QCOMPARE(main.chosenPupil(), chosen);
        } else if (event == QStringLiteral("right password")) {
            typePassword(main, QStringLiteral("KM47TWZQ"), QStringLiteral("cmdOK"));
        } else if (event == QStringLiteral("wrong password")) {
            // The right password less its last letter: a matching beginning must not be enough.
            typePassword(main, QStringLiteral("KM47TWZ"), QStringLiteral("cmdOK"));
        } else if (event == QStringLiteral("password cancel")) {
            // The right password is typed, so only the button can be the reason that the items go
            // off.
            typePassword(main, QStringLiteral("KM47TWZQ"), QStringLiteral("cmdAnnuler"));
        } else if (event == QStringLiteral("level result")) {
            level.series(QStringLiteral("RRRRR"));
            QVERIFY(level.w->engine().finished());
            // Shows that the level's line is added after the one written at the start and does not
            // replace it. Five right answers give the 100. The bytes are Latin-1, with \xe9 for é
            // and \xe0 for à, and each result is followed by an empty line.
            QCOMPARE(level.resultsFile(), QByteArray("   4         84         05/03/2007         "
                                                     "Sommes inf\xe9rieures \xe0 20\r\n\r\n"
                                                     "   2        100         05/03/2007         "
                                                     "Nombres inf\xe9rieurs \xe0 10\r\n\r\n"));
        } else if (event.startsWith(QStringLiteral("delete pupil"))) {
            // The answer is queued before the action is triggered, because the question is asked
            // while trigger() runs.
            t.dialogs->answers << (event.endsWith(QStringLiteral("cancel")) ? ui::Answer::Cancel
                                                                            : ui::Answer::Ok);
            main.action(QStringLiteral("mnuSupRésultElevChoisi"))->trigger();
        } else if (event.startsWith(QStringLiteral("delete class"))) {
            t.dialogs->answers << (event.endsWith(QStringLiteral("cancel")) ? ui::Answer::Cancel
                                                                            : ui::Answer::Ok);
            main.action(QStringLiteral("mnuSuppRésultatsElèves"))->trigger();
        } else {
            // The remaining events are names of actions. The "4" is there for an action that asks
            // for a typed value and is queued for each of them alike; it is the level of Léa's
            // line in the file.
            t.dialogs->typed << QStringLiteral("4");
            main.action(event)->trigger();
        }
        QCOMPARE(state(main), after);
        // Windows opened by the event are destroyed while the main window and the services they
        // may use still exist.
        main.windows().destroyAll();
    }
};

COMPTELOT_TEST_MAIN(TestTeacherAccess)
#include "tst_teacheraccess.moc"
