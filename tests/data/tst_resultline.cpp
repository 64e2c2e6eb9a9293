// SPDX-License-Identifier: GPL-3.0-or-later
// The results line: written and read back by the one codec, against lines written out.
#include "data/Cp1252.h"
#include "data/ResultLine.h"
#include "state/LevelCatalogue.h"
#include "support/TestHelpers.h"

using namespace comptelot::data;

// Checks the results line in both directions against fixed bytes, so that a writer and a reader
// sharing one mistake cannot agree with each other unnoticed. Each row gives field values and the
// exact Windows-1252 line. The fields are written and encoded to be compared with that line, then
// the same literal is decoded and parsed back into the fields. Damaged lines and a whole file go
// through the reading side only. Qt Test runs a _data slot before the slot of the same name, which
// takes its row with QFETCH.
class TestResultLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writtenAndReadBack_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("score");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("range");
        QTest::newRow("level 2, 84, 5 March 2007")
            << 2 << 84 << QDate(2007, 3, 5) << 20
            << QByteArray(
                   "   2         84         05/03/2007         Nombres inf\xe9rieurs \xe0 20")
            << "Nombres inférieurs à 20";
        // A third digit takes the place of a space: eight spaces and 100 fill the same eleven
        // characters as nine spaces and 84, so the date keeps its column.
        QTest::newRow("score 100")
            << 3 << 100 << QDate(2007, 3, 5) << 5
            << QByteArray("   3        100         05/03/2007         Nombres inf\xe9rieurs \xe0 5")
            << "Nombres inférieurs à 5";
        // One digit is not padded to two: nine spaces and 0 make ten characters, so the date
        // starts one column earlier and cannot be found at a fixed place.
        QTest::newRow("score 0, one character shorter")
            << 1 << 0 << QDate(2007, 3, 5) << 10
            << QByteArray("   1         0         05/03/2007         Nombres inf\xe9rieurs \xe0 10")
            << "Nombres inférieurs à 10";
        QTest::newRow("1 January, sums")
            << 4 << 92 << QDate(2008, 1, 1) << 10
            << QByteArray(
                   "   4         92         01/01/2008         Sommes inf\xe9rieures \xe0 10")
            << "Sommes inférieures à 10";
        // A day above 12 shows that the day comes before the month.
        QTest::newRow("level 7, 31 December")
            << 7 << 12 << QDate(2009, 12, 31) << 20
            << QByteArray(
                   "   7         12         31/12/2009         Sommes inf\xe9rieures \xe0 20")
            << "Sommes inférieures à 20";
    }
    void writtenAndReadBack() {
        QFETCH(int, level);
        QFETCH(int, score);
        QFETCH(QDate, date);
        QFETCH(int, limit);
        QFETCH(QByteArray, line);
        QFETCH(QString, range);
        QCOMPARE(encodeCp1252(resultLine(level, score, date, limit)), line);
        // The record ends its line and adds an empty one, which is why reading a file must pass
        // over empty lines.
        QCOMPARE(resultRecord(level, score, date, limit), line + "\r\n\r\n");

        const auto record = parseResultLine(decodeCp1252(line));
        QVERIFY(record);
        QCOMPARE(record->level, level);
        QCOMPARE(record->score, score);
        QCOMPARE(record->date, date);
        QCOMPARE(record->range, range);
        QCOMPARE(levelField(decodeCp1252(line)), QString::number(level));

        // Exactly the ten characters of dd/MM/yyyy, with no room for a closing zero, so the length
        // is given when the array is read below.
        char written[10];
        // The end it returns is a place, not a string: compared as a distance.
        QCOMPARE(qsizetype(writeResultDate(written, date) - written), qsizetype(10));
        // The first slash stands two characters into the date. In the first row it is at index 26,
        // so the date is cut from 24; with score 0 both move back by one.
        QCOMPARE(QByteArray(written, 10), line.mid(line.indexOf('/') - 2, 10));
    }

    void damagedLinesAreNoRecords_data() {
        QTest::addColumn<QString>("line");
        QTest::newRow("empty line") << "";
        // Built from levelCount so that the row stays just past the last level when the catalogue
        // grows.
        QTest::newRow("the level after the last")
            << QStringLiteral("   %1         84         05/03/2007         Sommes inférieures à 20")
                   .arg(comptelot::levelCount + 1);
        QTest::newRow("level 0")
            << "   0         84         05/03/2007         Sommes inférieures à 20";
        QTest::newRow("no date") << "   4         84         Sommes";
        // The shape is right but February has no 31st, so matching digits and slashes is not
        // enough.
        QTest::newRow("impossible date")
            << "   4         84         31/02/2007         Sommes inférieures à 20";
        // 184 fills the same columns as a valid 100, so only its value can have the line refused.
        QTest::newRow("score above 100")
            << "   4        184         05/03/2007         Sommes inférieures à 20";
    }
    void damagedLinesAreNoRecords() {
        QFETCH(QString, line);
        QVERIFY(!parseResultLine(line));
    }

    // The level column is the 4th character, whatever the rest of the line holds.
    void levelFieldOfShortLines() {
        QCOMPARE(levelField(u"   4"), QStringLiteral("4"));
        QCOMPARE(levelField(u"abcdef"), QStringLiteral("d"));
        QVERIFY(levelField(u"   ").isEmpty());
        QVERIFY(levelField(u"").isEmpty());
    }

    // A whole file: any line end, the empty lines and a damaged line passed over, the
    // range text decoded from Windows-1252.
    void resultsFileReadBack() {
        // The lines end in CR LF, LF, a lone CR and nothing at all. The scores have one more space
        // before them than in the written lines above, so reading must not depend on the exact
        // spacing.
        const QByteArray bytes =
            "   4          84         05/03/2007         Sommes inf\xE9rieures \xE0 20\r\n"
            "\r\n"
            "   2          50         06/03/2007         Nombres inf\xE9rieurs \xE0 15\n"
            "\n"
            "damaged\r"
            "   7         100         07/03/2007         Sommes inf\xE9rieures \xE0 10";
        const auto records = parseResultsFile(bytes);
        // A failed QCOMPARE leaves the slot, so the indexes below are reached only with three
        // records.
        QCOMPARE(records.size(), 3);
        QCOMPARE(records[0].range, QStringLiteral("Sommes inférieures à 20"));
        QCOMPARE(records[1].level, 2);
        QCOMPARE(records[1].date, QDate(2007, 3, 6));
        QCOMPARE(records[1].range, QStringLiteral("Nombres inférieurs à 15"));
        QCOMPARE(records[2].score, 100);
        QCOMPARE(records[2].range, QStringLiteral("Sommes inférieures à 10"));
    }
};

COMPTELOT_TEST_MAIN(TestResultLine)
#include "tst_resultline.moc"
