// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/LevelCatalogue.h"
#include "support/TestHelpers.h"

#include <QSet>

class TestLevelCatalogue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void levelsNumberedInOrder() {
        using comptelot::levelCount;
        QVERIFY(levelCount >= 1 && levelCount <= 9); // one digit in the results line
        QCOMPARE(comptelot::findLevel(0), nullptr);
        QCOMPARE(comptelot::findLevel(levelCount + 1), nullptr);
        for (const comptelot::LevelInfo& level : comptelot::kLevels) {
            QCOMPARE(comptelot::findLevel(level.number), &level);
        }
        // The nearest level for a number out of range.
        QCOMPARE(comptelot::levelInfo(0).number, 1);
        QCOMPARE(comptelot::levelInfo(levelCount + 2).number, levelCount);
    }

    // What every row must hold for the windows, the engine and the files to work
    // with it; the texts themselves are read where they show (the level windows'
    // tests, the main window's).
    void everyRowIsWhole_data() {
        QTest::addColumn<int>("number");
        for (const comptelot::LevelInfo& level : comptelot::kLevels) {
            QTest::addRow("level %d", level.number) << level.number;
        }
    }
    void everyRowIsWhole() {
        QFETCH(int, number);
        using comptelot::AnswerKind;
        using comptelot::ExerciseKind;
        const comptelot::LevelInfo& level = *comptelot::findLevel(number);
        QCOMPARE(level.windowName.toString(), QStringLiteral("frmNiveau%1").arg(number));
        QCOMPARE(level.title.toString(), QStringLiteral("Niveau %1").arg(number));
        for (QStringView text : {level.caption, level.heading, level.description, level.instruction,
                                 level.rangeText, level.secondWrongMessage}) {
            QVERIFY(!text.isEmpty());
            QCOMPARE(text.trimmed(), text);
        }
        // The range labels rise, each its limit's number.
        QVERIFY(!level.ranges.empty());
        int previous = 0;
        for (const comptelot::LevelRange& range : level.ranges) {
            QCOMPARE(range.label.toString(), QString::number(range.limit));
            QVERIFY(range.limit > previous);
            previous = range.limit;
        }
        // The kind of answer and whether an exercise is a sum follow the exercise.
        const bool twoNumbers = level.exercise != ExerciseKind::ColourHeardNumber &&
                                level.exercise != ExerciseKind::ColourShownNumber &&
                                level.exercise != ExerciseKind::CountSquares;
        QCOMPARE(level.sums, twoNumbers);
        const AnswerKind answer = level.exercise == ExerciseKind::ColourHeardNumber ||
                                          level.exercise == ExerciseKind::ColourShownNumber ||
                                          level.exercise == ExerciseKind::ColourAddition
                                      ? AnswerKind::SquaresToColour
                                  : level.exercise == ExerciseKind::CountSquares ||
                                          level.exercise == ExerciseKind::CountTwoBlocks
                                      ? AnswerKind::SquaresToCount
                                      : AnswerKind::Boxes;
        QCOMPARE(level.answer, answer);
        // A level whose number is heard has no start recording: it says the number.
        QCOMPARE(!level.sounds.start, level.exercise == ExerciseKind::ColourHeardNumber);
        QVERIFY(level.sounds.start || !level.sounds.startAtEveryExercise);
        QVERIFY(level.curveColour <= 0xFFFFFF);
    }

    // No two levels share a window or a line colour in the class overview.
    void levelsAreDistinct() {
        QSet<QString> windows;
        QSet<quint32> colours;
        for (const comptelot::LevelInfo& level : comptelot::kLevels) {
            windows.insert(level.windowName.toString());
            colours.insert(level.curveColour);
        }
        QCOMPARE(windows.size(), comptelot::levelCount);
        QCOMPARE(colours.size(), comptelot::levelCount);
    }

    void levelNamedByItsNumberOnly_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("last") << QString::number(comptelot::levelCount) << comptelot::levelCount;
        QTest::newRow("after the last") << QString::number(comptelot::levelCount + 1) << 0;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("leading blank") << " 4" << 0;
        QTest::newRow("leading zero") << "04" << 0;
        QTest::newRow("decimal") << "4.0" << 0;
        QTest::newRow("empty") << "" << 0;
    }

    void levelNamedByItsNumberOnly() {
        QFETCH(QString, text);
        QFETCH(int, number);
        const comptelot::LevelInfo* level = comptelot::levelNamed(text);
        QCOMPARE(level ? level->number : 0, number);
    }

    void rangeCaptionIsTheTextAndTheLimit() {
        QCOMPARE(comptelot::rangeCaption(comptelot::kLevels[0], 5),
                 QStringLiteral("Nombres inférieurs à 5"));
        QCOMPARE(comptelot::rangeCaption(comptelot::levelInfo(7), 20),
                 QStringLiteral("Sommes inférieures à 20"));
    }
};

COMPTELOT_TEST_MAIN(TestLevelCatalogue)
#include "tst_levelcatalogue.moc"
