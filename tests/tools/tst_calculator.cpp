// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestHelpers.h"
#include "tools/Calculator.h"

#include <memory>

using comptelot::tools::CalcMemory;
using comptelot::tools::Calculator;
using Key = Calculator::Key;

namespace {

// Runs a key sequence from the first opening of the run. Tokens are separated by
// spaces: digits (each character one key), "+", "-", "X", "=", "C", "CE", and "R"
// for closing and reopening the window. Returns the display after each "=".
struct Run {
    // Declared before calc, which is built on it. It outlives the calculator that "R" replaces, so
    // what it holds carries over a reopening.
    CalcMemory memory;
    std::unique_ptr<Calculator> calc = std::make_unique<Calculator>(memory);
    QStringList afterEquals;

    void keys(const QString& sequence) {
        for (const QString& token : sequence.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (token == QLatin1String("R")) {
                // The new calculator is built before the old one is destroyed, so for a moment
                // both exist on the same memory.
                calc = std::make_unique<Calculator>(memory);
            } else if (token == QLatin1String("+")) {
                calc->press(Key::Plus);
            } else if (token == QLatin1String("-")) {
                calc->press(Key::Minus);
            } else if (token == QLatin1String("X")) {
                calc->press(Key::Times);
            } else if (token == QLatin1String("C")) {
                calc->press(Key::C);
            } else if (token == QLatin1String("CE")) {
                calc->press(Key::CE);
            } else if (token == QLatin1String("=")) {
                calc->press(Key::Equals);
                // Recorded even when the key was disabled or failed, so the list has one entry for
                // each "=" in the sequence: "= = C" gives "0" twice.
                afterEquals << calc->display();
            } else {
                for (QChar c : token) {
                    // A failed check leaves only keys(): the failure is recorded, but the calling
                    // test goes on.
                    QVERIFY2(c.isDigit(), qPrintable(token));
                    calc->press(Calculator::digit(c.digitValue()));
                }
            }
        }
    }
};

// The two blanks at the end belong to the display, and texts are compared exactly: a 3 typed next
// gives "impossible  3".
const QString kImpossible = QStringLiteral("impossible  ");

} // namespace

class TestCalculator : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keySequences_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("afterEquals");
        QTest::addColumn<QString>("display");
        QTest::addColumn<bool>("equalsEnabled");

        const QString imp = kImpossible;
        // The rules' own consequences.
        QTest::newRow("3+4=") << "3 + 4 =" << QStringList{"7"} << "7" << true;
        // Once a second operand was typed, each further "=" adds the result to itself: 7 + 7 = 14,
        // then 14 + 14 = 28. With none typed, as in the next row, 3 is added each time.
        QTest::newRow("3+4===") << "3 + 4 = = =" << QStringList{"7", "14", "28"} << "28" << true;
        QTest::newRow("3+===") << "3 + = = =" << QStringList{"6", "9", "12"} << "12" << true;
        QTest::newRow("3X4==") << "3 X 4 = =" << QStringList{"12", "144"} << "144" << true;
        QTest::newRow("3X===") << "3 X = = =" << QStringList{"9", "27", "81"} << "81" << true;
        // The second "=" takes the result from itself, 3 - 3 = 0, and leaves the key disabled.
        QTest::newRow("5-2== disables =") << "5 - 2 = =" << QStringList{"3", "0"} << "0" << false;
        QTest::newRow("2-5=") << "2 - 5 =" << QStringList{imp} << imp << true;
        // With no operator pending "=" multiplies, here by an accumulator still at 0.
        QTest::newRow("7= before any operator") << "7 =" << QStringList{"0"} << "0" << true;

        // Digits after a result.
        QTest::newRow("3+4= then 2 appends") << "3 + 4 = 2" << QStringList{"7"} << "72" << true;
        // The 2 replaces the 6 because no second operand had been typed; in the row above it is
        // appended to the 7.
        QTest::newRow("3+= then 2 replaces") << "3 + = 2" << QStringList{"6"} << "2" << true;
        QTest::newRow("leading zero stays") << "0 5" << QStringList{} << "05" << true;
        // The second X has no new operand and uses the displayed 3 again: 3 X 3 = 9.
        QTest::newRow("second operator completes") << "3 X X" << QStringList{} << "9" << true;

        // "impossible  " and what follows it.
        QTest::newRow("digit after impossible")
            << "2 - 5 = 3" << QStringList{imp} << imp + "3" << true;
        // The display holds "impossible  3", which "+" reads as 0, so the sum is 0 + 4.
        QTest::newRow("impossible reads as 0 for +")
            << "2 - 5 = 3 + 4 =" << QStringList{imp, "4"} << "4" << true;
        // 0 - 1 is negative, so the second "=" refuses as well.
        QTest::newRow("impossible reads as 0 for -")
            << "2 - 5 = - 1 =" << QStringList{imp, imp} << imp << true;
        QTest::newRow("subtraction by - refuses") << "2 - 5 -" << QStringList{} << imp << true;
        // Only "-" and "=" refuse a negative difference. Completed by "+", the same 2 - 5 shows
        // -3.
        QTest::newRow("pending - completed by + has no check")
            << "2 - 5 +" << QStringList{} << "-3" << true;
        // The refused "-" leaves 2 in the accumulator; X then reads "impossible  " as 0 and
        // completes 2 - 0.
        QTest::newRow("impossible then X subtracts 0")
            << "2 - 5 - X" << QStringList{} << "2" << true;

        // A text that is not a number stops the key silently.
        QTest::newRow("X keeps impossible as text: = fails")
            << "2 - 5 = 3 X 4 = =" << QStringList{imp, "4", "4"} << "4" << true;
        // X stores the text unread, so the error comes only when a later key needs it as a number.
        // The display then stays as typed.
        QTest::newRow("X keeps impossible as text: X fails")
            << "2 - 5 = 3 X 1 X" << QStringList{imp} << "1" << true;

        // C, CE and reopening keep the pending operator.
        QTest::newRow("C after X") << "3 X 4 = C 7 =" << QStringList{"12", "0"} << "0" << true;
        QTest::newRow("C after +") << "3 + 4 = C 7 =" << QStringList{"7", "7"} << "7" << true;
        // The 7 is kept and only the display is cleared: 7 + 1 = 8.
        QTest::newRow("CE keeps the accumulator")
            << "3 + 4 = CE 1 =" << QStringList{"7", "8"} << "8" << true;
        QTest::newRow("reopen after X") << "3 X 4 = R 7 =" << QStringList{"12", "0"} << "0" << true;
        QTest::newRow("reopen after +") << "3 + 4 = R 7 =" << QStringList{"7", "7"} << "7" << true;
        // Reopening empties the accumulator but keeps "-": 0 - 7 is negative, so it refuses.
        QTest::newRow("reopen after -") << "5 - 2 R 7 =" << QStringList{imp} << imp << true;

        // Operators wait for a digit after the opening; C does not enable them.
        QTest::newRow("operators disabled at opening")
            << "+ 3 =" << QStringList{"0"} << "0" << true;
        // The "+" is ignored, so "=" multiplies 3 by 0.
        QTest::newRow("C does not enable operators")
            << "C + 3 =" << QStringList{"0"} << "0" << true;
        QTest::newRow("= disabled at opening") << "= = C" << QStringList{"0", "0"} << "0" << true;

        // The 32-bit repeat constant.
        QTest::newRow("repeat fits")
            << "2000000000 + =" << QStringList{"4000000000"} << "4000000000" << true;
        // 3000000000 is above 2147483647, the top of a signed 32-bit integer, so "=" stops and the
        // display keeps its value. The 2000000000 of the row above fits.
        QTest::newRow("repeat too large stops =")
            << "3000000000 + = =" << QStringList{"3000000000", "3000000000"} << "3000000000"
            << true;

        // Large values keep plain digits, those of the double's exact value.
        QTest::newRow("10^15 + 1") << "1000000000000000 + 1 =" << QStringList{"1000000000000001"}
                                   << "1000000000000001" << true;
        QTest::newRow("10^18") << "1000000000 X 1000000000 =" << QStringList{"1000000000000000000"}
                               << "1000000000000000000" << true;
        // The exact product is 99999999980000000001, which a double cannot hold; the digits
        // expected are those of the nearest double.
        QTest::newRow("beyond exact digits")
            << "9999999999 X 9999999999 =" << QStringList{"99999999980000002048"}
            << "99999999980000002048" << true;
        // X completes 2 - 5 as -3, and -3 X 0 is minus zero in floating point, which must still
        // show as "0".
        QTest::newRow("no minus zero") << "2 - 5 X 0 =" << QStringList{"0"} << "0" << true;
    }
    void keySequences() {
        QFETCH(QString, keys);
        QFETCH(QStringList, afterEquals);
        QFETCH(QString, display);
        QFETCH(bool, equalsEnabled);
        Run run;
        run.keys(keys);
        QCOMPARE(run.afterEquals, afterEquals);
        QCOMPARE(run.calc->display(), display);
        QCOMPARE(run.calc->isEnabled(Key::Equals), equalsEnabled);
    }

    void failingStepKeepsEarlierChanges() {
        Run run;
        run.keys(QStringLiteral("2 - 5 = 3 X 4"));
        QCOMPARE(run.memory.repeat, 0);
        run.keys(QStringLiteral("="));
        // "=" set the repeat constant and the last operand, then failed on the text.
        QCOMPARE(run.memory.repeat, 1);
        QCOMPARE(run.calc->operatorCount(), 0);
        // The failing "=" is counted too: one for "2 - 5 =" and one for this.
        QCOMPARE(run.calc->equalsCount(), qint16(2));
        QCOMPARE(run.calc->display(), QStringLiteral("4"));
    }

    void numbersTooLargeForADoubleStopTheKey() {
        Run run;
        // A number of 400 digits is beyond the largest double, about 1.8 x 10^308.
        const QString huge(400, QLatin1Char('9'));
        run.keys(huge + QStringLiteral(" + 1 ="));
        // "+" could not read the display: no pending operator was set, so "=" multiplies.
        QCOMPARE(run.memory.pending, QString());
        QCOMPARE(run.afterEquals, QStringList{"0"});

        Run product;
        // 200 digits still fit in a double, but the square, of about 400 digits, does not. The
        // second X and then "=" both leave the display as it was.
        const QString big(200, QLatin1Char('9'));
        product.keys(big + QStringLiteral(" X X"));
        QCOMPARE(product.calc->display(), big);
        product.keys(QStringLiteral("="));
        QCOMPARE(product.calc->display(), big);
    }

    void equalsCountStaysAtItsTop() {
        Run run;
        run.keys(QStringLiteral("3 +"));
        for (int i = 0; i < 70000; ++i) {
            run.calc->press(Key::Equals);
        }
        // The counter stops at the largest qint16 instead of wrapping to a negative value, while
        // the sums go on: 3 + 70000 x 3 = 210003.
        QCOMPARE(run.calc->equalsCount(), qint16(32767));
        QCOMPARE(run.calc->display(), QStringLiteral("210003"));
    }

    void lenientAndStrictReading_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("lenient");
        QTest::addColumn<bool>("isNumber");
        QTest::newRow("digits") << "42" << 42.0 << true;
        QTest::newRow("leading zeros") << "007" << 7.0 << true;
        QTest::newRow("leading blanks") << "  12" << 12.0 << true;
        QTest::newRow("negative") << "-3" << -3.0 << true;
        QTest::newRow("impossible") << kImpossible << 0.0 << false;
        QTest::newRow("impossible and digits") << kImpossible + "57" << 0.0 << false;
        // The lenient reading keeps the digits before the first letter; the strict one wants the
        // whole text to be a number.
        QTest::newRow("stops at a letter") << "12ab" << 12.0 << false;
        QTest::newRow("empty") << "" << 0.0 << false;
    }
    void lenientAndStrictReading() {
        QFETCH(QString, text);
        QFETCH(double, lenient);
        QFETCH(bool, isNumber);
        QCOMPARE(Calculator::leniently(text).value(), lenient);
        QCOMPARE(Calculator::strictly(text).has_value(), isNumber);
    }
};

COMPTELOT_TEST_MAIN(TestCalculator)
#include "tst_calculator.moc"
