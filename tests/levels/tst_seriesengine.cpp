// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/SeriesEngine.h"
#include "state/LevelCatalogue.h"
#include "support/TestHelpers.h"

using comptelot::kLevels;
using comptelot::levelInfo;
using comptelot::levels::SeriesEngine;
using State = SeriesEngine::State;
using Verdict = SeriesEngine::Verdict;
using Step = SeriesEngine::ScreenStep;

// One letter per exercise: R right at the first try, H right after help, W wrong twice.
class TestSeriesEngine : public QObject {
    Q_OBJECT

private:
    // Returns a started engine, ready for its first answer. The order matters: start() is refused
    // until chooseRange() has taken a label, as rangeChoice() checks. k is an index into the
    // level's ranges, not a limit.
    static SeriesEngine started(int level = 1, int k = 0) {
        SeriesEngine engine(levelInfo(level).ranges);
        engine.chooseRange(k);
        engine.start(QStringLiteral("Léa"));
        return engine;
    }

    // Plays one exercise as the letter says, checking the states it passes through.
    static void playExercise(SeriesEngine& engine, QChar how) {
        // R leaves the engine with the exercise done after a single answer, so help() is never
        // called on this path.
        if (how == QLatin1Char('R')) {
            QCOMPARE(engine.answer(true), Verdict::Right);
            return;
        }
        // A first wrong answer closes both answer() and next(). Only help() leads on, to the
        // second try.
        QCOMPARE(engine.answer(false), Verdict::FirstWrong);
        QCOMPARE(engine.state(), State::WaitingForHelp);
        QVERIFY(!engine.canAnswer());
        QVERIFY(!engine.next());
        QVERIFY(engine.help());
        QCOMPARE(engine.state(), State::SecondTry);
        // H and W share the path up to here and differ only in this second answer. Any letter
        // other than R or H is played as W.
        QCOMPARE(engine.answer(how == QLatin1Char('H')),
                 how == QLatin1Char('H') ? Verdict::Right : Verdict::SecondWrong);
    }

private Q_SLOTS:
    // Qt Test calls this slot before series() and then runs series() once per row. The rows fix
    // the points: R is worth 20, H 12 and W 0, so RRHWW gives 20 + 20 + 12 = 52.
    void series_data() {
        QTest::addColumn<QString>("answers");
        QTest::addColumn<int>("score");
        QTest::addColumn<bool>("congratulates");
        QTest::addColumn<int>("firstShownAt"); // exercise after which the score shows; 0: never
        // Every score a series can make, and the paths that reach the scores near
        // the congratulation's edge.
        QTest::newRow("0, all wrong twice") << "WWWWW" << 0 << false << 0;
        // The score first shows once it is above zero: four W leave it at 0, and the fifth
        // exercise brings 12, hence 5 in the last column.
        QTest::newRow("12, only the last after help") << "WWWWH" << 12 << false << 5;
        QTest::newRow("20") << "RWWWW" << 20 << false << 1;
        QTest::newRow("24") << "HHWWW" << 24 << false << 1;
        QTest::newRow("32") << "RHWWW" << 32 << false << 1;
        QTest::newRow("36") << "HHHWW" << 36 << false << 1;
        QTest::newRow("40") << "RRWWW" << 40 << false << 1;
        QTest::newRow("44") << "RHHWW" << 44 << false << 1;
        QTest::newRow("48") << "HHHHW" << 48 << false << 1;
        QTest::newRow("52") << "RRHWW" << 52 << false << 1;
        QTest::newRow("56") << "RHHHW" << 56 << false << 1;
        QTest::newRow("60, all after help") << "HHHHH" << 60 << false << 1;
        // The opening W adds nothing, so the score appears after exercise 2 with 12 points, then
        // grows by 12, 20 and 20 to 64.
        QTest::newRow("64, wrong twice first") << "WHHRR" << 64 << false << 2;
        QTest::newRow("68") << "RHHHH" << 68 << false << 1;
        QTest::newRow("72") << "RRRHW" << 72 << false << 1;
        QTest::newRow("76") << "RRHHH" << 76 << false << 1;
        QTest::newRow("80, four right one wrong twice") << "RRRRW" << 80 << false << 1;
        // This is the highest score without congratulation: 3 × 20 + 2 × 12 = 84. No five letters
        // give a total between 84 and 92, so these rows pin both sides of the edge.
        QTest::newRow("84, two helps") << "RHRHR" << 84 << false << 1;
        QTest::newRow("92, help last") << "RRRRH" << 92 << true << 1;
        QTest::newRow("92, help first") << "HRRRR" << 92 << true << 1;
        QTest::newRow("92, help in the middle") << "RRHRR" << 92 << true << 1;
        QTest::newRow("100") << "RRRRR" << 100 << true << 1;
    }
    void series() {
        QFETCH(QString, answers);
        QFETCH(int, score);
        QFETCH(bool, congratulates);
        QFETCH(int, firstShownAt);
        SeriesEngine engine = started();
        for (int i = 0; i < answers.size(); ++i) {
            QCOMPARE(engine.exercise(), i + 1);
            // The count of wrong answers belongs to one exercise: after an H or a W, next() must
            // have brought it back to 0.
            QCOMPARE(engine.wrongAnswers(), 0);
            playExercise(engine, answers[i]);
            // Once shown, the score stays shown, even through later W exercises: RWWWW expects it
            // after all five.
            QCOMPARE(engine.scoreShown(), firstShownAt != 0 && i + 1 >= firstShownAt);
            // next() is needed only between exercises. The fifth one takes the engine straight to
            // SeriesFinished, where next() is refused.
            if (i < 4) {
                QCOMPARE(engine.state(), State::ExerciseFinished);
                QVERIFY(!engine.finished());
                QVERIFY(engine.next());
            }
        }
        QCOMPARE(engine.state(), State::SeriesFinished);
        QCOMPARE(engine.score(), score);
        QCOMPARE(engine.congratulates(), congratulates);
        QVERIFY(!engine.next());
        QVERIFY(!engine.canAnswer());
        QCOMPARE(engine.pupilName(), QStringLiteral("Léa"));
    }

    // Every range label of every level: the engine draws from 1 to the row's R and
    // records the row's limit, which is the number the label shows.
    void rangeChoice_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("k");
        for (const comptelot::LevelInfo& level : kLevels) {
            for (int k = 0; k < int(level.ranges.size()); ++k) {
                QTest::addRow("level %d, range %d", level.number, k) << level.number << k;
            }
        }
    }
    void rangeChoice() {
        QFETCH(int, level);
        QFETCH(int, k);
        const comptelot::LevelRange& row = levelInfo(level).ranges[k];
        // A new engine rather than started(), because the first checks need one with no range
        // chosen.
        SeriesEngine engine(levelInfo(level).ranges);
        QVERIFY(!engine.canStart());
        QVERIFY(!engine.start(QString()));
        QVERIFY(!engine.chooseRange(int(levelInfo(level).ranges.size()))); // no such label
        QVERIFY(engine.chooseRange(k));
        QVERIFY(!engine.chooseRange(k)); // the chosen label again changes nothing
        QCOMPARE(engine.range(), row.drawMax);
        QCOMPARE(engine.limit(), row.limit);
        QCOMPARE(row.label.toString(), QString::number(engine.limit()));
        // The largest answer an exercise can have stays below the limit.
        QVERIFY((levelInfo(level).sums ? 2 : 1) * engine.range() < engine.limit());
        // draw() takes a fraction from 0 up to but not including 1, and works before start() once
        // a range is chosen.
        QCOMPARE(engine.draw(0.0f), 1);
        // This is the largest float below 1. It must give drawMax itself, not drawMax + 1.
        QCOMPARE(engine.draw(0.99999994f), row.drawMax);
        // The same empty name was refused above, so what start() waits for is the range, not a
        // name.
        QVERIFY(engine.start(QString()));
        // (k + 1) % 2 always differs from k, so the refusal comes from the series having started
        // and not from choosing the same label twice.
        QVERIFY(!engine.chooseRange((k + 1) % 2)); // no change once started
        QCOMPARE(engine.range(), row.drawMax);
    }

    void drawIsUniform() {
        SeriesEngine engine(levelInfo(1).ranges);
        engine.chooseRange(1); // 1 to 9
        // Ten slots let the drawn number serve as the index. Slot 0 must stay empty, since draws
        // begin at 1.
        QList<int> seen(10, 0);
        for (int i = 0; i < 900; ++i) {
            // 900 evenly spaced fractions over 9 numbers give 100 each: i from 0 to 99 draws 1,
            // 100 to 199 draws 2, and 800 to 899 draws 9.
            ++seen[engine.draw(float(i) / 900.0f)];
        }
        QCOMPARE(seen[0], 0);
        for (int n = 1; n <= 9; ++n) {
            QCOMPARE(seen[n], 100);
        }
    }

    void stepsOutOfOrderChangeNothing() {
        SeriesEngine engine = started();
        // Nothing has been answered yet, so there is no mistake to help with and no finished
        // exercise to leave.
        QVERIFY(!engine.help());
        QVERIFY(!engine.next());
        engine.answer(false);
        // The right answer is ignored here: it neither scores nor counts as a try, so the checks
        // below still find one wrong answer and 0 points.
        engine.answer(true); // Valider is out of reach until Aide
        QCOMPARE(engine.state(), State::WaitingForHelp);
        QCOMPARE(engine.score(), 0);
        QCOMPARE(engine.wrongAnswers(), 1);
    }

    // The screen of the end of the series: the congratulation screen shows from
    // the first tick and closes at the fourth, the end screen closes at the third;
    // later ticks change nothing.
    void screenTicks_data() {
        QTest::addColumn<QString>("answers");
        QTest::addColumn<SeriesEngine::Screen>("screen");
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<QList<bool>>("shown");
        // Six ticks run past the closing one, to show that Close comes once. On the tick that
        // returns Close, the screen already counts as not shown.
        QTest::newRow("92: congratulation")
            << "RRRRH" << SeriesEngine::Screen::Congratulation
            << QList<Step>{Step::Show,  Step::Show,    Step::Show,
                           Step::Close, Step::Nothing, Step::Nothing}
            << QList<bool>{true, true, true, false, false, false};
        QTest::newRow("84: end") << "RHRHR" << SeriesEngine::Screen::End
                                 << QList<Step>{Step::Show,    Step::Show,    Step::Close,
                                                Step::Nothing, Step::Nothing, Step::Nothing}
                                 << QList<bool>{true, true, false, false, false, false};
    }
    void screenTicks() {
        QFETCH(QString, answers);
        QFETCH(SeriesEngine::Screen, screen);
        QFETCH(QList<Step>, steps);
        QFETCH(QList<bool>, shown);
        SeriesEngine engine = started();
        for (int i = 0; i < answers.size(); ++i) {
            playExercise(engine, answers[i]);
            // Called after the fifth exercise too, where it is refused and leaves the finished
            // series as it is.
            engine.next();
        }
        QVERIFY(engine.finished());
        QCOMPARE(engine.screen(), screen);
        // Finishing the series selects the screen but doesn't show it; the first screenTick()
        // does.
        QVERIFY(!engine.screenShown());
        QList<Step> seen;
        QList<bool> seenShown;
        for (int i = 0; i < steps.size(); ++i) {
            // The tick comes before the reading, so each entry of seenShown is the state that tick
            // left behind.
            seen << engine.screenTick();
            seenShown << engine.screenShown();
        }
        QCOMPARE(seen, steps);
        QCOMPARE(seenShown, shown);
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the moc file has to be included below, after the
// class definition.
COMPTELOT_TEST_MAIN(TestSeriesEngine)
#include "tst_seriesengine.moc"
