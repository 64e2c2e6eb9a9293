// SPDX-License-Identifier: GPL-3.0-or-later
// Levels 6 and 7: the same additions, with the squares shown from the start (6)
// or only with the help (7).
#include "support/LevelFixture.h"

using testing::kYellow;
using Fixture = testing::LevelFixture<>;

namespace {

// The column's name and type have to match the QFETCH(int, level) in the test that runs on these
// rows; a mismatch only shows when the test runs.
void addLevels() {
    QTest::addColumn<int>("level");
}

// The squares of a block that are visible, in index order.
QList<int> visible(const Fixture& f, const QString& array) {
    // Indexes are collected instead of a count, so a block with a gap, say 0, 1 and 3, does not
    // pass for firstOf(3).
    QList<int> shown;
    for (int i = 0; i < 10; ++i) {
        if (f.get(ui::indexed(array, i))->isVisible()) {
            shown << i;
        }
    }
    return shown;
}

// The expected value for a block filled from its first square: firstOf(3) is 0, 1, 2 and
// firstOf(0) is the empty list.
QList<int> firstOf(int n) {
    QList<int> all;
    for (int i = 0; i < n; ++i) {
        all << i;
    }
    return all;
}

} // namespace

// Each test builds its own Fixture for one level, hands it the operands through start() and then
// acts as the pupil: type, cmdValider, perhaps cmdAide, then cmdSuivant. The checks read the
// labels, the visible squares, the played() list and, at the end of a series, the bytes of the
// results file. The table-driven tests run for both levels, and their expectations fork on the
// level where the squares are concerned.
class TestSums : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theAdditionAndItsSquares_data() {
        addLevels();
        QTest::newRow("6") << 6;
        QTest::newRow("7") << 7;
    }
    // Level 6 shows A and B yellow squares and hides the others (not white);
    // level 7 shows none of them while the pupil answers.
    void theAdditionAndItsSquares() {
        QFETCH(int, level);
        Fixture f(level, true);
        // The operands are used in pairs: 7 + 3 is the first exercise and 2 + 9 the one that
        // cmdSuivant brings further down.
        f.start(1, {7, 3, 2, 9});
        QCOMPARE(f.text("lbl1"), QStringLiteral("7"));
        QCOMPARE(f.text("lblSigne"), QStringLiteral("+"));
        QCOMPARE(f.text("lbl2"), QStringLiteral("3"));
        QCOMPARE(f.text("lblSigne2"), QStringLiteral("="));
        QVERIFY(f.shown("Text1"));
        // The whole list is compared, so a second entry before the pupil has done anything would
        // fail here.
        QCOMPARE(f.played(), QStringList{QStringLiteral("frmNiveau%1/OLE2").arg(level)});
        if (level == 6) {
            QCOMPARE(visible(f, "Carré"), firstOf(7));
            QCOMPARE(visible(f, "Carré1"), firstOf(3));
            // Index 6 is the last of the seven squares shown, so the colour is checked at the end
            // of the visible run.
            QCOMPARE(testing::pixel(f.square(6), QPoint(8, 50)), kYellow);
            QCOMPARE(f.square(0)->toolTip(), QString());
        } else {
            QCOMPARE(visible(f, "Carré"), QList<int>());
            QCOMPARE(visible(f, "Carré1"), QList<int>());
        }
        f.exercise('R');
        f.press("cmdSuivant");
        QCOMPARE(f.text("lbl1"), QStringLiteral("2"));
        QCOMPARE(f.text("lbl2"), QStringLiteral("9"));
        // From 7 + 3 to 2 + 9 the top block shrinks and the bottom one grows, so both a square
        // left over from the first exercise and one missing from the second are caught.
        QCOMPARE(visible(f, "Carré"), level == 6 ? firstOf(2) : QList<int>());
        QCOMPARE(visible(f, "Carré1"), level == 6 ? firstOf(9) : QList<int>());
    }

    void rightAndWrong_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("right");
        for (int level : {6, 7}) {
            // The answer is judged as text, not as a number: 012 is refused although it is worth
            // 12. An empty box can be submitted and counts as wrong, and 75 is the two operands
            // side by side.
            QTest::addRow("%d: 12", level) << level << "12" << true;
            QTest::addRow("%d: 012", level) << level << "012" << false;
            QTest::addRow("%d: empty", level) << level << "" << false;
            QTest::addRow("%d: 75", level) << level << "75" << false;
        }
    }
    void rightAndWrong() {
        QFETCH(int, level);
        QFETCH(QString, typed);
        QFETCH(bool, right);
        Fixture f(level);
        f.start(1, {7, 5});
        testing::type(f.box(), typed);
        f.press("cmdValider");
        // The two go together: a right answer brings up Label3 and locks the box, a wrong one does
        // neither, so the pupil can try again.
        QCOMPARE(f.shown("Label3"), right);
        QCOMPARE(f.box()->isReadOnly(), right);
        if (level == 7) {
            QCOMPARE(visible(f, "Carré"), QList<int>()); // not even after a wrong answer
        }
    }

    void helpTexts_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("help");
        const QString greater = "Le résultat est plus grand !";
        const QString smaller = "Le résultat est plus petit !";
        for (int level : {6, 7}) {
            // The message places the sum relative to the typed value: 9 is below 12, so the result
            // is greater; 13 is above it, so the result is smaller. An empty box gets the same
            // message as a number that is too low.
            QTest::addRow("%d: 7+5, 9", level) << level << 7 << 5 << "9" << greater;
            QTest::addRow("%d: 7+5, 13", level) << level << 7 << 5 << "13" << smaller;
            QTest::addRow("%d: 7+5, empty", level) << level << 7 << 5 << "" << greater;
            // As text 012 was refused, but as a number it equals the sum, so neither message
            // applies and the label comes up empty.
            QTest::addRow("%d: 7+5, 012", level) << level << 7 << 5 << "012"
                                                 << "";
            // 9 is above both 8 and 7 but below 15, so only a comparison with the sum gives this
            // message.
            QTest::addRow("%d: 8+7, 9", level) << level << 8 << 7 << "9" << greater;
        }
    }
    // Level 7 brings the squares up with the help, disabled, before OLE5.
    void helpTexts() {
        QFETCH(int, level);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QString, typed);
        QFETCH(QString, help);
        Fixture f(level, true);
        f.start(1, {a, b});
        testing::type(f.box(), typed);
        f.press("cmdValider");
        f.press("cmdAide");
        QVERIFY(f.shown("lblAide1"));
        QCOMPARE(f.text("lblAide1"), help);
        const QString window = QStringLiteral("frmNiveau%1/").arg(level);
        QCOMPARE(f.played(), (QStringList{window + "OLE2", window + "OLE4", window + "OLE5"}));
        // Asking for help must leave the wrong answer in place and the box editable, because the
        // second try is typed over it below.
        QCOMPARE(f.box()->text(), typed);
        QVERIFY(!f.box()->isReadOnly());
        QCOMPARE(visible(f, "Carré"), firstOf(a));
        QCOMPARE(visible(f, "Carré1"), firstOf(b));
        QCOMPARE(testing::pixel(f.square1(b - 1), QPoint(8, 50)), kYellow);
        QCOMPARE(f.square(0)->isEnabled(), level == 6);
        f.retype(QString::number(a + b));
        f.press("cmdValider");
        // These are points, not the sum: the 8 + 7 rows, whose sum is 15, expect 12 as well.
        QCOMPARE(f.text("lblNbPoints"), QStringLiteral("12"));
    }

    // The squares are counted on from the top block into the bottom one.
    void wrongTwiceCountsOn_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::newRow("6: 3+4") << 6 << 3 << 4;
        QTest::newRow("7: 6+3") << 7 << 6 << 3;
    }
    void wrongTwiceCountsOn() {
        QFETCH(int, level);
        QFETCH(int, a);
        QFETCH(int, b);
        Fixture f(level, true);
        // The spare pair 1 + 1 feeds the cmdSuivant at the end of this test.
        f.start(1, {a, b, 1, 1});
        testing::type(f.box(), "1");
        f.press("cmdValider");
        f.press("cmdAide");
        testing::type(f.box(), "0");
        f.press("cmdValider");
        // After the second wrong answer the program itself writes the sum into the box and locks
        // it.
        QCOMPARE(f.box()->text(), QString::number(a + b));
        QVERIFY(f.box()->isReadOnly());
        QCOMPARE(f.text("Label4"),
                 QStringLiteral("Tu t'es encore trompé ! Regarde la bonne réponse ci-dessus."));
        QCOMPARE(f.played().last(), QStringLiteral("frmNiveau%1/OLE7").arg(level));
        QCOMPARE(visible(f, "Carré"), firstOf(a));
        QCOMPARE(visible(f, "Carré1"), firstOf(b));
        for (int i = 0; i < 10; ++i) {
            // For 3 + 4 the top block reads 1 to 3 and the bottom one goes on with 4 to 7, as its
            // index 0 gives 3 + 0 + 1. Squares beyond the operand must carry no number.
            QCOMPARE(f.square(i)->text(), i < a ? QString::number(i + 1) : QString());
            QCOMPARE(f.square1(i)->text(), i < b ? QString::number(a + i + 1) : QString());
            QVERIFY(!f.square(i)->isEnabled());
        }
        f.press("cmdSuivant");
        // The next exercise must start without traces of the correction: an empty box and no
        // numbers on the squares.
        QCOMPARE(f.box()->text(), QString());
        QCOMPARE(f.square(0)->text(), QString());
        QCOMPARE(visible(f, "Carré"), level == 6 ? firstOf(1) : QList<int>());
        if (level == 6) {
            QCOMPARE(f.square(0)->colour(), kYellow);
            QVERIFY(!f.square(5)->isVisible());
        }
    }

    // Level 7: a series answered right at every first try never shows a square.
    void rightFirstTriesShowNoSquare() {
        Fixture f(7);
        f.start(1, {9, 9, 1, 1, 5, 6, 2, 8, 7, 3});
        for (int i = 0; i < 5; ++i) {
            f.exercise('R');
            // The two lists are joined, so the result is empty only when neither block shows a
            // square.
            QCOMPARE(visible(f, "Carré") + visible(f, "Carré1"), QList<int>());
            // The fifth exercise is the last, so there is no next one to ask for.
            if (i < 4) {
                f.press("cmdSuivant");
                QCOMPARE(visible(f, "Carré") + visible(f, "Carré1"), QList<int>());
            }
        }
        // The file is compared byte for byte: accented letters take one byte each, as in Latin-1,
        // and an empty line follows the results line.
        QCOMPARE(f.resultsFile(), QByteArray("   7        100         05/03/2007         Sommes "
                                             "inf\xe9rieures \xe0 20\r\n\r\n"));
    }

    // Two wrong answers to the fifth exercise end the series normally.
    void lastExerciseWrongTwice() {
        Fixture f(7);
        f.start(0, {1, 1, 2, 2, 3, 3, 4, 4, 4, 4});
        // Four right answers out of five give the 80 in the results line below.
        f.series("RRRRW");
        QVERIFY(!f.enabled("cmdSuivant"));
        QVERIFY(f.enabled("cmdFermer"));
        QCOMPARE(f.resultsFile(), QByteArray("   7         80         05/03/2007         Sommes "
                                             "inf\xe9rieures \xe0 10\r\n\r\n"));
    }
};

COMPTELOT_TEST_MAIN(TestSums)
#include "tst_sums.moc"
