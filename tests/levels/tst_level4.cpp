// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/Level4.h"
#include "support/LevelFixture.h"

using comptelot::levels::Level4Window;
using testing::kWhite;
using testing::kYellow;

namespace {

// Checks level 4, an addition shown as two blocks of ten squares, with one box for the count of
// each block. An exercise takes two numbers from the list given to start, the first for the top
// block and the second for the bottom one. The tests fill both boxes, send them together and
// compare boxes, squares, help labels and recordings. Both boxes must be right for the answer to
// be right, but the help judges them one by one. As the check reads text and the help reads
// numbers, an answer can be wrong while the help finds nothing to say.
struct Fixture : testing::LevelFixture<Level4Window> {
    explicit Fixture(bool sound = false) : LevelFixture(4, sound) {}

    // Replaces the contents of both boxes, so it can be used again for a second try without
    // clearing them first.
    void typeBoth(const QString& top, const QString& bottom) {
        retype(top);
        retype(bottom, QStringLiteral("Text2"));
    }
};

} // namespace

class TestLevel4 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void twoBlocksShowTheCounts() {
        Fixture f(true);
        f.start(1, {7, 4});
        QVERIFY(f.shown("lblSigne"));
        QCOMPARE(f.text("lblSigne"), QStringLiteral("+"));
        QCOMPARE(f.text("lblNbInf"), QStringLiteral("Sommes inférieures à 20"));
        for (int i = 0; i < 10; ++i) {
            // Each block fills from its own first square: 7 and 4 colour squares 0 to 6 of the top
            // block and 0 to 3 of the bottom one.
            QCOMPARE(testing::pixel(f.square(i), QPoint(8, 50)), i < 7 ? kYellow : kWhite);
            QCOMPARE(testing::pixel(f.square1(i), QPoint(8, 50)), i < 4 ? kYellow : kWhite);
            QCOMPARE(f.square1(i)->toolTip(), QString());
        }
        // The top block ends at index 9, unlike the grid of twenty squares in the other levels.
        QVERIFY(!f.w->findChild<QWidget*>("Carré(10)"));
        QCOMPARE(f.played(), QStringList{"frmNiveau4/OLE2"});
    }

    void rightAndWrong_data() {
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("bottom");
        QTest::addColumn<bool>("right");
        QTest::newRow("3 and 5") << "3"
                                 << "5" << true;
        // The sum is the same either way round, but each box belongs to its block, so 5 and 3 are
        // wrong for 3 and 5.
        QTest::newRow("swapped") << "5"
                                 << "3" << false;
        // The pupil has to give the two counts; their total, 8, is not accepted in either box.
        QTest::newRow("the total on the left") << "8"
                                               << "" << false;
        QTest::newRow("the total on the right") << ""
                                                << "8" << false;
        QTest::newRow("leading zero") << "03"
                                      << "5" << false;
        QTest::newRow("one wrong box") << "3"
                                       << "6" << false;
        QTest::newRow("both empty") << ""
                                    << "" << false;
    }
    void rightAndWrong() {
        QFETCH(QString, top);
        QFETCH(QString, bottom);
        QFETCH(bool, right);
        Fixture f;
        f.start(1, {3, 5});
        f.typeBoth(top, bottom);
        f.press("cmdValider");
        QCOMPARE(f.shown("Label3"), right);
        QCOMPARE(f.box()->isReadOnly(), right);
        // The boxes lock together. With "3" and "6" the top one is right, yet both stay editable
        // for the second try.
        QCOMPARE(f.box("Text2")->isReadOnly(), right);
        if (right) {
            QCOMPARE(f.text("lblNbPoints"), QStringLiteral("20"));
        }
    }

    // Each box is compared with its own count; an equal one leaves its label empty.
    void helpTexts_data() {
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("bottom");
        QTest::addColumn<QString>("help1");
        QTest::addColumn<QString>("help2");
        const QString topSmaller = "Le nombre de cases coloriées en haut est plus petit !";
        const QString topGreater = "Le nombre de cases coloriées en haut est plus grand !";
        const QString bottomSmaller = "Le nombre de cases coloriées en bas est plus petit !";
        const QString bottomGreater = "Le nombre de cases coloriées en bas est plus grand !";
        QTest::newRow("bottom 7") << "3"
                                  << "7"
                                  << "" << bottomSmaller;
        // 12 is greater than 5 as a number, but "12" sorts before "5" as text; this row would fail
        // if the help compared strings.
        QTest::newRow("bottom 12") << "3"
                                   << "12"
                                   << "" << bottomSmaller;
        QTest::newRow("swapped") << "5"
                                 << "3" << topSmaller << bottomGreater;
        QTest::newRow("both empty") << ""
                                    << "" << topGreater << bottomGreater;
        // As text "03" and "05" are wrong, so help is offered, but as numbers they equal 3 and 5
        // and both labels stay empty.
        QTest::newRow("leading zeros") << "03"
                                       << "05"
                                       << ""
                                       << "";
    }
    void helpTexts() {
        QFETCH(QString, top);
        QFETCH(QString, bottom);
        QFETCH(QString, help1);
        QFETCH(QString, help2);
        Fixture f(true);
        f.start(1, {3, 5});
        f.typeBoth(top, bottom);
        f.press("cmdValider");
        f.press("cmdAide");
        QVERIFY(f.shown("lblAide1"));
        QVERIFY(f.shown("lblAide2")); // an empty one stays as an empty strip
        QCOMPARE(f.text("lblAide1"), help1);
        QCOMPARE(f.text("lblAide2"), help2);
        // The help has one recording here, OLE5, whatever the labels say.
        QCOMPARE(f.played().mid(1), (QStringList{"frmNiveau4/OLE4", "frmNiveau4/OLE5"}));
        QCOMPARE(f.box()->text(), top);
        QCOMPARE(f.box("Text2")->text(), bottom);

        f.typeBoth("3", "5");
        f.press("cmdValider");
        QVERIFY(!f.shown("lblAide1"));
        QVERIFY(!f.shown("lblAide2"));
        // A right answer after help is worth 12 points, against 20 at the first try.
        QCOMPARE(f.text("lblNbPoints"), QStringLiteral("12"));
    }

    // Each block is counted from 1.
    void wrongTwiceShowsBothCounts() {
        Fixture f(true);
        // The first pair, 7 and 4, is for this exercise; 2 and 2 are for the one opened by
        // cmdSuivant.
        f.start(1, {7, 4, 2, 2});
        f.typeBoth("4", "7");
        f.press("cmdValider");
        f.press("cmdAide");
        // The bottom box is now right but 6 is not 7, so this is a second wrong answer and ends
        // the exercise.
        f.typeBoth("6", "4");
        f.press("cmdValider");
        QCOMPARE(f.box()->text(), QStringLiteral("7"));
        QCOMPARE(f.box("Text2")->text(), QStringLiteral("4"));
        QVERIFY(f.box()->isReadOnly() && f.box("Text2")->isReadOnly());
        QCOMPARE(f.played().last(), QStringLiteral("frmNiveau4/OLE7"));
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(f.square(i)->text(), i < 7 ? QString::number(i + 1) : QString());
            // The numbering starts again in the bottom block: its first square shows 1, not 8.
            QCOMPARE(f.square1(i)->text(), i < 4 ? QString::number(i + 1) : QString());
            QCOMPARE(f.square(i)->colour(), i < 7 ? kYellow : kWhite);
        }
        f.press("cmdSuivant");
        QVERIFY(f.shown("lblSigne"));
        QCOMPARE(f.box()->text(), QString());
        QCOMPARE(f.box("Text2")->text(), QString());
        QVERIFY(!f.box()->isReadOnly() && !f.box("Text2")->isReadOnly());
        QCOMPARE(f.square(0)->text(), QString());
        // yellow() without a name counts the top block; the bottom one has to be asked for by its
        // name. Two in each shows that the 7 and 4 of the previous exercise are gone.
        QCOMPARE(f.yellow(), 2);
        QCOMPARE(f.yellow("Carré1"), 2);
    }
};

COMPTELOT_TEST_MAIN(TestLevel4)
#include "tst_level4.moc"
