// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/Level3.h"
#include "support/LevelFixture.h"

using comptelot::levels::Level3Window;
using testing::kWhite;
using testing::kYellow;

namespace {

// Checks level 3, where yellow squares ask the question and the pupil types how many there are.
// The tests set the counts, type into the box, press the level's buttons and compare the box,
// squares, labels and recordings. Two readings of the typed text matter: the check compares it as
// text with the numeral, while the help treats it as a number. After a first wrong answer cmdAide
// must be pressed before another can be sent; a right or a second wrong answer ends the exercise,
// and cmdSuivant opens the next.
struct Fixture : testing::LevelFixture<Level3Window> {
    explicit Fixture(bool sound = false) : LevelFixture(3, sound) {}
};

} // namespace

class TestLevel3 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The first N squares are yellow, row by row from the top left; the squares
    // are display only.
    void theYellowSquaresAreTheQuestion() {
        Fixture f(true);
        f.start(3, {7, 2});
        QCOMPARE(f.played(), QStringList{"frmNiveau3/OLE2"});
        for (int i = 0; i < 20; ++i) {
            QVERIFY(f.square(i)->isVisible());
            QCOMPARE(testing::pixel(f.square(i), QPoint(8, 50)), i < 7 ? kYellow : kWhite);
            QCOMPARE(f.square(i)->toolTip(), QString());
        }
        // Square 10 is white when the count is 7, so a click that worked would show as a change of
        // colour.
        QTest::mouseClick(f.square(10), Qt::LeftButton);
        QCOMPARE(f.square(10)->colour(), kWhite);
        f.exercise('R');
        f.press("cmdSuivant");
        // Both checks are needed: the total proves that the seven squares of the first exercise
        // were cleared, and square 1 that the two new ones are at the start of the grid.
        QCOMPARE(f.yellow(), 2);
        QCOMPARE(f.square(1)->colour(), kYellow);
    }

    // The typed text must be exactly the numeral of N.
    void rightAndWrong_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("right");
        QTest::newRow("7") << 7 << "7" << true;
        // "07" has the value 7 but is not the numeral "7", so it is wrong.
        QTest::newRow("07") << 7 << "07" << false;
        QTest::newRow("empty") << 7 << "" << false;
        QTest::newRow("8") << 7 << "8" << false;
        QTest::newRow("12") << 12 << "12" << true;
        QTest::newRow("21") << 12 << "21" << false;
    }
    void rightAndWrong() {
        QFETCH(int, n);
        QFETCH(QString, typed);
        QFETCH(bool, right);
        Fixture f;
        f.start(3, {n});
        testing::type(f.box(), typed);
        f.press("cmdValider");
        QCOMPARE(f.shown("Label3"), right);
        QCOMPARE(f.shown("lblFaux"), !right);
        QCOMPARE(f.box()->isReadOnly(), right); // a first wrong answer leaves it editable
        // Sending an answer disables the squares whether it is right or wrong.
        QVERIFY(!f.square(0)->isEnabled());
        QCOMPARE(f.square(0)->colour(), kYellow); // disabled squares keep their colour
    }

    // The help reads the box as a number; "07" for 7 is neither greater nor the
    // answer, so it is told "plus grand".
    void helpTexts_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("help");
        QTest::addColumn<QString>("recording");
        const QString smaller = "Le nombre de cases coloriées est plus petit !";
        const QString greater = "Le nombre de cases coloriées est plus grand !";
        QTest::newRow("empty") << "" << greater << "OLE6";
        QTest::newRow("3") << "3" << greater << "OLE6";
        QTest::newRow("07") << "07" << greater << "OLE6";
        QTest::newRow("9") << "9" << smaller << "OLE5";
        // Leading zeros do not matter to the help: "0100" is read as 100, which is greater than 7.
        QTest::newRow("0100") << "0100" << smaller << "OLE5";
        // Twenty digits do not fit in a 64-bit integer. The text must still count as greater than
        // 7; if a failed conversion were taken as 0, the pupil would be told the opposite.
        QTest::newRow("long") << "99999999999999999999" << smaller << "OLE5";
    }
    void helpTexts() {
        QFETCH(QString, typed);
        QFETCH(QString, help);
        QFETCH(QString, recording);
        Fixture f(true);
        f.start(2, {7});
        testing::type(f.box(), typed);
        f.press("cmdValider");
        testing::type(f.box(), "5"); // still editable while waiting for help
        f.press("cmdValider");       // but not sent again before Aide
        // A count of 2 here would mean that the second press had used up the pupil's last try.
        QCOMPARE(f.w->engine().wrongAnswers(), 1);
        // Takes off the 5 added above, so the box holds the row's text again when the help is
        // asked for.
        QTest::keyClick(f.box(), Qt::Key_Backspace);
        f.press("cmdAide");
        QVERIFY(f.shown("lblAide"));
        QCOMPARE(f.text("lblAide"), help);
        // The start recording is dropped by mid(1). A single OLE4 confirms that the second press
        // of cmdValider was ignored.
        QCOMPARE(f.played().mid(1), (QStringList{"frmNiveau3/OLE4", "frmNiveau3/" + recording}));
        QCOMPARE(f.box()->text(), typed);
        QVERIFY(!f.box()->isReadOnly());
        // Asking for help enables the squares that the check had disabled.
        QVERIFY(f.square(0)->isEnabled());
    }

    void wrongTwiceShowsTheCountedSquares() {
        Fixture f(true);
        f.start(3, {12, 4});
        testing::type(f.box(), "11");
        f.press("cmdValider");
        f.press("cmdAide");
        testing::type(f.box(), "3");
        f.press("cmdValider");
        // The right count replaces what the pupil typed, and the box is locked so that it stays
        // readable.
        QCOMPARE(f.box()->text(), QStringLiteral("12"));
        QVERIFY(f.box()->isReadOnly());
        QCOMPARE(f.text("Label4"),
                 QStringLiteral("Tu t'es encore trompé ! Regarde la bonne réponse ci-dessus."));
        QCOMPARE(f.played().last(), QStringLiteral("frmNiveau3/OLE7"));
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(f.square(i)->text(), i < 12 ? QString::number(i + 1) : QString());
            // The counted squares stay yellow and gain the numbers 1 to 12; unlike levels 1 and 2,
            // no blue is used, since the squares were the question.
            QCOMPARE(f.square(i)->colour(), i < 12 ? kYellow : kWhite);
            QVERIFY(!f.square(i)->isEnabled());
        }
        testing::type(f.box(), "5");
        QCOMPARE(f.box()->text(), QStringLiteral("12"));

        f.press("cmdSuivant");
        QCOMPARE(f.box()->text(), QString());
        QVERIFY(!f.box()->isReadOnly());
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(f.square(i)->text(), QString());
            // The count falls from 12 to 4, so squares 4 to 11 must go back to white.
            QCOMPARE(f.square(i)->colour(), i < 4 ? kYellow : kWhite);
        }
    }
};

COMPTELOT_TEST_MAIN(TestLevel3)
#include "tst_level3.moc"
