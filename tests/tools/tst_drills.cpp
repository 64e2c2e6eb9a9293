// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"
#include "state/Services.h"
#include "support/RecordingDialogs.h"
#include "support/TestHelpers.h"
#include "support/TestServices.h"
#include "tools/DrillTurn.h"
#include "ui/Geometry.h"
#include "ui/Look.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using comptelot::MainWindow;
using comptelot::tools::DrillTurn;
using testing::child;

namespace {

// A drill window opened from the main window's menu, with its controls by name.
struct Drill {
    // Declared before main, which uses its services, so that main is destroyed first.
    TestServices t;
    MainWindow main{*t.services};
    // Found by open() and not owned here. The other helpers look their controls up in it, so
    // open() must run first.
    QWidget* w = nullptr;

    void open(const QString& action) {
        main.action(action)->trigger();
        // All the addition tables share one window. A name that is neither a table nor mnuDoubles
        // is taken for the sums to ten.
        const QString name =
            action.startsWith(QLatin1String("mnuTable")) ? QStringLiteral("frmTable")
            : action == QLatin1String("mnuDoubles")      ? QStringLiteral("frmDoubles")
                                                         : QStringLiteral("frmSommes10");
        w = testing::window(name);
        // A failure here leaves only open(), and the test goes on with a null window.
        QVERIFY(w);
    }
    // The name is read as UTF-8 because some labels have an accent, such as lblRésult; the button
    // names are plain ASCII. A missing control gives nullptr.
    QLabel* label(const char* name, int i) const {
        return child<QLabel>(w, ui::indexed(QString::fromUtf8(name), i));
    }
    QLineEdit* box(int i) const {
        return child<QLineEdit>(w, ui::indexed(QStringLiteral("txtRésult"), i));
    }
    QPushButton* button(const char* name) const {
        return child<QPushButton>(w, QString::fromLatin1(name));
    }
    // The rows whose answer box shows.
    QList<int> boxesShown() const {
        QList<int> rows;
        for (int i = 0; i < 10; ++i) {
            // isVisible() is true only when the window is shown too, so a closed window would give
            // an empty list.
            if (box(i)->isVisible()) {
                rows << i;
            }
        }
        return rows;
    }
    // "J", "F" or "-" for each row.
    QString marks() const {
        QString text;
        for (int i = 0; i < 10; ++i) {
            const bool right = label("lblJuste", i)->isVisible();
            const bool wrong = label("lblFaux", i)->isVisible();
            // A row that shows both marks at once gives "?", which no test expects, so the
            // comparison fails.
            text += right && wrong ? QLatin1Char('?')
                    : right        ? QLatin1Char('J')
                    : wrong        ? QLatin1Char('F')
                                   : QLatin1Char('-');
        }
        return text;
    }
    // Enabled buttons, in the order Effacer, Valider, Correction, Fermer: "EVCF".
    QString usable() const {
        QString text;
        const char* names[4] = {"cmdEffacer", "cmdValider", "cmdCorrection", "cmdFermer"};
        for (int k = 0; k < 4; ++k) {
            // A disabled button leaves a dot in its place: "E..F" means that only Effacer and
            // Fermer can be used.
            text += button(names[k])->isEnabled() ? QLatin1Char("EVCF"[k]) : QLatin1Char('.');
        }
        return text;
    }
    bool instruction() const {
        return child<QLabel>(w, QStringLiteral("lblConsigne"))->isVisible();
    }

    // Starts a turn that blanks the given rows, in order.
    void erase(std::initializer_list<int> rows) {
        for (int r : rows) {
            // The fraction lies in the middle of the range for its row, so rounding cannot tip it
            // into the next: row 9 gives 8.5 / 9, and 9 times that is 8.5, whose floor plus 1 is
            // 9.
            t.random->enqueue(TestServices::forDraw(r, 9));
        }
        // The fractions must be queued before this click, which draws them. A disabled button
        // ignores click() and would leave them for a later turn.
        button("cmdEffacer")->click();
    }
    void answer(int row, const QString& text) { testing::type(box(row), text); }
};

class ListRandom final : public comptelot::RandomSource {
public:
    // Takes its own copy of the list, so nothing can be added once it is built; after the last
    // value it gives 0.
    explicit ListRandom(QList<float> values) : values_(std::move(values)) {}
    float next() override { return values_.isEmpty() ? 0.0f : values_.takeFirst(); }

private:
    QList<float> values_;
};

} // namespace

class TestDrills : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void drawsAreDistinctAndNeverRowZero() {
        // Every fraction from 0 up to just under 1, with repeats that must be redrawn.
        QList<float> values;
        for (int k = 0; k < 300; ++k) {
            // Each round adds a fraction from 0.00 to 0.99, then one that draws row 9 and one that
            // draws row 1. These two extremes come back in every round, which forces repeats.
            values << float(k % 100) / 100.0f << 0.99999f << 0.0f;
        }
        ListRandom random(values);
        DrillTurn turn(random);
        for (int k = 0; k < 100; ++k) {
            const QList<int> rows = turn.erase();
            QCOMPARE(rows.size(), 3);
            // A set drops duplicates, so a size of 3 proves that the rows differ.
            QCOMPARE(QSet<int>(rows.begin(), rows.end()).size(), 3);
            for (int r : rows) {
                QVERIFY(r >= 1 && r <= 9);
                QVERIFY(turn.isUsed(r));
            }
        }
        // A source stuck on one value does not hang the turn.
        ListRandom stuck({});
        DrillTurn stuckTurn(stuck);
        QCOMPARE(stuckTurn.erase(), (QList<int>{1, 2, 3}));
    }

    void tableOpensShowingEverything() {
        Drill d;
        d.open(QStringLiteral("mnuTable2"));
        QCOMPARE(d.w->windowTitle(), QStringLiteral("Table d'addition"));
        QCOMPARE(child<QLabel>(d.w, QStringLiteral("lblTable"))->text(), QStringLiteral("2"));
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(d.label("lblProd", i)->text(), QString::number(i + 1));
            QCOMPARE(d.label("lblSigne", i)->text(), QStringLiteral("+"));
            QCOMPARE(d.label("lblMult", i)->text(), QStringLiteral("2"));
            QCOMPARE(d.label("Label1", i)->text(), QStringLiteral("="));
            // Row i adds 2 to i + 1, so its result is i + 3: row 0 shows 1 + 2 = 3.
            QCOMPARE(d.label("lblRésult", i)->text(), QString::number(i + 3));
            QVERIFY(d.label("lblRésult", i)->isVisible());
        }
        QCOMPARE(d.boxesShown(), QList<int>());
        QCOMPARE(d.marks(), QStringLiteral("----------"));
        QVERIFY(!d.instruction());
        QCOMPARE(d.usable(), QStringLiteral("E..F"));
    }

    void aTurnBlanksTheDrawnRows() {
        Drill d;
        d.open(QStringLiteral("mnuTable2"));
        d.erase({9, 9, 1, 5}); // the repeated 9 is drawn again
        // boxesShown() lists rows from top to bottom, not in the order drawn. Four fractions were
        // needed for three rows.
        QCOMPARE(d.boxesShown(), (QList<int>{1, 5, 9}));
        for (int r : {1, 5, 9}) {
            QCOMPARE(d.box(r)->text(), QString());
        }
        QVERIFY(d.instruction());
        // During a turn Effacer is disabled, so a new one cannot start before the answers are
        // validated.
        QCOMPARE(d.usable(), QStringLiteral(".V.F"));
    }

    void answersAreComparedAsText_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QChar>("mark");
        QTest::newRow("right") << "12" << QChar('J');
        // Equal to 12 as a number but not as text, so it is marked wrong.
        QTest::newRow("leading zero") << "012" << QChar('F');
        QTest::newRow("space before") << " 12" << QChar('F');
        QTest::newRow("space after") << "12 " << QChar('F');
        QTest::newRow("letters") << "douze" << QChar('F');
    }
    void answersAreComparedAsText() {
        QFETCH(QString, typed);
        QFETCH(QChar, mark);
        Drill d;
        d.open(QStringLiteral("mnuTable2"));
        d.erase({9, 1, 2});
        d.answer(9, typed); // 10 + 2
        // Rows 1 and 2 are answered correctly, 2 + 2 and 3 + 2, so only row 9 decides the outcome.
        d.answer(1, QStringLiteral("4"));
        d.answer(2, QStringLiteral("5"));
        d.button("cmdValider")->click();
        QCOMPARE(d.box(9)->text(), typed);
        // The nine characters stand for rows 0 to 8, and the mark under test is added for row 9.
        QCOMPARE(d.marks(), QStringLiteral("-JJ------") + mark);
        // With all answers right a new turn can start at once. One wrong answer leaves Correction
        // as the only way on, besides closing.
        QCOMPARE(d.usable(),
                 mark == QLatin1Char('J') ? QStringLiteral("E..F") : QStringLiteral("..CF"));
        QVERIFY(!d.instruction());
        QCOMPARE(d.boxesShown(), (QList<int>{1, 2, 9}));
        QVERIFY(d.t.dialogs->messages.isEmpty());
    }

    void anEmptyBoxRefusesAndKeepsTheTurn() {
        Drill d;
        d.open(QStringLiteral("mnuTable3"));
        d.erase({4, 7, 2});
        d.answer(4, QStringLiteral("8"));
        d.answer(2, QStringLiteral("6"));
        d.button("cmdValider")->click();
        QCOMPARE(d.t.dialogs->messages.size(), 1);
        const auto& shown = d.t.dialogs->messages[0];
        QCOMPARE(shown.text, QStringLiteral("Tu n'as pas complété toutes les cases !"));
        QCOMPARE(shown.title, QStringLiteral("Erreur"));
        QCOMPARE(shown.icon, ui::Icon::Critical);
        // No row is marked, not even the two that are right (5 + 3 = 8 and 3 + 3 = 6).
        QCOMPARE(d.marks(), QStringLiteral("----------"));
        QVERIFY(!d.instruction());
        // Unlike during a normal turn, Effacer can be used again after the refusal, and Valider
        // stays enabled so that the turn can be completed.
        QCOMPARE(d.usable(), QStringLiteral("EV.F"));
        QCOMPARE(d.boxesShown(), (QList<int>{2, 4, 7}));

        // Completing the box and validating again marks the turn.
        d.answer(7, QStringLiteral("11"));
        d.button("cmdValider")->click();
        QCOMPARE(d.marks(), QStringLiteral("--J-J--J--"));
        QCOMPARE(d.usable(), QStringLiteral("E..F"));
    }

    void correctionShowsTheResults() {
        Drill d;
        d.open(QStringLiteral("mnuTable2"));
        d.erase({3, 6, 8});
        d.answer(3, QStringLiteral("6"));
        // Row 6 asks for 7 + 2 = 9, so 0 is the one wrong answer; 4 + 2 = 6 and 9 + 2 = 11 are
        // right.
        d.answer(6, QStringLiteral("0"));
        d.answer(8, QStringLiteral("11"));
        d.button("cmdValider")->click();
        QCOMPARE(d.marks(), QStringLiteral("---J--F-J-"));
        QCOMPARE(d.usable(), QStringLiteral("..CF"));

        d.button("cmdCorrection")->click();
        // The boxes give way to the result labels and the marks go, so the table is whole again
        // and a new turn can start.
        QCOMPARE(d.boxesShown(), QList<int>());
        QCOMPARE(d.marks(), QStringLiteral("----------"));
        QVERIFY(d.label("lblRésult", 6)->isVisible());
        QCOMPARE(d.usable(), QStringLiteral("E..F"));

        // The next turn empties its boxes.
        d.erase({6, 1, 2});
        QCOMPARE(d.box(6)->text(), QString());
    }

    // Enter presses the focused button; in a box, cmdValider (the default button).
    // The first box in reading order takes the focus after Effacer.
    void enterValidatesAndEscapeCloses() {
        Drill d;
        d.open(QStringLiteral("mnuTable2"));
        d.button("cmdEffacer")->setFocus();
        // Queued by hand rather than with erase(), which would click the button; here the Enter
        // key must start the turn.
        for (int r : {3, 1, 2}) {
            d.t.random->enqueue(TestServices::forDraw(r, 9));
        }
        QTest::keyClick(d.button("cmdEffacer"), Qt::Key_Return);
        // No message shows that this Enter did not validate as well: the boxes are empty, so
        // validating would have opened one.
        QVERIFY(d.t.dialogs->messages.isEmpty());
        // Row 3 was drawn first, yet the focus goes to row 1. focusWidget() is asked of the window
        // because hasFocus() would also need the window to be active.
        QCOMPARE(d.w->focusWidget(), d.box(1));
        d.answer(1, QStringLiteral("4"));
        QTest::keyClick(d.box(1), Qt::Key_Return);
        QCOMPARE(d.t.dialogs->messages.size(), 1); // cmdValider ran: two boxes are empty
        d.answer(2, QStringLiteral("5"));
        d.answer(3, QStringLiteral("6"));
        QTest::keyClick(d.box(3), Qt::Key_Return);
        QCOMPARE(d.marks(), QStringLiteral("-JJJ------"));

        QTest::keyClick(d.w, Qt::Key_Escape);
        // Lets pending events and deferred deletes run before the window is looked for.
        testing::settle();
        QVERIFY(!d.main.windows().isOpen(QStringLiteral("frmTable")));
    }

    void anotherTableRelabelsInPlace() {
        Drill d;
        d.open(QStringLiteral("mnuTable2"));
        d.erase({2, 9, 5});
        d.answer(2, QStringLiteral("5"));
        // 10 + 2 is 12, so this is the wrong answer that leaves an F on row 9.
        d.answer(9, QStringLiteral("13"));
        d.answer(5, QStringLiteral("8"));
        d.button("cmdValider")->click();
        QCOMPARE(d.marks(), QStringLiteral("--J--J---F"));

        QWidget* before = d.w;
        d.open(QStringLiteral("mnuTable7"));
        // The same widget must come back: choosing another table relabels the open window and does
        // not create a second one.
        QCOMPARE(d.w, before);
        QCOMPARE(child<QLabel>(d.w, QStringLiteral("lblTable"))->text(), QStringLiteral("7"));
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(d.label("lblProd", i)->text(), QString::number(i + 1));
            QCOMPARE(d.label("lblMult", i)->text(), QStringLiteral("7"));
            // Row i now adds 7 to i + 1.
            QCOMPARE(d.label("lblRésult", i)->text(), QString::number(i + 8));
        }
        QCOMPARE(d.boxesShown(), (QList<int>{2, 5, 9}));
        QCOMPARE(d.box(9)->text(), QStringLiteral("13"));
        // The marks are not worked out again for the new table: row 2 keeps its J for 5, given for
        // 3 + 2, although the row now reads 3 + 7.
        QCOMPARE(d.marks(), QStringLiteral("--J--J---F"));
        QCOMPARE(d.usable(), QStringLiteral("..CF"));
    }

    void doublesTable() {
        Drill d;
        d.open(QStringLiteral("mnuDoubles"));
        QCOMPARE(d.w->windowTitle(), QStringLiteral("Doubles"));
        QCOMPARE(child<QLabel>(d.w, QStringLiteral("lblTitre"))->text(), QStringLiteral("Doubles"));
        // The shared row labels are there, but this window has no label for a table number.
        QVERIFY(!child<QLabel>(d.w, QStringLiteral("lblTable")));
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(d.label("lblProd", i)->text(), QString::number(i + 1));
            QCOMPARE(d.label("lblMult", i)->text(), QString::number(i + 1));
            QCOMPARE(d.label("lblRésult", i)->text(), QString::number(2 * (i + 1)));
        }
        QCOMPARE(d.usable(), QStringLiteral("E..F"));
        QCOMPARE(d.button("cmdEffacer")->text(), QStringLiteral("&Effacer 3 résultats"));

        d.erase({4, 1, 8});
        // Typed but not validated, so the check after reopening shows that an unfinished turn is
        // kept as well.
        d.answer(4, QStringLiteral("10"));
        d.open(QStringLiteral("mnuDoubles")); // brought forward, state kept
        QCOMPARE(d.boxesShown(), (QList<int>{1, 4, 8}));
        QCOMPARE(d.box(4)->text(), QStringLiteral("10"));
    }

    void sumsToTenAskForTheMissingNumber() {
        Drill d;
        d.open(QStringLiteral("mnuSommes10"));
        QCOMPARE(d.w->windowTitle(), QStringLiteral("Sommes égales à 10"));
        QCOMPARE(d.button("cmdEffacer")->text(), QStringLiteral("&Effacer 3 cases vertes"));
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(d.label("lblProd", i)->text(), QString::number(i + 1));
            // The missing number completes i + 1 to ten: row 0 shows 9 for 1 + 9, row 9 shows 0
            // for 10 + 0.
            QCOMPARE(d.label("lblRésult", i)->text(), QString::number(9 - i));
            QCOMPARE(d.label("lblMult", i)->text(), QStringLiteral("10"));
        }
        d.erase({9, 3, 6});
        d.button("cmdValider")->click(); // all empty
        // Three empty boxes give one message, not one for each box.
        QCOMPARE(d.t.dialogs->messages.size(), 1);
        d.answer(9, QStringLiteral("0"));
        d.answer(3, QStringLiteral("6"));
        // Row 6 holds 7 and needs 3, so 4 is wrong. Row 3 needs 6 and row 9 needs 0, and both are
        // right.
        d.answer(6, QStringLiteral("4"));
        d.button("cmdValider")->click();
        QCOMPARE(d.marks(), QStringLiteral("---J--F--J"));
        d.open(QStringLiteral("mnuSommes10"));
        QCOMPARE(d.marks(), QStringLiteral("---J--F--J"));
    }

    void rowPlaces_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("place");
        const QString table = QStringLiteral("mnuTable4");
        const QString sums = QStringLiteral("mnuSommes10");
        QTest::newRow("table first addend row 0")
            << table << "lblProd(0)" << ui::twRect(1320, 1395, 495, 495);
        QTest::newRow("table plus row 6")
            << table << "lblSigne(6)" << ui::twRect(7080, 2160, 495, 405);
        // Rows 0 to 4 stand in the left half, 720 apart from a top of 1395: row 4 is at 1395 + 4 x
        // 720 = 4275.
        QTest::newRow("table second addend row 4")
            << table << "lblMult(4)" << ui::twRect(2520, 4275, 495, 495);
        QTest::newRow("table equals row 9")
            << table << "Label1(9)" << ui::twRect(8400, 4335, 495, 375);
        // Rows 5 to 9 start again at the top of the right half, so row 7 is level with row 2: 1395
        // + 2 x 720 = 2835.
        QTest::newRow("table result row 7")
            << table << "lblRésult(7)" << ui::twRect(9120, 2835, 735, 495);
        // The box takes the left, top and width of the result label it replaces, but is taller.
        QTest::newRow("table box row 7")
            << table << "txtRésult(7)" << ui::twRect(9120, 2835, 735, 615);
        QTest::newRow("table right mark row 3")
            << table << "lblJuste(3)" << ui::twRect(4800, 3675, 855, 375);
        QTest::newRow("table wrong mark row 8")
            << table << "lblFaux(8)" << ui::twRect(9960, 3675, 735, 375);
        QTest::newRow("table instruction")
            << table << "lblConsigne" << ui::twRect(4800, 1800, 1575, 2655);
        QTest::newRow("table erase") << table << "cmdEffacer" << ui::twRect(1320, 5400, 2415, 495);
        QTest::newRow("table close") << table << "cmdFermer" << ui::twRect(4800, 6360, 1575, 615);
        // In this window the hidden number stands where the table has its second addend, at 2520,
        // and the sum stands where the table has its result.
        QTest::newRow("sums missing number row 2")
            << sums << "lblRésult(2)" << ui::twRect(2520, 2835, 495, 495);
        // The box starts 60 above the labels of its row, at 1335 against 1395.
        QTest::newRow("sums box row 5")
            << sums << "txtRésult(5)" << ui::twRect(7680, 1335, 495, 615);
        QTest::newRow("sums sum row 5") << sums << "lblMult(5)" << ui::twRect(9120, 1395, 495, 495);
        QTest::newRow("sums erase") << sums << "cmdEffacer" << ui::twRect(1080, 5400, 2655, 495);
        QTest::newRow("sums title") << sums << "lblTitre" << ui::twRect(3480, 360, 4215, 615);
    }
    void rowPlaces() {
        QFETCH(QString, action);
        QFETCH(QString, control);
        QFETCH(QRect, place);
        Drill d;
        d.open(action);
        QWidget* widget = child<QWidget>(d.w, control);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), place);
    }

    void colours() {
        Drill d;
        d.open(QStringLiteral("mnuTable2"));
        QCOMPARE(testing::pixel(d.w, QPoint(5, 5)), QColor(0xFF, 0xFF, 0xC0));
        // A point near the corner reads the background rather than the text, which the centre
        // could hit.
        QCOMPARE(testing::pixel(d.label("lblRésult", 0), QPoint(4, 4)), QColor(0xC0, 0xFF, 0xC0));
        QCOMPARE(testing::pixel(d.label("lblMult", 0), QPoint(4, 4)), QColor(0xFF, 0xFF, 0x80));
        QCOMPARE(testing::pixel(d.label("lblProd", 0), QPoint(4, 4)), QColor(Qt::white));
        // A turn is needed first because the answer boxes are hidden when the window opens.
        d.erase({1, 2, 3});
        // The box has the same green as the result label it stands in for.
        QCOMPARE(testing::pixel(d.box(1), QPoint(6, 6)), QColor(0xC0, 0xFF, 0xC0));
        QCOMPARE(ui::foreground(d.box(1)), QColor(0x00, 0x00, 0xC0));
        QCOMPARE(d.box(1)->toolTip(), QStringLiteral("Clique ici, puis tape le nombre manquant."));
    }
};

COMPTELOT_TEST_MAIN(TestDrills)
#include "tst_drills.moc"
