// SPDX-License-Identifier: GPL-3.0-or-later
// What level 2 adds to the series every level runs (tst_levels.cpp): the number
// shown, the grid the pupil colours, its help texts and the blue answer.
#include "levels/Level2.h"
#include "support/LevelFixture.h"

using comptelot::levels::Level2Window;

namespace {

using testing::kBlue;
using testing::kWhite;
using testing::kYellow;

// Level 2 driven through its controls.
struct Fixture : testing::LevelFixture<Level2Window> {
    // Sound is off by default; tests that compare recordings pass true.
    explicit Fixture(bool sound = false) : LevelFixture(2, sound) {}

    // Colours count squares from the end of the grid: any squares count.
    void colourCount(int count) {
        QList<int> indices;
        for (int i = 0; i < count; ++i) {
            // A count of 3 gives squares 19, 18 and 17. The count must not exceed 20, or the index
            // goes below 0.
            indices << 19 - i;
        }
        colour(indices);
    }
};

} // namespace

// Squares are toggles here, so tests choose their clicks with care: an even number of clicks on a
// square leaves it as it was. The answer is judged on how many squares are yellow, not on which
// ones.
class TestLevel2 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startShowsTheNumberAndAWhiteGrid() {
        Fixture f(true);
        f.start(3, {7});
        QCOMPARE(f.text("lbl1"), QStringLiteral("7"));
        for (int i = 0; i < 20; ++i) {
            QVERIFY(f.square(i)->isVisible());
            QCOMPARE(f.square(i)->colour(), kWhite);
            QCOMPARE(f.square(i)->toolTip(),
                     QStringLiteral("Clique sur cette case pour changer sa couleur."));
        }
        // The whole list is compared, so this also proves that nothing but the start recording has
        // been played.
        QCOMPARE(*f.t.sounds, QStringList{"frmNiveau2/OLE2"});
    }

    void clickTogglesColour() {
        Fixture f;
        f.start(1, {3});
        f.colour({4});
        QCOMPARE(testing::pixel(f.square(4)), kYellow);
        f.colour({4});
        QCOMPARE(testing::pixel(f.square(4)), kWhite);
        // Square 4 is clicked twice and returns to white, while 9 is clicked once, which leaves
        // one yellow square.
        f.colour({4, 4, 9});
        QCOMPARE(f.yellow(), 1);
    }

    void anyNSquaresAnywhereAreRight_data() {
        QTest::addColumn<QList<int>>("squares");
        QTest::newRow("first row") << QList<int>{0, 1, 2, 3, 4};
        QTest::newRow("scattered") << QList<int>{19, 0, 7, 13, 11};
        // Square 2 is clicked three times and ends yellow; with 5, 6, 7 and 8 that makes the five
        // squares asked for.
        QTest::newRow("with a change of mind") << QList<int>{2, 2, 5, 6, 7, 8, 2};
    }
    void anyNSquaresAnywhereAreRight() {
        QFETCH(QList<int>, squares);
        Fixture f(true);
        f.start(1, {5});
        f.colour(squares);
        f.press("cmdValider");
        QVERIFY(f.shown("Label3"));
        // A right answer at the first try is worth 20 points.
        QCOMPARE(f.text("lblNbPoints"), QStringLiteral("20"));
        QCOMPARE(f.t.sounds->last(), QStringLiteral("frmNiveau2/OLE1"));
        // Square 10 is in none of the rows, so a click that still worked would raise the count to
        // 6.
        f.colour({10}); // disabled squares ignore clicks
        QCOMPARE(f.yellow(), 5);
    }

    // The help compares the count of the check with the number; the pupil's
    // colouring stays for the second try.
    void wrongThenHelp_data() {
        QTest::addColumn<int>("coloured");
        QTest::addColumn<QString>("help");
        QTest::addColumn<QString>("recording");
        QTest::newRow("empty grid") << 0 << "Tu n'as pas colorié assez de cases !"
                                    << "OLE6";
        QTest::newRow("too few") << 3 << "Tu n'as pas colorié assez de cases !"
                                 << "OLE6";
        QTest::newRow("too many") << 9 << "Tu as colorié trop de cases !"
                                  << "OLE5";
    }
    void wrongThenHelp() {
        QFETCH(int, coloured);
        QFETCH(QString, help);
        QFETCH(QString, recording);
        Fixture f(true);
        f.start(3, {6});
        // The colouring starts from the end of the grid, so the help has to depend on the count
        // and not on the first squares.
        f.colourCount(coloured);
        f.press("cmdValider");
        f.press("cmdAide");
        QCOMPARE(f.text("lblAide"), help);
        QCOMPARE(f.t.sounds->last(), "frmNiveau2/" + recording);
        // The grid must come through both the check and the help unchanged, because the pupil
        // corrects this colouring instead of starting again.
        QCOMPARE(f.yellow(), coloured);
    }

    void wrongTwiceShowsTheBlueAnswer() {
        Fixture f(true);
        f.start(2, {7});
        f.colour({19, 18});
        f.press("cmdValider");
        f.press("cmdAide");
        // These eight squares add to 18 and 19, still yellow from the first try, so the second
        // answer is 10 for 7 and wrong again. All of them lie outside squares 0 to 6, which lets
        // the loop below show that the blue answer replaces the pupil's colouring.
        f.colour({10, 11, 12, 13, 14, 15, 16, 17});
        f.press("cmdValider");
        QCOMPARE(
            f.text("Label4"),
            QStringLiteral("Tu t'es encore trompé ! Regarde la bonne réponse. (Cases bleues)"));
        // mid(1) drops the start recording. What remains is the first wrong answer, the help for
        // too few squares (2 for 7), and the second wrong answer.
        QCOMPARE(f.t.sounds->mid(1),
                 (QStringList{"frmNiveau2/OLE4", "frmNiveau2/OLE6", "frmNiveau2/OLE7"}));
        for (int i = 0; i < 20; ++i) {
            const QPoint corner(8, 50); // below the caption, inside the frame
            if (i < 7) {
                QCOMPARE(testing::pixel(f.square(i), corner), kBlue);
                QCOMPARE(f.square(i)->text(), QString::number(i + 1));
            } else {
                QCOMPARE(testing::pixel(f.square(i), corner), kWhite);
                QCOMPARE(f.square(i)->text(), QString());
            }
        }

        // start was given one number only, so the value for the second exercise is queued here,
        // before cmdSuivant makes the draw. It is chosen so that lbl1 shows 2.
        f.t.queueRandom({TestServices::forDraw(2, 14)});
        f.press("cmdSuivant");
        QCOMPARE(f.text("lbl1"), QStringLiteral("2"));
        // The blue answer leaves numbers and colours behind; the next exercise must clear both and
        // let the squares be clicked again.
        for (int i = 0; i < 20; ++i) {
            QVERIFY(f.square(i)->isEnabled());
            QCOMPARE(f.square(i)->colour(), kWhite);
            QCOMPARE(f.square(i)->text(), QString());
        }
        QCOMPARE(f.t.sounds->last(), QStringLiteral("frmNiveau2/OLE2"));
    }

    // A draw goes from 1 to one less than the chosen range: 0.0f must not give 0, and a value just
    // below 1 must give 4 for the range 5 and 19 for the range 20, not the range itself.
    void drawsStayInTheRange_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<float>("u");
        QTest::addColumn<QString>("shown");
        QTest::newRow("5, lowest") << 0 << 0.0f << "1";
        QTest::newRow("5, highest") << 0 << 0.9999f << "4";
        QTest::newRow("20, highest") << 3 << 0.99999994f << "19";
    }
    void drawsStayInTheRange() {
        QFETCH(int, k);
        QFETCH(float, u);
        QFETCH(QString, shown);
        Fixture f;
        f.t.queueRandom({u});
        f.open();
        // k selects the range label: 0 is the range 5 and 3 is the range 20. It is clicked before
        // CmdCommencer so that the first draw already uses it.
        f.clickLabel(ui::indexed(QStringLiteral("NbTot"), k));
        f.press("CmdCommencer");
        QCOMPARE(f.text("lbl1"), shown);
    }
};

COMPTELOT_TEST_MAIN(TestLevel2)
#include "tst_level2.moc"
