// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"
#include "data/TextFiles.h"
#include "support/TestHelpers.h"
#include "support/TestServices.h"
#include "tools/GridWindow.h"
#include "ui/Geometry.h"
#include "ui/Look.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <memory>

using comptelot::MainWindow;
using testing::child;

namespace {

// The tests write this file in the test folder, and the grid takes the numbers to highlight from
// it.
const QString kNombres = QStringLiteral("Nombres.txt");
// These are compared with rendered pixels for exact equality, so a slightly different shade in the
// window fails.
const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kGreen(0x00, 0xFF, 0x00);

// k counts from 0 while the cell shows k + 1: cell 4 holds the number 5.
QLabel* cell(QWidget* grid, int k) {
    return child<QLabel>(grid, ui::indexed(QStringLiteral("lblNombre"), k));
}

// The colour of a grid cell inside its border, away from its digits.
QColor cellColour(QWidget* grid, int k) {
    return testing::pixel(cell(grid, k), QPoint(4, 4));
}

void click(QWidget* window, const QString& name) {
    auto* button = child<QPushButton>(window, name);
    // In a helper, a failed QVERIFY2 returns from the helper only. It keeps a null button from
    // being used, but the calling test runs on, already marked as failed.
    QVERIFY2(button, qPrintable(name));
    // Qt ignores click() on a disabled button, so a key that should have been enabled shows up as
    // a wrong display further on.
    button->click();
}

QString display(QWidget* calc) {
    return child<QLabel>(calc, QStringLiteral("lbl1"))->text();
}

} // namespace

// Windows opened from the menu are found by object name, so renaming one breaks its lookup here
// even if it looks the same.
class TestToolWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void gridShowsOneToHundred() {
        TestServices t;
        MainWindow main(*t.services);
        main.action(QStringLiteral("mnuTableau"))->trigger();
        QWidget* grid = testing::window(QStringLiteral("frmTableau"));
        QVERIFY(grid);
        QCOMPARE(grid->windowTitle(), QStringLiteral("Tableau des nombres de 1 à 100"));
        QCOMPARE(child<QLabel>(grid, QStringLiteral("lblTitre"))->text(),
                 QStringLiteral("Nombres de 1 à 100"));
        for (int k = 0; k < 100; ++k) {
            QCOMPARE(cell(grid, k)->text(), QString::number(k + 1));
            // Ten cells to a row, 600 units apart. Cell 37 is in column 7 of row 3: left 480 +
            // 4200 = 4680, top 1080 + 1800 = 2880. At 615 wide, neighbours overlap by 15 units.
            // The last cell, with the three digits of 100, is wider.
            QCOMPARE(
                cell(grid, k)->geometry(),
                ui::twRect(480 + 600 * (k % 10), 1080 + 600 * (k / 10), k == 99 ? 735 : 615, 615));
            // k % 10 == 9 picks the last column, which holds the multiples of ten: k = 9 shows 10.
            QCOMPARE(cellColour(grid, k), (k % 10 == 9) ? kRed : kYellow);
        }
        auto* fermer = child<QPushButton>(grid, QStringLiteral("cmdFermer"));
        QCOMPARE(fermer->text(), QStringLiteral("Fermer"));
        fermer->click();
        testing::settle();
        QVERIFY(!main.windows().isOpen(QStringLiteral("frmTableau")));
    }

    void gridCommandDeletesItsFile() {
        TestServices t;
        MainWindow main(*t.services);
        // The file must exist before the command runs, otherwise the check that it is gone would
        // prove nothing.
        QVERIFY(comptelot::data::writeLines(t.folder, kNombres, {"5", "6", "7", "8", "9", "10"}));
        main.action(QStringLiteral("mnuTableau"))->trigger();
        QVERIFY(!t.folder.exists(kNombres));
        QWidget* grid = testing::window(QStringLiteral("frmTableau"));
        // Cell 4 shows 5, which the file listed, so yellow means that its numbers did not reach
        // the grid.
        QCOMPARE(cellColour(grid, 4), kYellow); // never green from the menu

        // Again while the grid is open: the file goes, the grid stays as it was.
        QVERIFY(comptelot::data::writeLines(t.folder, kNombres, {"1"}));
        main.action(QStringLiteral("mnuTableau"))->trigger();
        QVERIFY(!t.folder.exists(kNombres));
        // The same pointer means that the open window was kept and no second grid took its place.
        QCOMPARE(testing::window(QStringLiteral("frmTableau")), grid);
    }

    // Each row pairs the raw bytes of the file with the numbers, not the cell indexes, that should
    // turn green.
    void gridHighlightsTheFileNumbers_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QList<int>>("green");
        QTest::newRow("six numbers") << QByteArray("5\r\n17\r\n42\r\n60\r\n99\r\n100\r\n")
                                     << QList<int>{5, 17, 42, 60, 99, 100};
        // The seventh line is a valid number, so only the six-line limit can keep 7 from turning
        // green.
        QTest::newRow("only six lines read")
            << QByteArray("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n") << QList<int>{1, 2, 3, 4, 5, 6};
        // The last line counts even without a line ending.
        QTest::newRow("short file") << QByteArray("33") << QList<int>{33};
        QTest::newRow("empty file") << QByteArray() << QList<int>{};
        // Six lines in all, so the limit hides none of them. Spaces around 12 are accepted; 0 and
        // 101 fall outside 1 to 100, and 7x is refused whole instead of being read as 7.
        QTest::newRow("malformed lines skipped")
            << QByteArray("abc\r\n\r\n 12 \r\n0\r\n101\r\n7x\r\n") << QList<int>{12};
        // The content starts with a zero byte, so the length is given explicitly; without it
        // QByteArray would stop there and hold nothing. The other lines are a negative, a decimal
        // and a number too big for an int.
        QTest::newRow("binary") << QByteArray("\x00\xff\x80\r\n-5\r\n2.5\r\n99999999999999999999",
                                              34)
                                << QList<int>{};
    }
    void gridHighlightsTheFileNumbers() {
        QFETCH(QByteArray, content);
        QFETCH(QList<int>, green);
        TestServices t;
        QVERIFY(comptelot::data::writeBytes(t.folder, kNombres, content));
        // Built directly on the folder, because the menu command deletes the file and its grid
        // would show no green. The pointer destroys the window before the next row runs.
        auto grid = std::make_unique<comptelot::tools::GridWindow>(t.folder);
        grid->show();
        for (int k = 0; k < 100; ++k) {
            const int n = k + 1;
            // Green wins over red: 60 and 100 in the first row are multiples of ten and must still
            // be green.
            const QColor expected = green.contains(n) ? kGreen : n % 10 == 0 ? kRed : kYellow;
            QCOMPARE(cellColour(grid.get(), k), expected);
        }
    }

    void namesChart() {
        TestServices t;
        MainWindow main(*t.services);
        main.action(QStringLiteral("mnuNombres"))->trigger();
        QWidget* chart = testing::window(QStringLiteral("frmNombres"));
        QVERIFY(chart);
        QCOMPARE(chart->windowTitle(),
                 QStringLiteral("Correspondance Nombre en chiffres - Nombres en lettres"));
        QCOMPARE(child<QLabel>(chart, QStringLiteral("lblTitre"))->text(),
                 QStringLiteral("Nombres en chiffres - Nombres en lettres"));

        // The two lists run in step, 26 entries each: index 22 is "50" in one and "cinquante" in
        // the other. An entry added to one alone would shift every pair after it.
        const QStringList digits = {"1",  "2",  "3",  "4",  "5",  "6",  "7",   "8",   "9",
                                    "10", "11", "12", "13", "14", "15", "16",  "17",  "18",
                                    "19", "20", "30", "40", "50", "60", "100", "1000"};
        const QStringList words = {
            "un",       "deux",      "trois",    "quatre",   "cinq",     "six",    "sept",
            "huit",     "neuf",      "dix",      "onze",     "douze",    "treize", "quatorze",
            "quinze",   "seize",     "dix-sept", "dix-huit", "dix-neuf", "vingt",  "trente",
            "quarante", "cinquante", "soixante", "cent",     "mille"};
        // Left edges of the three columns, 3960 units apart.
        const int lefts[3] = {240, 4200, 8160};
        // The chart fills downwards, ten to a column, where the number grid fills across. Entry 22
        // is in column 2, row 2: left 8160, top 1080 + 1200 = 2280. The third column holds only
        // six.
        for (int k = 0; k < 26; ++k) {
            auto* ch = child<QLabel>(chart, ui::indexed(QStringLiteral("lblCh"), k));
            auto* egal = child<QLabel>(chart, ui::indexed(QStringLiteral("lblEgal"), k));
            auto* let = child<QLabel>(chart, ui::indexed(QStringLiteral("lblLet"), k));
            QCOMPARE(ch->text(), digits[k]);
            QCOMPARE(egal->text(), QStringLiteral("="));
            QCOMPARE(let->text(), words[k]);
            const int top = 1080 + 600 * (k % 10);
            QCOMPARE(ch->geometry(), ui::twRect(lefts[k / 10], top, 975, 495));
            QCOMPARE(egal->geometry(), ui::twRect(lefts[k / 10] + 1080, top, 735, 495));
            QCOMPARE(let->geometry(), ui::twRect(lefts[k / 10] + 1920, top, 1575, 495));
            // "cinquante", at index 22, is set slightly smaller than the other words.
            QCOMPARE(let->font().pointSizeF(), k == 22 ? 18.0 : 18.75);
        }
        // The lookup gives null for a name that does not exist, so this shows that the chart stops
        // at index 25.
        QVERIFY(!child<QLabel>(chart, QStringLiteral("lblCh(26)")));
        // The runs of spaces belong to the text, and the comparison is exact.
        QCOMPARE(child<QLabel>(chart, QStringLiteral("Label1"))->text(),
                 QStringLiteral("Tous les nombres de 21 à 99 prennent un trait d'union, sauf si on "
                                "met un. On écrit quatre-vingts, quatre-vingt-deux,   cent,      "
                                "cent vingt-quatre,           trois cents,   trois cent neuf."));

        // The red lines between the columns, five pixels wide.
        for (const auto& [name, x] : {std::pair{"Line1", 3960}, std::pair{"Line2", 7920}}) {
            QWidget* line = child<QWidget>(chart, QString::fromLatin1(name));
            QVERIFY(line);
            QCOMPARE(line->width(), 5);
            // With a width of 5 the centre is the third pixel, so the line straddles its position.
            // 3960 lies in the gap between the end of the first column, 240 + 1920 + 1575 = 3735,
            // and the start of the second, 4200.
            QCOMPARE(line->geometry().center().x(), ui::px(x));
            QCOMPARE(line->y(), ui::px(1080));
            // QRect::bottom() is the last row inside the rectangle, y + height - 1, so the line
            // includes the pixel row at 6960.
            QCOMPARE(line->geometry().bottom(), ui::px(6960));
            // Sampled from the chart rather than from the line widget, so a line hidden behind
            // something else would fail.
            QCOMPARE(testing::pixel(chart, QPoint(ui::px(x), ui::px(4000))), kRed);
        }
        QCOMPARE(testing::pixel(chart, QPoint(3, 3)), QColor(0xFF, 0xFF, 0x80));

        click(chart, QStringLiteral("cmdFermer"));
        testing::settle();
        QVERIFY(!main.windows().isOpen(QStringLiteral("frmNombres")));
    }

    void calculatorWindow() {
        TestServices t;
        // Held by pointer so that the main window can be destroyed halfway through, to play the
        // end of a run.
        auto main = std::make_unique<MainWindow>(*t.services);
        main->action(QStringLiteral("mnuCalc"))->trigger();
        QWidget* calc = testing::window(QStringLiteral("frmCalc"));
        QVERIFY(calc);
        QCOMPARE(calc->windowTitle(), QStringLiteral("Calculatrice"));
        QCOMPARE(display(calc), QStringLiteral("0"));
        // Before the first key, the operators and "=" are disabled.
        for (const char* name : {"cmdEgal", "cmdPlus", "cmdMoins", "cmdMult"}) {
            QVERIFY2(!child<QPushButton>(calc, QString::fromLatin1(name))->isEnabled(), name);
        }
        click(calc, QStringLiteral("cmdC"));
        // C enables "=" but leaves "+" disabled. The sum below works only if typing a digit
        // enables "+".
        QVERIFY(!child<QPushButton>(calc, QStringLiteral("cmdPlus"))->isEnabled());
        QVERIFY(child<QPushButton>(calc, QStringLiteral("cmdEgal"))->isEnabled());

        click(calc, QStringLiteral("cmdNb(3)"));
        click(calc, QStringLiteral("cmdPlus"));
        click(calc, QStringLiteral("cmdNb(4)"));
        click(calc, QStringLiteral("cmdEgal"));
        QCOMPARE(display(calc), QStringLiteral("7"));
        click(calc, QStringLiteral("cmdNb(2)"));
        // A digit typed after a result is appended to it: 7 becomes 72, not a new number 2.
        QCOMPARE(display(calc), QStringLiteral("72"));

        // The pending "+" outlives the window.
        click(calc, QStringLiteral("cmdFermer"));
        testing::settle();
        QVERIFY(!main->windows().isOpen(QStringLiteral("frmCalc")));
        main->action(QStringLiteral("mnuCalc"))->trigger();
        // The closed window's pointer must not be used again, so calc is looked up anew after each
        // reopening.
        calc = testing::window(QStringLiteral("frmCalc"));
        QCOMPARE(display(calc), QStringLiteral("0"));
        click(calc, QStringLiteral("cmdNb(7)"));
        click(calc, QStringLiteral("cmdEgal"));
        // 7 is what 0 + 7 gives. With no operator pending, the same two keys show 0, as the end of
        // this test checks.
        QCOMPARE(display(calc), QStringLiteral("7"));

        // "-" left pending, then the close box.
        click(calc, QStringLiteral("cmdNb(5)"));
        click(calc, QStringLiteral("cmdMoins"));
        // Goes through the window's own close instead of the Fermer button; both ways must keep
        // the pending operator.
        calc->close();
        testing::settle();
        QVERIFY(!main->windows().isOpen(QStringLiteral("frmCalc")));
        main->action(QStringLiteral("mnuCalc"))->trigger();
        calc = testing::window(QStringLiteral("frmCalc"));
        click(calc, QStringLiteral("cmdNb(7)"));
        click(calc, QStringLiteral("cmdEgal"));
        // Taking 7 from either 0 or 5 is negative, so this shows that "-" survived, not which left
        // operand was used.
        QCOMPARE(display(calc), QStringLiteral("impossible  "));

        // A new run starts with no pending operator.
        main.reset();
        testing::settle();
        // Uses the same services as the first main window, so an operator kept in them would show
        // up here.
        MainWindow next(*t.services);
        next.action(QStringLiteral("mnuCalc"))->trigger();
        calc = testing::window(QStringLiteral("frmCalc"));
        click(calc, QStringLiteral("cmdNb(7)"));
        click(calc, QStringLiteral("cmdEgal"));
        // Same keys as after the first reopening, but with nothing pending the result is 0 instead
        // of 7.
        QCOMPARE(display(calc), QStringLiteral("0"));
    }

    void calculatorLooks() {
        TestServices t;
        MainWindow main(*t.services);
        main.action(QStringLiteral("mnuCalc"))->trigger();
        QWidget* calc = testing::window(QStringLiteral("frmCalc"));
        QCOMPARE(child<QWidget>(calc, QStringLiteral("lbl1"))->geometry(),
                 ui::twRect(323, 225, 3015, 645));
        // Positions are in the layout units that twRect takes, while the frame is checked in
        // pixels.
        struct Key {
            const char* name;
            const char* text;
            int left, top;
            QColor frame;
        };
        const QColor magenta(0xFF, 0x00, 0xFF), yellow(0xFF, 0xFF, 0x00), blue(0x00, 0x00, 0xFF);
        // A sample of the digits, with both clearing keys, the operators and "=". Columns are 840
        // units apart and rows 720, so "3" in the third column and third row is at 240 + 1680 =
        // 1920 and 1080 + 1440 = 2520.
        const Key keys[] = {
            {"cmdNb(7)", "7", 240, 1080, magenta}, {"cmdNb(9)", "9", 1920, 1080, magenta},
            {"cmdNb(4)", "4", 240, 1800, magenta}, {"cmdNb(3)", "3", 1920, 2520, magenta},
            {"cmdNb(0)", "0", 240, 3240, magenta}, {"cmdCE", "CE", 1080, 3240, yellow},
            {"cmdC", "C", 1920, 3240, yellow},     {"cmdPlus", "+", 2760, 1080, blue},
            {"cmdMoins", "-", 2760, 1800, blue},   {"cmdMult", "X", 2760, 2520, blue},
            {"cmdEgal", "=", 2760, 3240, kRed},
        };
        for (const Key& key : keys) {
            auto* button = child<QPushButton>(calc, QString::fromLatin1(key.name));
            QVERIFY2(button, key.name);
            QCOMPARE(button->text(), QString::fromLatin1(key.text));
            QCOMPARE(button->geometry(), ui::twRect(key.left, key.top, 615, 495));
            // Every key has the same pale green face; only the frame colour tells the groups
            // apart.
            QCOMPARE(ui::background(button), QColor(0x80, 0xFF, 0x80));
            // The frame around the key, seven pixels wide, just outside it.
            const QPoint corner = button->geometry().topLeft();
            // Walks out diagonally from the key's corner: 1 and 7 pixels out are the inner and
            // outer edge of the frame, and 8 is already the window's green. A frame one pixel too
            // thin or too thick fails one of the three.
            QCOMPARE(testing::pixel(calc, corner - QPoint(1, 1)), key.frame);
            QCOMPARE(testing::pixel(calc, corner - QPoint(7, 7)), key.frame);
            QCOMPARE(testing::pixel(calc, corner - QPoint(8, 8)), QColor(0x00, 0xFF, 0x00));
        }
        auto* fermer = child<QPushButton>(calc, QStringLiteral("cmdFermer"));
        QCOMPARE(fermer->geometry(), ui::twRect(968, 3960, 1725, 495));
        // Fermer has a black frame, sampled at one point three pixels out, so its exact width is
        // not checked.
        QCOMPARE(testing::pixel(calc, fermer->geometry().topLeft() - QPoint(3, 3)),
                 QColor(Qt::black));
        QCOMPARE(fermer->toolTip(), QStringLiteral("Clique ici pour quitter la calculatrice."));
        QCOMPARE(child<QPushButton>(calc, QStringLiteral("cmdMoins"))->toolTip(),
                 QStringLiteral("Clique ici pour calculer une différence."));
    }
};

COMPTELOT_TEST_MAIN(TestToolWindows)
#include "tst_toolwindows.moc"
