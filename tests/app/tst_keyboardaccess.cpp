// SPDX-License-Identifier: GPL-3.0-or-later
// Every window outside the levels used from the keyboard and read by a screen reader:
// Tab goes round each window's controls in its order, every stop has a French name,
// and every control that does something is one of the stops. The menus are named too.
#include "app/MainWindow.h"
#include "data/DataFiles.h"
#include "data/TextFiles.h"
#include "state/LevelCatalogue.h"
#include "support/TestHelpers.h"
#include "support/TestServices.h"
#include "ui/Look.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <functional>

using comptelot::MainWindow;
using testing::child;
namespace data = comptelot::data;

namespace {

// Drives windows through real key events. Each row of cases() holds a window's name, the function
// that opens it from the main window and the stops expected; the data-driven test opens the
// window, records a round of Tab with tabRound() and compares. Rows that leave their stops empty
// get them once the window is open. The later tests reuse trigger() and accessibleName() to check
// the names given to level buttons, text boxes, the score curve and the menus. Result and pupil
// files are written before the main window is built, because it reads the default pupil as it
// starts.
struct WindowCase {
    const char* tag;
    QString window;
    std::function<void(MainWindow&)> open;
    // The stops of a whole round of Tab from the control that has the focus when the
    // window opens, by object name (a combo's edit field by the combo's name).
    QStringList stops;
};

void trigger(MainWindow& main, const QString& item) {
    QAction* action = main.action(item);
    // A disabled QAction ignores trigger(), so without this a teacher item would open no window
    // and the test would fail for the wrong reason.
    action->setEnabled(true); // a teacher item, as after the password
    action->trigger();
}

// Opens a turn of a drill, as Space on "Effacer" does: the three answer boxes show.
void openTurn(const QString& window) {
    child<QPushButton>(testing::window(window), QStringLiteral("cmdEffacer"))->click();
}

// Call it with the turn already open: it reads which answer boxes show at that moment. Indexes 0
// to 9 are tried; with three boxes showing, the result is their three names in index order, then
// cmdValider and cmdFermer, five stops in all.
QStringList drillStops(const QString& window) {
    QStringList stops;
    QWidget* w = testing::window(window);
    for (int i = 0; i < 10; ++i) {
        QWidget* box = child<QWidget>(w, ui::indexed(QStringLiteral("txtRésult"), i));
        // isVisibleTo() asks whether the box would show if the window did, so the answer does not
        // hang on the window itself being on screen.
        if (box && box->isVisibleTo(w)) {
            stops << box->objectName();
        }
    }
    return stops << QStringLiteral("cmdValider") << QStringLiteral("cmdFermer");
}

// In the order of Tab, where 0 comes after 9. The list is right only once a digit has been typed,
// since the operator keys are disabled before that and Tab would pass over them.
const QStringList kCalcKeys = {
    QStringLiteral("cmdNb(1)"), QStringLiteral("cmdNb(2)"), QStringLiteral("cmdNb(3)"),
    QStringLiteral("cmdNb(4)"), QStringLiteral("cmdNb(5)"), QStringLiteral("cmdNb(6)"),
    QStringLiteral("cmdNb(7)"), QStringLiteral("cmdNb(8)"), QStringLiteral("cmdNb(9)"),
    QStringLiteral("cmdNb(0)"), QStringLiteral("cmdPlus"),  QStringLiteral("cmdMoins"),
    QStringLiteral("cmdMult"),  QStringLiteral("cmdCE"),    QStringLiteral("cmdC"),
    QStringLiteral("cmdEgal"),  QStringLiteral("cmdFermer")};

// Built at the first call and then kept, so the function that makes the test rows and the test
// itself can share a row by its index. The lambdas run later, with the main window of the running
// test.
const QList<WindowCase>& cases() {
    static const QList<WindowCase> table = {
        {"main window",
         QStringLiteral("frmDébut"),
         [](MainWindow&) {},
         {QStringLiteral("cmd1"), QStringLiteral("cmd2"), QStringLiteral("cmd3"),
          QStringLiteral("cmd4"), QStringLiteral("cmdQuitter"), QStringLiteral("cmd5"),
          QStringLiteral("cmd6"), QStringLiteral("cmd7")}},
        {"class dialog",
         QStringLiteral("frmEntréeChoixClasse"),
         [](MainWindow& main) { trigger(main, QStringLiteral("mnuEntChoixClasse")); },
         {QStringLiteral("Combo1"), QStringLiteral("cmdNouvelle"), QStringLiteral("cmdAjouter"),
          QStringLiteral("cmdOK")}},
        {"pupil dialog",
         QStringLiteral("frmEntréeChoixElève"),
         [](MainWindow& main) { trigger(main, QStringLiteral("mnuEntChoixElève")); },
         {QStringLiteral("Combo1"), QStringLiteral("cmdNouveau"), QStringLiteral("cmdAjouter"),
          QStringLiteral("cmdOK")}},
        {"password",
         QStringLiteral("frmMotDePasse"),
         [](MainWindow& main) { trigger(main, QStringLiteral("mnuMotDePasse")); },
         {QStringLiteral("txtMotDePasse"), QStringLiteral("cmdOK"), QStringLiteral("cmdAnnuler")}},
        {"about",
         QStringLiteral("frmApropos"),
         [](MainWindow& main) { trigger(main, QStringLiteral("mnuApropos")); },
         {QStringLiteral("cmdOK")}},
        {"pupil results",
         QStringLiteral("frmLecRésElCh"),
         [](MainWindow& main) { trigger(main, QStringLiteral("mnuLectRésultElève")); },
         {QStringLiteral("cmdFermer"), QStringLiteral("txtRésultats")}},
        {"class results",
         QStringLiteral("frmLectRésultElèves"),
         [](MainWindow& main) { trigger(main, QStringLiteral("mnuLectRésultElèves")); },
         {QStringLiteral("txtNiveau"), QStringLiteral("lstRésultElèves"),
          QStringLiteral("cmdFermer"), QStringLiteral("cmdAfficher"),
          QStringLiteral("cmdEffacer")}},
        {"class overview",
         QStringLiteral("frmSuiviClasse"),
         [](MainWindow& main) { trigger(main, QStringLiteral("mnuSuiviClasse")); },
         {QStringLiteral("grdSuivi"), QStringLiteral("cmdImprimer"), QStringLiteral("cmdExporter"),
          QStringLiteral("cmdFermer")}},
        {"addition table",
         QStringLiteral("frmTable"),
         [](MainWindow& main) { trigger(main, QStringLiteral("mnuTable3")); },
         {QStringLiteral("cmdEffacer"), QStringLiteral("cmdFermer")}},
        {"addition table, turn open",
         QStringLiteral("frmTable"),
         [](MainWindow& main) {
             trigger(main, QStringLiteral("mnuTable3"));
             // The click changes the round. The row before this one expects cmdEffacer and
             // cmdFermer; once the turn is open, drillStops() expects the answer boxes, cmdValider
             // and cmdFermer.
             openTurn(QStringLiteral("frmTable"));
         },
         {}},
        {"doubles, turn open",
         QStringLiteral("frmDoubles"),
         [](MainWindow& main) {
             trigger(main, QStringLiteral("mnuDoubles"));
             openTurn(QStringLiteral("frmDoubles"));
         },
         {}},
        {"sums to ten, turn open",
         QStringLiteral("frmSommes10"),
         [](MainWindow& main) {
             trigger(main, QStringLiteral("mnuSommes10"));
             openTurn(QStringLiteral("frmSommes10"));
         },
         {}},
        {"grid",
         QStringLiteral("frmTableau"),
         [](MainWindow& main) { trigger(main, QStringLiteral("mnuTableau")); },
         {QStringLiteral("cmdFermer")}},
        {"names chart",
         QStringLiteral("frmNombres"),
         [](MainWindow& main) { trigger(main, QStringLiteral("mnuNombres")); },
         {QStringLiteral("cmdFermer")}},
        {"calculator",
         QStringLiteral("frmCalc"),
         [](MainWindow& main) {
             trigger(main, QStringLiteral("mnuCalc"));
             // A digit enables the operator keys.
             child<QPushButton>(testing::window(QStringLiteral("frmCalc")),
                                QStringLiteral("cmdNb(3)"))
                 ->click();
         },
         {}},
    };
    return table;
}

QString accessibleName(QWidget* w) {
    // This is the interface Qt offers to screen readers. A widget without one gives an empty name,
    // which isSpokenName() rejects, so such a stop fails the test instead of being passed over.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// A name a French reader says: words (two letters at least) or a number.
bool isSpokenName(const QString& name) {
    // The first alternative takes a string made of digits alone, the second looks for two letters
    // side by side anywhere, accented ones included. So "7" and "Léa" pass, while "+", "C" and an
    // empty name fail: a key that shows a single sign needs a name in words.
    static const QRegularExpression spoken(QStringLiteral("^[0-9]+$|\\p{L}\\p{L}"));
    return spoken.match(name).hasMatch();
}

// The object name a stop is known by: a combo's edit field by its combo's.
QString stopName(QWidget* w, QWidget* window) {
    // Climbs from the control towards the window and stops short of it, so that a focus proxy set
    // on the window itself cannot rename a control. The nearest ancestor that hands its focus to
    // this control lends its name; with no such ancestor the control keeps its own.
    for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (p->focusProxy() == w) {
            return p->objectName();
        }
    }
    return w->objectName();
}

// The controls a round of Tab visits, from the one that has the focus.
QList<QWidget*> tabRound(QWidget* window) {
    QList<QWidget*> stops;
    QWidget* start = window->focusWidget();
    if (!start) {
        // A window that opens with no focused control is given one Tab, and the round starts from
        // the control this reaches. If there is still none, the loop below does not run and the
        // result is empty.
        QTest::keyClick(window, Qt::Key_Tab);
        start = window->focusWidget();
    }
    QWidget* current = start;
    // The round closes when the focus is back on the first stop. A focus that runs A, B, C, B, C
    // never returns to A, and the limit of 60 steps then ends the loop, so the caller gets an
    // empty list and not an endless test.
    for (int i = 0; current && i < 60; ++i) {
        stops << current;
        QTest::keyClick(current, Qt::Key_Tab);
        current = window->focusWidget();
        if (current == start) {
            return stops;
        }
    }
    return {}; // no round: Tab is caught somewhere
}

} // namespace

class TestKeyboardAccess : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyWindowGoesRoundWithNamedStops_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < cases().size(); ++i) {
            // The row carries the index alone: a WindowCase holds a std::function, and fetching it
            // from cases() saves making the struct a type that test columns can hold.
            QTest::newRow(cases()[i].tag) << i;
        }
    }

    void everyWindowGoesRoundWithNamedStops() {
        QFETCH(int, index);
        const WindowCase& c = cases()[index];
        TestServices t;
        const QDir& f = t.folder;
        // With class CP and pupil Léa as the default the main window starts with its level buttons
        // enabled. Without this file they would be closed and missing from the main window's
        // round.
        QVERIFY(data::writeLines(f, QStringLiteral("DEFAUT.txt"),
                                 {QStringLiteral("CP"), QStringLiteral("Léa")}));
        QVERIFY(data::writeLines(f, QStringLiteral("CLASSES.txt"), {QStringLiteral("CP")}));
        QVERIFY(data::writeLines(f, QStringLiteral("ELEVESCP.txt"),
                                 {QStringLiteral("Léa"), QStringLiteral("Tom")}));
        // Gives Léa a score of 84 at level 4, so the results windows have a line to show.
        QVERIFY(data::WriteResultLine(f, QStringLiteral("Léa"), 4, 84, t.date, 20));
        MainWindow main(*t.services);
        main.show();
        c.open(main);
        testing::settle();
        QWidget* window = testing::window(c.window);
        QVERIFY(window);

        const QList<QWidget*> stops = tabRound(window);
        QVERIFY2(!stops.isEmpty(), "Tab does not come back to where it started");
        QStringList names;
        for (QWidget* stop : stops) {
            names << stopName(stop, window);
            const QString name = accessibleName(stop);
            QVERIFY2(isSpokenName(name), qPrintable(stop->objectName() + " named: " + name));
            // The test above is not enough alone: an object name such as "cmdOK" has two letters
            // side by side and would count as spoken.
            QVERIFY2(name != stop->objectName(), qPrintable(name));
        }
        // Chosen only now because drillStops() has to see the open window. Of the rows without a
        // list the calculator has fixed keys, and the others are drills with a turn open.
        const QStringList expected = !c.stops.isEmpty()                      ? c.stops
                                     : c.window == QStringLiteral("frmCalc") ? kCalcKeys
                                                                             : drillStops(c.window);
        // A round may start anywhere in the order: compare from the first listed.
        const qsizetype first = names.indexOf(expected.first());
        // indexOf() gives -1 when the first expected stop was not met, and the rotation below
        // would then mean nothing. The message lists what the round did visit.
        QVERIFY2(first >= 0, qPrintable(names.join(QLatin1Char(' '))));
        // Only the starting point is free; order and number must match. A round recorded as cmdOK,
        // Combo1, cmdNouvelle, cmdAjouter has first = 1 and is turned into Combo1, cmdNouvelle,
        // cmdAjouter, cmdOK before it is compared.
        QCOMPARE(names.mid(first) + names.mid(0, first), expected);

        // Whatever can be used is a stop: every visible, enabled control that takes
        // the focus (a scroll bar belongs to its view).
        const auto all = window->findChildren<QWidget*>();
        for (QWidget* w : all) {
            // The focus policy is tested by its Tab bit because strong and wheel focus contain
            // that bit too; comparing with Qt::TabFocus alone would miss those controls.
            if (!w->isVisibleTo(window) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) ||
                qobject_cast<QScrollBar*>(w)) {
                continue;
            }
            // A control with a focus proxy never holds the focus itself, so the proxy is what the
            // round must contain.
            QWidget* target = w->focusProxy() ? w->focusProxy() : w;
            // Passes over a control whose proxy is a direct child of a scroll area. The last
            // condition keeps a child of a scroll area that takes its own focus under the check
            // below.
            if (target->parentWidget() && target->parentWidget()->inherits("QAbstractScrollArea") &&
                target != w) {
                continue;
            }
            // A proxy that does not take Tab itself is excused, even though the control pointing
            // to it has the Tab bit.
            QVERIFY2(stops.contains(target) || !(target->focusPolicy() & Qt::TabFocus),
                     qPrintable(w->objectName() + " cannot be reached with Tab"));
        }
        // A button is worked with Space, which it takes only while it has the focus.
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            // Stricter than the sweep above: a button that takes the focus by click alone is
            // skipped there for want of the Tab bit, but fails here.
            if (button->isVisibleTo(window) && button->isEnabled()) {
                QVERIFY2(stops.contains(button), qPrintable(button->objectName()));
            }
        }
    }

    void levelButtonsAreNamedByTheirDescription() {
        TestServices t;
        MainWindow main(*t.services);
        // The literal fixes the wording of level 1. The loop below compares names with the labels,
        // so it would still pass if both changed together.
        QCOMPARE(accessibleName(child<QWidget>(&main, QStringLiteral("cmd1"))),
                 QStringLiteral("Niveau 1 : Colorier le nombre de cases indiquées oralement"));
        for (int level = 1; level <= comptelot::levelCount; ++level) {
            auto* label = child<QLabel>(&main, QStringLiteral("Label%1").arg(level));
            QCOMPARE(accessibleName(child<QWidget>(&main, QStringLiteral("cmd%1").arg(level))),
                     QStringLiteral("Niveau %1 : ").arg(level) + label->text());
            // The button still shows its number alone.
            QCOMPARE(child<QPushButton>(&main, QStringLiteral("cmd%1").arg(level))->text(),
                     QString::number(level));
            // Its name says the label's text already: no label relation, so that a
            // screen reader says it once.
            QVERIFY(QAccessible::queryAccessibleInterface(
                        child<QWidget>(&main, QStringLiteral("cmd%1").arg(level)))
                        ->relations(QAccessible::Label)
                        .isEmpty());
        }
    }

    // Each row gives the menu item to trigger, the window it opens, the box in it and the name
    // expected. The two results boxes are named by their column titles, joined with commas.
    void textBoxesAreNamedByTheirLabel_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("name");
        QTest::newRow("password") << "mnuMotDePasse"
                                  << "frmMotDePasse"
                                  << "txtMotDePasse"
                                  << "Tapez le mot de passe";
        QTest::newRow("level typed") << "mnuLectRésultElèves"
                                     << "frmLectRésultElèves"
                                     << "txtNiveau"
                                     << "Tapez le niveau (Ex : 4)";
        QTest::newRow("class") << "mnuEntChoixClasse"
                               << "frmEntréeChoixClasse"
                               << "Combo1"
                               << "Cliquez ici sur le nom de la classe ; au besoin, faites "
                                  "défiler la liste en utilisant les flèches.";
        QTest::newRow("pupil results") << "mnuLectRésultElève"
                                       << "frmLecRésElCh"
                                       << "txtRésultats"
                                       << "Niveau, Score sur 100, Date, Critère";
        QTest::newRow("class results list") << "mnuLectRésultElèves"
                                            << "frmLectRésultElèves"
                                            << "lstRésultElèves"
                                            << "Niveau, Score, Date, Critère";
    }

    void textBoxesAreNamedByTheirLabel() {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, name);
        TestServices t;
        // No pupil or class file is written first: trigger() enables the item whatever the state
        // of the window, and only the names are looked at.
        MainWindow main(*t.services);
        trigger(main, item);
        QWidget* w = child<QWidget>(testing::window(window), box);
        QVERIFY(w);
        // The name is asked of the widget that really gets the focus, as that is the one a screen
        // reader announces; for a combo this can be the field inside it.
        QWidget* focused = w->focusProxy() ? w->focusProxy() : w;
        QCOMPARE(accessibleName(focused), name);
    }

    void enterPressesTheFocusedButtonOfTheMainWindow() {
        TestServices t;
        // The default pupil opens the levels. A disabled cmd2 could not take the focus, and the
        // key would open nothing.
        QVERIFY(data::writeLines(t.folder, QStringLiteral("DEFAUT.txt"),
                                 {QStringLiteral("CP"), QStringLiteral("Léa")}));
        MainWindow main(*t.services);
        main.show();
        auto* cmd2 = child<QPushButton>(&main, QStringLiteral("cmd2"));
        cmd2->setFocus();
        // Outside a QDialog a QPushButton is not auto-default unless told so, which leaves Return
        // less certain than Space; hence a test of its own for the main window.
        QTest::keyClick(cmd2, Qt::Key_Return);
        testing::settle();
        QVERIFY(testing::window(QStringLiteral("frmNiveau2")));
    }

    void overviewCurveIsToldInWords() {
        TestServices t;
        const QDir& f = t.folder;
        QVERIFY(data::writeLines(f, QStringLiteral("DEFAUT.txt"),
                                 {QStringLiteral("CP"), QStringLiteral("Léa")}));
        QVERIFY(data::writeLines(f, QStringLiteral("ELEVESCP.txt"),
                                 {QStringLiteral("Léa"), QStringLiteral("Tom")}));
        // Level 1 is written twice, 60 first and 80 last, with level 4 in between. The description
        // below must give 80 for level 1, the later line, and list each played level once.
        QVERIFY(data::WriteResultLine(f, QStringLiteral("Léa"), 1, 60, t.date, 10));
        QVERIFY(data::WriteResultLine(f, QStringLiteral("Léa"), 4, 84, t.date, 20));
        QVERIFY(data::WriteResultLine(f, QStringLiteral("Léa"), 1, 80, t.date, 10));
        MainWindow main(*t.services);
        trigger(main, QStringLiteral("mnuSuiviClasse"));
        QWidget* window = testing::window(QStringLiteral("frmSuiviClasse"));
        QVERIFY(window);
        QWidget* curve = child<QWidget>(window, QStringLiteral("graSuivi"));
        QCOMPARE(accessibleName(curve), QStringLiteral("Courbe des scores"));
        QStringList unplayed; // every level of the catalogue but 1 and 4
        // Follows levelCount, so a longer catalogue needs no change here. With seven levels the
        // text would end in "2, 3, 5, 6, 7".
        for (int level = 2; level <= comptelot::levelCount; ++level) {
            if (level != 4) {
                unplayed << QString::number(level);
            }
        }
        QCOMPARE(curve->accessibleDescription(),
                 QStringLiteral("Léa, dernier score à chaque niveau : niveau 1 : 80 sur 100 ; "
                                "niveau 4 : 84 sur 100. Niveaux pas encore joués : %1.")
                     .arg(unplayed.join(QStringLiteral(", "))));
        // The arrow keys move down the table, and the curve follows.
        QTest::keyClick(child<QWidget>(window, QStringLiteral("grdSuivi")), Qt::Key_Down);
        // Tom comes after Léa in ELEVESCP.txt and no result line was written for him, so one step
        // down must give the sentence for a pupil without results.
        QCOMPARE(curve->accessibleDescription(), QStringLiteral("Tom n'a encore aucun résultat."));
    }

    void menusAreNamed() {
        TestServices t;
        MainWindow main(*t.services);
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(main.menuBar());
        QVERIFY(bar);
        QStringList names;
        // Held in a std::function because the lambda calls itself: the entries of a menu are found
        // below the item that opens it, and going down from each item reaches nested menus as
        // well.
        std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* iface) {
            for (int i = 0; i < iface->childCount(); ++i) {
                QAccessibleInterface* item = iface->child(i);
                // A separator has no name to say and would fail the check below.
                if (!item || item->role() == QAccessible::Separator) {
                    continue;
                }
                const QString name = item->text(QAccessible::Name);
                // "?" on the bar is said by the name of the menu it opens.
                const QString said = name == QStringLiteral("?") && item->childCount() == 1
                                         ? item->child(0)->text(QAccessible::Name)
                                         : name;
                QVERIFY2(isSpokenName(said),
                         qPrintable(iface->text(QAccessible::Name) + " > " + name));
                names << name;
                walk(item);
            }
        };
        walk(bar);
        // One entry of the bar with a menu, one item inside that menu and one entry without a
        // menu. The menu texts mark a letter with &, as in "&Elèves", and the names must come
        // without it.
        QVERIFY(names.contains(QStringLiteral("Elèves")));
        QVERIFY(names.contains(QStringLiteral("Entrée et choix des noms d'élèves")));
        QVERIFY(names.contains(QStringLiteral("Calculatrice")));
    }
};

COMPTELOT_TEST_MAIN(TestKeyboardAccess)
#include "tst_keyboardaccess.moc"
