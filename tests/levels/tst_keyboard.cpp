// SPDX-License-Identifier: GPL-3.0-or-later
// Every level played with the keyboard alone, and what assistive technology reads
// and is told: each key goes to whatever holds the focus, as a pupil's keyboard (or
// a switch that sends Tab and Space) sends it.
#include "levels/LevelWindow.h"
#include "support/LevelFixture.h"
#include "ui/Announce.h"
#include "ui/FocusOutline.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>

using testing::colouring;
using testing::kBlue;
using testing::kGreen;
using testing::kWhite;
using testing::kYellow;
using testing::LevelFixture;

namespace {

QString focusName() {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

// One key to the control that holds the focus.
bool key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* w = QApplication::focusWidget();
    if (!w) {
        return false;
    }
    QTest::keyClick(w, k, modifiers);
    return true;
}

bool typeKeys(const QString& text) {
    QWidget* w = QApplication::focusWidget();
    if (!w) {
        return false;
    }
    QTest::keyClicks(w, text);
    return true;
}

// Tab until the control of that name has the focus (at most once round the window).
bool tabTo(const QString& name) {
    for (int i = 0; i < 30 && focusName() != name; ++i) {
        key(Qt::Key_Tab);
    }
    return focusName() == name;
}

// The controls Tab visits from the focus, once round.
QStringList tabStops() {
    QStringList names{focusName()};
    for (int i = 0; i < 30; ++i) {
        key(Qt::Key_Tab);
        if (focusName() == names.first()) {
            break;
        }
        names << focusName();
    }
    return names;
}

QAccessibleInterface* accessible(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w);
}

// A pupil with a keyboard in front of a level window.
struct KeyboardPupil {
    LevelFixture<>& f;
    int level;
    Qt::Key press = Qt::Key_Space; // what presses a button: Space or Enter

    // Colours count squares of the block that has the focus, from its first one.
    bool colour(int count) {
        if (!key(Qt::Key_Home)) {
            return false;
        }
        for (int i = 0; i < count; ++i) {
            key(Qt::Key_Space);
            key(Qt::Key_Right);
        }
        return true;
    }

    // The answer, right or wrong (nothing coloured, nothing typed), from where the
    // focus is when an answer is asked for; then Valider.
    bool answer(bool right) {
        const comptelot::levels::Exercise& e = f.w->exercise();
        const QList<int> answers = testing::rightAnswers(e);
        if (focusName().startsWith(QStringLiteral("Carré1("))) {
            key(Qt::Key_Tab, Qt::ShiftModifier); // back to the top block
        }
        for (int i = 0; i < answers.size(); ++i) {
            if (i > 0) {
                key(Qt::Key_Tab);
            }
            if (e.colouring()) {
                colour(right ? answers[i] : 0);
            } else {
                typeKeys(right ? QString::number(answers[i]) : QString());
            }
        }
        if (press == Qt::Key_Return && !colouring(level)) {
            return key(Qt::Key_Return); // Enter in the box answers
        }
        return tabTo(QStringLiteral("cmdValider")) && key(press);
    }
};

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A whole series, one row per level and key that presses the buttons (Space, or
    // Enter, which also answers from a box): choose a range, start, answer right,
    // wrong then right after help, wrong twice, right, right; Suivant between them;
    // close.
    void keyboardOnlySeries_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<Qt::Key>("press");
        QTest::addColumn<QString>("answerAt"); // where the focus is when an answer is asked
        QTest::addColumn<QByteArray>("record");
        // The line each level's results file gets, with the date the test services fix:
        // its range text and the limit of its second range label, in Windows-1252.
        for (const comptelot::LevelInfo& row : comptelot::kLevels) {
            const int level = row.number;
            const QString line = QStringLiteral("   %1         72         05/03/2007         %2 %3")
                                     .arg(level)
                                     .arg(row.rangeText)
                                     .arg(row.ranges[1].limit);
            for (const auto& [press, name] :
                 {std::pair{Qt::Key_Space, "Space"}, std::pair{Qt::Key_Return, "Enter"}}) {
                QTest::addRow("level %d, %s", level, name)
                    << level << press << (colouring(level) ? "Carré(0)" : "Text1")
                    << (line.toLatin1() + "\r\n\r\n");
            }
        }
    }
    void keyboardOnlySeries() {
        QFETCH(int, level);
        QFETCH(Qt::Key, press);
        QFETCH(QString, answerAt);
        QFETCH(QByteArray, record);
        LevelFixture<> f(level);
        f.queue(1, {3, 2, 4, 1, 2, 3, 1, 4, 2, 2});
        f.open();
        QApplication::setActiveWindow(f.w);
        KeyboardPupil pupil{f, level, press};

        QCOMPARE(focusName(), QStringLiteral("NbTot(0)"));
        QVERIFY(key(Qt::Key_Right));
        QCOMPARE(focusName(), QStringLiteral("NbTot(1)"));
        QCOMPARE(f.get<ui::SquareLabel>("NbTot(1)")->colour(), kWhite); // moving chooses nothing
        QVERIFY(key(Qt::Key_Return));
        QCOMPARE(f.get<ui::SquareLabel>("NbTot(1)")->colour(), kGreen);
        QVERIFY(key(Qt::Key_Tab));
        QCOMPARE(focusName(), QStringLiteral("CmdCommencer"));
        QVERIFY(key(press));
        QVERIFY(f.w->engine().started());

        const QString pattern = QStringLiteral("RHWRR");
        for (int i = 0; i < pattern.size(); ++i) {
            QCOMPARE(focusName(), answerAt);
            const QChar how = pattern[i];
            QVERIFY(pupil.answer(how == QLatin1Char('R')));
            if (how != QLatin1Char('R')) {
                QCOMPARE(focusName(), QStringLiteral("cmdAide"));
                QVERIFY(f.shown("lblFaux"));
                QVERIFY(key(press));
                QVERIFY(f.shown(level <= 3 ? "lblAide" : "lblAide1"));
                // Back where the answer is given: the first box, or the square that
                // last had the focus (on level 5, the bottom block's, left for Valider).
                QCOMPARE(focusName(), level == 5 ? QStringLiteral("Carré1(0)") : answerAt);
                QVERIFY(pupil.answer(how == QLatin1Char('H')));
            }
            QVERIFY(f.w->engine().exerciseOver());
            if (i < 4) {
                QCOMPARE(focusName(), QStringLiteral("cmdSuivant"));
                QVERIFY(key(press));
            }
        }
        QCOMPARE(f.text("lblNbPoints"), QStringLiteral("72"));
        QCOMPARE(f.resultsFile(), record);
        QCOMPARE(focusName(), QStringLiteral("cmdFermer"));
        QVERIFY(key(press));
        testing::settle();
        QVERIFY(!testing::window(comptelot::levels::LevelWindow::windowName(level)));
    }

    // The arrow keys in a block of squares: reading order across rows, one row up
    // and down, Home and End; Space colours as a click does, and the group is one
    // Tab stop that remembers its square.
    void arrowsInABlock() {
        LevelFixture<> f(2);
        f.start(3, {7});
        QApplication::setActiveWindow(f.w);
        QCOMPARE(focusName(), QStringLiteral("Carré(0)"));
        const QList<QPair<Qt::Key, QString>> moves{
            {Qt::Key_Right, "Carré(1)"},  {Qt::Key_Down, "Carré(6)"}, {Qt::Key_End, "Carré(19)"},
            {Qt::Key_Right, "Carré(19)"}, {Qt::Key_Up, "Carré(14)"},  {Qt::Key_Home, "Carré(0)"},
            {Qt::Key_Left, "Carré(0)"},   {Qt::Key_Down, "Carré(5)"}, {Qt::Key_Left, "Carré(4)"},
            {Qt::Key_Right, "Carré(5)"},
        };
        for (const auto& [k, to] : moves) {
            QVERIFY(key(k));
            QCOMPARE(focusName(), to);
        }
        QVERIFY(key(Qt::Key_Space));
        QCOMPARE(f.square(5)->colour(), kYellow);
        QVERIFY(key(Qt::Key_Enter, Qt::KeypadModifier));
        QCOMPARE(f.square(5)->colour(), kWhite);
        QVERIFY(key(Qt::Key_Tab));
        QCOMPARE(focusName(), QStringLiteral("cmdValider"));
        QVERIFY(key(Qt::Key_Tab, Qt::ShiftModifier));
        QCOMPARE(focusName(), QStringLiteral("Carré(5)"));
        // A click colours without taking the focus.
        f.colour({12});
        QCOMPARE(f.square(12)->colour(), kYellow);
        QCOMPARE(focusName(), QStringLiteral("Carré(5)"));
    }

    // Each exercise starts every block at its first square: on level 5, Tab from the
    // top block lands on the bottom block's first square, wherever the last exercise
    // left it.
    void blocksStartAgainAtEachExercise() {
        LevelFixture<> f(5);
        f.start(0, {1, 1, 1, 1});
        QApplication::setActiveWindow(f.w);
        QVERIFY(tabTo("Carré1(0)"));
        QVERIFY(key(Qt::Key_End));
        QCOMPARE(focusName(), QStringLiteral("Carré1(9)"));
        f.exercise('R');
        QVERIFY(tabTo("cmdSuivant") && key(Qt::Key_Return));
        QCOMPARE(focusName(), QStringLiteral("Carré(0)"));
        QVERIFY(key(Qt::Key_Tab));
        QCOMPARE(focusName(), QStringLiteral("Carré1(0)"));
    }

    // The squares to count (levels 3 and 4) are one Tab stop after the boxes, read
    // with the arrow keys: assistive technology sees the square under the reader as a
    // focused check box with its state and colour, Space changes nothing, and each
    // exercise starts again at the first square.
    void squaresToCountAreRead() {
        LevelFixture<> f(3);
        f.start(0, {2, 3});
        QApplication::setActiveWindow(f.w);
        QCOMPARE(focusName(), QStringLiteral("Text1"));
        QVERIFY(key(Qt::Key_Tab));
        QCOMPARE(focusName(), QStringLiteral("ui::SquareReader(Carré)"));
        QWidget* reader = QApplication::focusWidget();
        const auto read = [&](int i) {
            QAccessibleInterface* square = accessible(f.square(i));
            return reader->geometry() == f.square(i)->geometry() && square->state().focused;
        };
        QVERIFY(read(0));
        QVERIFY(key(Qt::Key_Right));
        QVERIFY(read(1) && !read(0));
        QAccessibleInterface* second = accessible(f.square(1));
        QCOMPARE(second->text(QAccessible::Name), QStringLiteral("Case 2"));
        QVERIFY(second->state().checked);
        QCOMPARE(second->text(QAccessible::Description), QStringLiteral("jaune"));
        QVERIFY(key(Qt::Key_Down));
        QVERIFY(read(6));
        QCOMPARE(accessible(f.square(6))->text(QAccessible::Description), QString());
        QVERIFY(!accessible(f.square(6))->state().checked);
        QVERIFY(key(Qt::Key_Space));
        QCOMPARE(f.square(6)->colour(), kWhite);
        QVERIFY(key(Qt::Key_End));
        QVERIFY(read(19));
        QVERIFY(key(Qt::Key_Tab, Qt::ShiftModifier));
        QCOMPARE(focusName(), QStringLiteral("Text1"));
        QVERIFY(!accessible(f.square(19))->state().focused);
        // Right, then the next exercise: the reader is back on the first square.
        QVERIFY(typeKeys(QStringLiteral("2")) && key(Qt::Key_Return));
        QVERIFY(f.w->engine().exerciseOver());
        QVERIFY(key(Qt::Key_Return)); // Suivant
        QCOMPARE(focusName(), QStringLiteral("Text1"));
        QVERIFY(key(Qt::Key_Tab));
        QVERIFY(read(0));
    }

    // The stops Tab visits in each state, each with a French name for assistive
    // technology.
    void focusChain_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("answering");
        QTest::addColumn<QStringList>("waitingForHelp");
        QTest::addColumn<QStringList>("finished");
        for (int level = 1; level <= comptelot::levelCount; ++level) {
            // One stop per block the pupil colours (its first square), or per box; the
            // squares to count are read after the boxes, one reader per block.
            const auto exercise =
                comptelot::levels::Exercise::make(comptelot::levelInfo(level).exercise);
            const auto kind = exercise->kind();
            const bool counted = kind == comptelot::ExerciseKind::CountSquares ||
                                 kind == comptelot::ExerciseKind::CountTwoBlocks;
            QStringList inputs;
            for (int b = 0; exercise->colouring() && b < exercise->blocks().size(); ++b) {
                inputs << ui::indexed(testing::blockName(b), 0);
            }
            for (int i = 0; i < exercise->boxes().size(); ++i) {
                inputs << testing::boxName(i);
            }
            for (int b = 0; counted && b < exercise->blocks().size(); ++b) {
                inputs << QStringLiteral("ui::SquareReader(%1)").arg(testing::blockName(b));
            }
            const QStringList boxes = colouring(level) ? QStringList{} : inputs;
            QTest::addRow("level %d", level)
                << level << inputs + QStringList{"cmdValider"} << QStringList{"cmdAide"} + boxes
                << QStringList{"cmdFermer"} + boxes;
        }
    }
    void focusChain() {
        QFETCH(int, level);
        QFETCH(QStringList, answering);
        QFETCH(QStringList, waitingForHelp);
        QFETCH(QStringList, finished);
        LevelFixture<> f(level);
        f.queue(0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
        f.open();
        QApplication::setActiveWindow(f.w);
        const auto stopsNamed = [&] {
            const QStringList stops = tabStops();
            for (const QString& name : stops) {
                QAccessibleInterface* iface = accessible(f.get(name));
                if (!iface || iface->text(QAccessible::Name).trimmed().isEmpty()) {
                    qWarning("%s has no accessible name", qPrintable(name));
                    return QStringList();
                }
            }
            return stops;
        };
        QCOMPARE(stopsNamed(), QStringList{"NbTot(0)"});
        key(Qt::Key_Space);
        QCOMPARE(stopsNamed(), (QStringList{"NbTot(0)", "CmdCommencer"}));
        QVERIFY(tabTo("CmdCommencer") && key(Qt::Key_Space));
        QCOMPARE(stopsNamed(), answering);
        QVERIFY(tabTo("cmdValider") && key(Qt::Key_Space));
        QCOMPARE(stopsNamed(), waitingForHelp);
        // Wrong twice to the end, with Aide and Suivant in between.
        using State = comptelot::levels::SeriesEngine::State;
        for (int step = 0; step < 30 && !f.w->engine().finished(); ++step) {
            const State state = f.w->engine().state();
            const char* next = state == State::ExerciseFinished ? "cmdSuivant"
                               : state == State::WaitingForHelp ? "cmdAide"
                                                                : "cmdValider";
            QVERIFY2(tabTo(next) && key(Qt::Key_Space), next);
        }
        QVERIFY(f.w->engine().finished());
        QCOMPARE(stopsNamed(), finished);
    }

    // Squares and range labels as assistive technology reads them.
    void squaresAndRangeLabelsForAssistiveTechnology() {
        LevelFixture<> f(5);
        f.queue(1, {3, 2});
        f.open();
        QAccessibleInterface* range = accessible(f.get("NbTot(1)"));
        QCOMPARE(range->role(), QAccessible::RadioButton);
        QCOMPARE(range->text(QAccessible::Name), QStringLiteral("Sommes inférieures à 20"));
        QCOMPARE(accessible(f.get("NbTot(0)"))->text(QAccessible::Name),
                 QStringLiteral("Sommes inférieures à 10"));
        QVERIFY(!range->state().checked);
        QAccessibleActionInterface* choose = range->actionInterface();
        QVERIFY(choose &&
                choose->actionNames().contains(QAccessibleActionInterface::pressAction()));
        choose->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(range->state().checked);
        QVERIFY(f.enabled("CmdCommencer"));
        f.press("CmdCommencer");

        QAccessibleInterface* top = accessible(f.square(0));
        QAccessibleInterface* bottom = accessible(f.square1(9));
        QCOMPARE(top->role(), QAccessible::CheckBox);
        QCOMPARE(top->text(QAccessible::Name), QStringLiteral("Case 1 du haut"));
        QCOMPARE(bottom->text(QAccessible::Name), QStringLiteral("Case 10 du bas"));
        QVERIFY(!top->state().checked);
        QVERIFY(top->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::toggleAction()));
        top->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(f.square(0)->colour(), kYellow);
        QVERIFY(top->state().checked);
        QCOMPARE(top->text(QAccessible::Value), QStringLiteral("jaune"));
        top->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(!top->state().checked);
        QCOMPARE(top->text(QAccessible::Value), QString());

        // Wrong twice: the right answer in blue, and squares that cannot be pressed.
        f.exercise('W');
        QVERIFY(top->state().checked);
        QCOMPARE(top->text(QAccessible::Value), QStringLiteral("bleue"));
        QVERIFY(top->state().disabled);
        QVERIFY(!top->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
    }

    // The squares that only show something are check boxes without action: the
    // yellow ones are checked.
    void displayOnlySquares() {
        LevelFixture<> f(3);
        f.start(1, {4});
        QAccessibleInterface* square = accessible(f.square(3));
        QCOMPARE(square->role(), QAccessible::CheckBox);
        QCOMPARE(square->text(QAccessible::Name), QStringLiteral("Case 4"));
        QVERIFY(square->state().checked);
        QCOMPARE(square->text(QAccessible::Value), QStringLiteral("jaune"));
        QVERIFY(!accessible(f.square(4))->state().checked);
        QVERIFY(!square->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        QCOMPARE(accessible(f.box())->text(QAccessible::Name),
                 QStringLiteral("Ecrire le nombre de cases"));
        QCOMPARE(f.square(3)->focusPolicy(), Qt::NoFocus);
    }

    // What appears is told to assistive technology, step after step, in one text each
    // time: the question (the heading where squares are counted), "Juste", the next
    // question, "Faux", the help with the question again, the second-wrong message,
    // and with the score at the end.
    void announcements_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("level 2") << 2
                                 << QStringList{"3",
                                                "Juste",
                                                "1",
                                                "Faux",
                                                "Tu n'as pas colorié assez de cases ! 1",
                                                "Tu t'es encore trompé ! Regarde la bonne "
                                                "réponse. (Cases bleues)",
                                                "Tu t'es encore trompé ! Regarde la bonne "
                                                "réponse. (Cases bleues). Score sur 100 : 20"};
        QTest::newRow("level 3")
            << 3
            << QStringList{
                   "Ecrire le nombre de cases",
                   "Juste",
                   "Ecrire le nombre de cases",
                   "Faux",
                   "Le nombre de cases coloriées est plus grand ! Ecrire le nombre de cases",
                   "Tu t'es encore trompé ! Regarde la bonne réponse ci-dessus.",
                   "Tu t'es encore trompé ! Regarde la bonne réponse ci-dessus. "
                   "Score sur 100 : 20"};
        QTest::newRow("level 6")
            << 6
            << QStringList{"3 + 2",
                           "Juste",
                           "1 + 2",
                           "Faux",
                           "Le résultat est plus grand ! 1 + 2",
                           "Tu t'es encore trompé ! Regarde la bonne réponse ci-dessus.",
                           "Tu t'es encore trompé ! Regarde la bonne réponse ci-dessus. "
                           "Score sur 100 : 20"};
    }
    void announcements() {
        QFETCH(int, level);
        QFETCH(QStringList, told);
        LevelFixture<> f(level);
        QStringList heard;
        // What the window's notice says after each step, as a screen reader hears it.
        const auto hear = [&] { heard << ui::lastAnnounced(); };
        f.start(0, level >= 4 ? QList<int>{3, 2, 1, 2} : QList<int>{3, 1});
        hear();
        f.exercise('R');
        hear();
        f.press("cmdSuivant");
        hear();
        f.giveAnswer(false);
        f.press("cmdValider");
        hear();
        f.press("cmdAide");
        hear();
        f.press("cmdValider");
        hear();
        for (int i = 2; i < 5; ++i) {
            f.t.queueRandom({0.0f, 0.0f});
            f.press("cmdSuivant");
            f.exercise('W');
        }
        hear();
        QCOMPARE(heard, told);
    }

    // The focus outline: drawn once the keyboard is used, on white, yellow, blue and
    // green, gone at a mouse press. With COMPTELOT_SCREENSHOTS set, the pictures are
    // kept.
    void focusOutline() {
        LevelFixture<> f(2);
        f.queue(1, {7});
        f.open();
        QApplication::setActiveWindow(f.w);
        QTest::mouseClick(f.get("lblTitre"), Qt::LeftButton); // as a mouse user begins
        const auto ring = [&](const QString& name, const QString& picture) {
            QWidget* w = f.get(name);
            const QImage image = f.grab(picture);
            const QPoint at = w->mapTo(f.w, QPoint(3, w->height() / 2));
            return QPair<QColor, QColor>(image.pixelColor(at), image.pixelColor(at + QPoint(2, 0)));
        };
        const QPair<QColor, QColor> drawn(Qt::black, Qt::white);
        // No key yet: the screen is as a mouse user sees it.
        QCOMPARE(ring("NbTot(0)", "outline-none").first, kWhite);
        key(Qt::Key_Right);
        key(Qt::Key_Space);
        QVERIFY(ui::keyboardInUse());
        QCOMPARE(ring("NbTot(1)", "outline-green"), drawn);
        key(Qt::Key_Tab);
        QCOMPARE(ring("CmdCommencer", "outline-button"), drawn);
        key(Qt::Key_Space);
        QCOMPARE(focusName(), QStringLiteral("Carré(0)"));
        QCOMPARE(ring("Carré(0)", "outline-white"), drawn);
        key(Qt::Key_Space);
        QCOMPARE(ring("Carré(0)", "outline-yellow"), drawn);
        key(Qt::Key_Right);
        f.square(1)->setColour(kBlue); // the blue of a right answer, on a square that has the focus
        QCOMPARE(ring("Carré(1)", "outline-blue"), drawn);
        // A mouse press hides it; the colours under it are as they were.
        QTest::mouseClick(f.get("lblTitre"), Qt::LeftButton);
        QVERIFY(!ui::keyboardInUse());
        QCOMPARE(ring("Carré(1)", "outline-after-click").first, kBlue);
        QCOMPARE(ring("Carré(0)", "outline-after-click").first, kYellow);
    }
};

COMPTELOT_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
