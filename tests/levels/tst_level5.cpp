// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/Level5.h"
#include "support/LevelFixture.h"

using comptelot::levels::Level5Window;
using testing::kBlue;
using testing::kWhite;
using testing::kYellow;

namespace {

// Plays exercises of a level where two drawn numbers are coloured in two blocks of squares, and
// checks the screen, the recordings and the score. The squares of the top block go by the default
// name and those of the bottom block by Carré1, so the helpers are called once per block. An
// answer is coloured before cmdValider; a first wrong one leads to cmdAide, and a second check
// then ends the exercise. Numbers have to be queued before the exercise that draws them starts.
struct Fixture : testing::LevelFixture<Level5Window> {
    explicit Fixture(bool sound = false) : LevelFixture(5, sound) {}

    // Colours top squares in the top block and bottom squares in the bottom one.
    void colourBlocks(int top, int bottom) {
        // Both blocks are emptied first because helpTexts colours twice on the same squares: going
        // from 4 and 1 to 3 and 2 would otherwise start from leftovers.
        uncolour();
        uncolour(QStringLiteral("Carré1"));
        colourFirst(top);
        colourFirst(bottom, QStringLiteral("Carré1"));
    }
};

} // namespace

class TestLevel5 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theAdditionIsShown() {
        Fixture f(true);
        f.open();
        QCOMPARE(f.text("lbl1"), QString());
        QCOMPARE(f.text("lbl2"), QString());
        QVERIFY(!f.shown("lblSigne"));
        f.clickLabel("NbTot(1)");
        // Queued before Commencer, which draws the numbers. The order counts: the first value
        // becomes lbl1 (6), the second lbl2 (3).
        f.t.queueRandom({TestServices::forDraw(6, 9), TestServices::forDraw(3, 9)});
        f.press("CmdCommencer");
        QCOMPARE(f.text("lbl1"), QStringLiteral("6"));
        QCOMPARE(f.text("lblSigne"), QStringLiteral("+"));
        QCOMPARE(f.text("lbl2"), QStringLiteral("3"));
        QCOMPARE(f.text("lblNbInf"), QStringLiteral("Sommes inférieures à 20"));
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(f.square(i)->colour(), kWhite);
            QCOMPARE(f.square1(i)->colour(), kWhite);
            QCOMPARE(f.square1(i)->toolTip(),
                     QStringLiteral("Clique sur cette case pour changer sa couleur."));
        }
        // A click toggles a square: three clicks take square 9 from white to yellow, to white and
        // to yellow again, so it counts once.
        f.colour({9, 9, 9});
        f.colour({0}, "Carré1");
        QCOMPARE(testing::pixel(f.square(9)), kYellow);
        QCOMPARE(testing::pixel(f.square1(0)), kYellow);
        QCOMPARE(f.yellow(), 1);
        QCOMPARE(f.yellow("Carré1"), 1);
    }

    // Each number in its block, swapped, or the whole sum in one block.
    void fourArrangements_data() {
        // k picks the range, 0 for the limit 10 and 1 for 20; a and b are the numbers drawn, top
        // and bottom the squares coloured.
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("bottom");
        QTest::addColumn<bool>("right");
        QTest::newRow("2+3: 2 and 3") << 0 << 2 << 3 << 2 << 3 << true;
        QTest::newRow("2+3: 3 and 2") << 0 << 2 << 3 << 3 << 2 << true;
        QTest::newRow("2+3: 5 and 0") << 0 << 2 << 3 << 5 << 0 << true;
        QTest::newRow("2+3: 0 and 5") << 0 << 2 << 3 << 0 << 5 << true;
        // The total is right, 4 + 1 = 5, but a split other than 2 and 3 or 5 and 0, in either
        // order, is refused.
        QTest::newRow("2+3: 4 and 1") << 0 << 2 << 3 << 4 << 1 << false;
        QTest::newRow("2+3: 1 and 4") << 0 << 2 << 3 << 1 << 4 << false;
        QTest::newRow("2+3: nothing") << 0 << 2 << 3 << 0 << 0 << false;
        QTest::newRow("6+7: 6 and 7") << 1 << 6 << 7 << 6 << 7 << true;
        QTest::newRow("6+7: 7 and 6") << 1 << 6 << 7 << 7 << 6 << true;
        // 13 does not fit in one block of ten squares, so 6 + 7 has two right arrangements instead
        // of four; 10 and 3 reaches 13 and is still wrong.
        QTest::newRow("6+7: 10 and 3") << 1 << 6 << 7 << 10 << 3 << false;
        QTest::newRow("6+7: 3 and 10") << 1 << 6 << 7 << 3 << 10 << false;
        QTest::newRow("4+4: 8 and 0") << 0 << 4 << 4 << 8 << 0 << true;
    }
    void fourArrangements() {
        QFETCH(int, k);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, top);
        QFETCH(int, bottom);
        QFETCH(bool, right);
        Fixture f;
        f.start(k, {a, b});
        f.colourBlocks(top, bottom);
        f.press("cmdValider");
        QCOMPARE(f.shown("Label3"), right);
        QCOMPARE(f.shown("lblFaux"), !right);
        QVERIFY(!f.square(0)->isEnabled() && !f.square1(0)->isEnabled());
        // Square 9 is already yellow in the row with 10 on top and white in the others, so a click
        // that got through would change the count either way.
        f.colour({9});
        QCOMPARE(f.yellow(), top); // disabled squares ignore clicks
    }

    // The help compares each block with its own number only, never with the
    // swapped or one-block arrangements.
    void helpTexts_data() {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("bottom");
        QTest::addColumn<QString>("help1");
        QTest::addColumn<QString>("help2");
        const QString topMany = "Tu as colorié trop de cases en haut !";
        const QString topFew = "Tu n'as pas colorié assez de cases en haut !";
        const QString bottomMany = "Tu as colorié trop de cases en bas !";
        const QString bottomFew = "Tu n'as pas colorié assez de cases en bas !";
        // Against 2 + 3, 4 is over 2 at the top and 1 is under 3 at the bottom: the blocks are
        // judged apart, so opposite messages can stand together.
        QTest::newRow("4 and 1") << 4 << 1 << topMany << bottomFew;
        QTest::newRow("2 and 4") << 2 << 4 << "" << bottomMany;
        QTest::newRow("1 and 3") << 1 << 3 << topFew << "";
        QTest::newRow("nothing") << 0 << 0 << topFew << bottomFew;
        QTest::newRow("5 and 5") << 5 << 5 << topMany << bottomMany;
    }
    void helpTexts() {
        QFETCH(int, top);
        QFETCH(int, bottom);
        QFETCH(QString, help1);
        QFETCH(QString, help2);
        Fixture f(true);
        f.start(0, {2, 3});
        f.colourBlocks(top, bottom);
        f.press("cmdValider");
        f.press("cmdAide");
        QVERIFY(f.shown("lblAide1") && f.shown("lblAide2"));
        QCOMPARE(f.text("lblAide1"), help1);
        QCOMPARE(f.text("lblAide2"), help2);
        // One recording per step: OLE2 at the start, OLE4 at the wrong check, OLE5 with the help,
        // whichever messages are shown.
        QCOMPARE(f.played(),
                 (QStringList{"frmNiveau5/OLE2", "frmNiveau5/OLE4", "frmNiveau5/OLE5"}));
        QCOMPARE(f.yellow(), top); // the colouring stays, and can be corrected
        QCOMPARE(f.yellow("Carré1"), bottom);
        QVERIFY(f.square(0)->isEnabled() && f.square1(0)->isEnabled());
        // The swapped arrangement is accepted on the second try too, and earns the 12 points of an
        // answer found after help.
        f.colourBlocks(3, 2);
        f.press("cmdValider");
        QCOMPARE(f.text("lblNbPoints"), QStringLiteral("12"));
    }

    // Both blocks counted from 1 in blue, the pupil's colouring gone; OLE6 is the
    // second-wrong recording of this level.
    void wrongTwiceShowsTheBlueAnswer() {
        Fixture f(true);
        // Numbers for two exercises: 4 + 2 for the one failed here, 5 + 5 for the one Suivant
        // opens.
        f.start(1, {4, 2, 5, 5});
        f.colourBlocks(1, 9);
        f.press("cmdValider");
        f.press("cmdAide");
        // Clicking squares 7 and 8 again whitens them: nine yellow squares at the bottom become
        // seven, still wrong for 4 + 2.
        f.colour({7, 8}, "Carré1");
        f.press("cmdValider");
        QVERIFY(f.shown("Label4"));
        QCOMPARE(
            f.text("Label4"),
            QStringLiteral("Tu t'es encore trompé ! Regarde la bonne réponse. (Cases bleues)"));
        QCOMPARE(f.text("lbl1"), QStringLiteral("4"));
        QCOMPARE(f.text("lbl2"), QStringLiteral("2"));
        QCOMPARE(f.played().last(), QStringLiteral("frmNiveau5/OLE6"));
        QVERIFY(!f.played().contains(QStringLiteral("frmNiveau5/OLE7")));
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(testing::pixel(f.square(i), QPoint(8, 50)), i < 4 ? kBlue : kWhite);
            QCOMPARE(testing::pixel(f.square1(i), QPoint(8, 50)), i < 2 ? kBlue : kWhite);
            // Captions count from 1 while squares are indexed from 0: square 3 reads 4, the last
            // of the top number.
            QCOMPARE(f.square(i)->text(), i < 4 ? QString::number(i + 1) : QString());
            QCOMPARE(f.square1(i)->text(), i < 2 ? QString::number(i + 1) : QString());
        }
        f.press("cmdSuivant");
        QCOMPARE(f.text("lbl1"), QStringLiteral("5"));
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(f.square(i)->colour(), kWhite);
            QCOMPARE(f.square1(i)->text(), QString());
            QVERIFY(f.square1(i)->isEnabled());
        }
        QCOMPARE(f.played().last(), QStringLiteral("frmNiveau5/OLE6")); // no OLE2 at Suivant
    }
};

// The class is declared in a .cpp file, so its moc output has to be included after it; without it
// the meta-object would be missing at link time.
COMPTELOT_TEST_MAIN(TestLevel5)
#include "tst_level5.moc"
