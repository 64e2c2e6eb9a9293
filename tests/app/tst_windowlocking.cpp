// SPDX-License-Identifier: GPL-3.0-or-later
// No window can leave the main window disabled with nothing open: the windows that
// take its input give it back however they go, and a close from the window manager
// does what each window's own button does.

#include "app/MainWindow.h"
#include "data/TextFiles.h"
#include "support/ChoiceDriver.h"
#include "support/LevelFixture.h"
#include "support/TestHelpers.h"
#include "support/TestServices.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QWindow>
#include <functional>

using comptelot::MainWindow;
using testing::child;

namespace {

// Also the name of the results file, Léa.txt, that the last test looks for.
const QString kPupil = QStringLiteral("Léa");

// A main window with a class and a pupil chosen, the sound off.
struct Run {
    // The services come before the main window because it is built from them, and so they are
    // destroyed after it.
    TestServices t;
    MainWindow main{*t.services};
    // The state is set directly and not through the choice dialogs, which are themselves among the
    // windows under test.
    Run() {
        main.setClassName(QStringLiteral("CP"));
        main.setPupilName(kPupil);
        main.setLevelsEnabled(true);
        main.action(QStringLiteral("mnuSons"))->setChecked(false);
        main.show();
    }
    // Runs before the members are destroyed, so windows still open when a check fails go while
    // main and its services exist.
    ~Run() { main.windows().destroyAll(); }
};

// The windows that take the main window's input while they are open, with the
// button that gives it back.
struct Locking {
    // button is null for the two choice dialogs, which are left by choosing a name. open takes the
    // Run as an argument so that the table can be built by the _data functions, where no Run
    // exists.
    const char* name;
    std::function<void(Run&)> open;
    const char* button;
};

// Built anew at each call and in the same order, so the test data can carry a row number and the
// test can look the window up again.
QList<Locking> lockingWindows() {
    return {
        {"frmApropos", [](Run& r) { r.main.action("mnuApropos")->trigger(); }, "cmdOK"},
        {"frmMotDePasse", [](Run& r) { r.main.action("mnuMotDePasse")->trigger(); }, "cmdAnnuler"},
        {"frmEntréeChoixClasse", [](Run& r) { r.main.action("mnuEntChoixClasse")->trigger(); },
         nullptr},
        {"frmEntréeChoixElève", [](Run& r) { r.main.action("mnuEntChoixElève")->trigger(); },
         nullptr},
        {"frmLecRésElCh",
         [](Run& r) {
             // A disabled action ignores trigger(), and this Run has neither a results file nor a
             // password entered, so the item is enabled by hand here and in the two entries below.
             r.main.action("mnuLectRésultElève")->setEnabled(true);
             r.main.action("mnuLectRésultElève")->trigger();
         },
         "cmdFermer"},
        {"frmLectRésultElèves",
         [](Run& r) {
             r.main.action("mnuLectRésultElèves")->setEnabled(true);
             r.main.action("mnuLectRésultElèves")->trigger();
         },
         "cmdFermer"},
        {"frmSuiviClasse",
         [](Run& r) {
             r.main.action("mnuSuiviClasse")->setEnabled(true);
             r.main.action("mnuSuiviClasse")->trigger();
         },
         "cmdFermer"},
    };
}

// A close from the window manager: the platform window asks the window to close.
void windowManagerClose(QWidget* window) {
    // Goes through the QWindow and not QWidget::close(), to take the path of a close from outside.
    // The handle exists once the window has been shown, so call this on an open window.
    window->windowHandle()->close();
}

} // namespace

class TestWindowLocking : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { testing::settle(); }

    // Two rows for each of the seven windows, 14 in all: a close may come before the window is on
    // screen as well as after.
    void windowManagerCloseOfALockingWindow_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("rightAfterOpening");
        const auto all = lockingWindows();
        for (int i = 0; i < all.size(); ++i) {
            QTest::addRow("%s, right after opening", all[i].name) << i << true;
            QTest::addRow("%s, once shown", all[i].name) << i << false;
        }
    }
    void windowManagerCloseOfALockingWindow() {
        QFETCH(int, row);
        QFETCH(bool, rightAfterOpening);
        const Locking locking = lockingWindows()[row];
        Run run;
        locking.open(run);
        // The pointer turns null when the window is deleted, so the checks below can tell a window
        // that is gone from one that is merely hidden.
        QPointer<QWidget> window = testing::window(QString::fromUtf8(locking.name));
        QVERIFY(window);
        QVERIFY(!run.main.isEnabled());
        if (!rightAfterOpening) {
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
        windowManagerClose(window);
        // Time for a close to take effect: checked at once, a window about to go would look like
        // one that had refused.
        testing::settle(50);
        // These windows have no close box: the close is refused, and the window's own
        // button still gives the main window back.
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(!run.main.isEnabled());
        if (locking.button) {
            child<QPushButton>(window, QString::fromLatin1(locking.button))->click();
        } else {
            // The choice dialogs are left only by choosing a name.
            testing::ChoiceDriver dialog{window};
            // A new name is added, which works for the class dialog and the pupil dialog alike.
            dialog.addAndChoose(QStringLiteral("Zoé"));
        }
        testing::settle();
        QVERIFY(!window);
        QVERIFY(run.main.isEnabled());
    }

    void lockingWindowGoneAnyWayGivesTheMainWindowBack_data() {
        QTest::addColumn<int>("row");
        const auto all = lockingWindows();
        for (int i = 0; i < all.size(); ++i) {
            QTest::newRow(all[i].name) << i;
        }
    }
    void lockingWindowGoneAnyWayGivesTheMainWindowBack() {
        QFETCH(int, row);
        Run run;
        lockingWindows()[row].open(run);
        QVERIFY(!run.main.isEnabled());
        // Deleted outright, with no button pressed and no close asked for. The main window is
        // checked at once, without settle(), so the destruction of the window must itself give the
        // input back.
        delete testing::window(QString::fromUtf8(lockingWindows()[row].name));
        QVERIFY(run.main.isEnabled());
    }

    void windowManagerCloseOfLevelsAndTools_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("name");
        QTest::newRow("level") << "cmd5"
                               << "frmNiveau5";
        QTest::newRow("table") << "mnuTable3"
                               << "frmTable";
        QTest::newRow("doubles") << "mnuDoubles"
                                 << "frmDoubles";
        QTest::newRow("sums to ten") << "mnuSommes10"
                                     << "frmSommes10";
        QTest::newRow("grid") << "mnuTableau"
                              << "frmTableau";
        QTest::newRow("names") << "mnuNombres"
                               << "frmNombres";
        QTest::newRow("calculator") << "mnuCalc"
                                    << "frmCalc";
    }
    void windowManagerCloseOfLevelsAndTools() {
        QFETCH(QString, item);
        QFETCH(QString, name);
        Run run;
        // A level is opened by a button of the main window, the tools by a menu action. child()
        // finds no button for a menu name, and the action is used instead.
        if (auto* button = child<QPushButton>(&run.main, item)) {
            button->click();
        } else {
            run.main.action(item)->trigger();
        }
        QPointer<QWidget> window = testing::window(name);
        QVERIFY(window);
        // Set before the close because the button is deleted with its window; the spy keeps its
        // count after that. One click means the close went through the window's own button, and
        // did so once.
        QSignalSpy fermer(child<QPushButton>(window, "cmdFermer"), &QPushButton::clicked);
        windowManagerClose(window);
        testing::settle(50);
        QCOMPARE(fermer.count(), 1);
        QVERIFY(!window);
        QVERIFY(run.main.isEnabled());
    }

    // -1 stands for a level opened but not started, 2 for a series cut short, 5 for a complete
    // one.
    void windowManagerCloseOfALevelAtAnyMoment_data() {
        QTest::addColumn<int>("exercises"); // answered before the close
        QTest::newRow("before the start") << -1;
        QTest::newRow("during the series") << 2;
        QTest::newRow("after the series") << 5;
    }
    void windowManagerCloseOfALevelAtAnyMoment() {
        QFETCH(int, exercises);
        testing::LevelFixture<> f(4, false, kPupil);
        if (exercises < 0) {
            f.open();
        } else {
            f.start(1, {9, 9, 9, 9, 9});
            // Takes the first answers of the five: 2 gives RR and leaves three exercises open, 5
            // finishes the series.
            f.series(QStringLiteral("RRRRR").left(exercises));
        }
        QPointer<QWidget> window = f.w;
        QSignalSpy fermer(f.get<QPushButton>("cmdFermer"), &QPushButton::clicked);
        windowManagerClose(window);
        testing::settle(50);
        QCOMPARE(fermer.count(), 1);
        QVERIFY(!window);
        // The results file must exist after 5 exercises and be absent after -1 or 2: a series
        // closed midway leaves no record.
        QCOMPARE(comptelot::data::fileExists(f.t.folder, kPupil + ".txt"), exercises == 5);
        QVERIFY(f.main.isEnabled());
    }
};

COMPTELOT_TEST_MAIN(TestWindowLocking)
#include "tst_windowlocking.moc"
