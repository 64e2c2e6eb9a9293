// SPDX-License-Identifier: GPL-3.0-or-later
// The exercises with no window: what each kind draws and paints, every verdict and
// help, the right answer shown after a second wrong answer, and when the squares
// show.
#include "levels/Exercise.h"
#include "levels/SeriesEngine.h"
#include "state/LevelCatalogue.h"
#include "support/TestHelpers.h"

#include <limits>

using comptelot::ExerciseKind;
using comptelot::kLevels;
using comptelot::LevelInfo;
using comptelot::levels::Exercise;
using comptelot::levels::Help;
using comptelot::levels::Paint;
using comptelot::levels::SeriesEngine;

// Runs exercises with chosen numbers in place of random ones and compares what they hold
// afterwards: paint, captions, boxes, verdict and help. An exercise is made for a kind, draws its
// numbers through a callback, takes an answer, and is then asked for its verdict, help or right
// answer; a new draw must clear what the last one left. Where the outcome depends on the stage of
// the series, a SeriesEngine is moved forward by hand and passed to the exercise. The metatype
// declaration is what lets ExerciseKind be a column of the data tables.
Q_DECLARE_METATYPE(ExerciseKind)

namespace {

// An exercise of that kind with these numbers drawn.
std::unique_ptr<Exercise> drawn(ExerciseKind kind, const QList<int>& numbers) {
    auto exercise = Exercise::make(kind);
    int next = 0;
    // The exercise decides how many numbers it takes, calling back once for each. QList::value()
    // gives 0 past the end of the list instead of asserting, so a kind that asks for too many gets
    // a 0, which no level draws.
    exercise->draw([&] { return numbers.value(next++); });
    return exercise;
}

// The pupil's answer written as a text: "3,4" colours the first 3 squares of the
// top block and the first 4 of the bottom one, or types "3" and "4" in the boxes.
void answer(Exercise& exercise, const QString& given) {
    // Empty parts are kept: "," gives two empty answers, one per box, and "" gives a single one.
    const QStringList parts = given.split(QLatin1Char(','));
    for (int i = 0; i < parts.size(); ++i) {
        if (exercise.colouring()) {
            // toInt() gives 0 for an empty part, so nothing is coloured. Toggling turns a coloured
            // square white again, so this must follow a draw, when the squares are still white.
            for (int s = 0; s < parts[i].toInt(); ++s) {
                exercise.toggle(i, s);
            }
        } else {
            // The text goes in as written, since a leading zero matters to the verdict: "07" is
            // not "7".
            exercise.type(i, parts[i]);
        }
    }
}

// How a block is painted: one letter per square, W, Y or B, and its numbers.
QString paintOf(const Exercise& exercise, int block) {
    QString letters;
    for (Paint p : exercise.blocks()[block].paint) {
        // Paint that is neither white nor yellow reads as B.
        letters += p == Paint::White    ? QLatin1Char('W')
                   : p == Paint::Yellow ? QLatin1Char('Y')
                                        : QLatin1Char('B');
    }
    return letters;
}
QList<int> numbersOf(const Exercise& exercise, int block) {
    QList<int> written;
    // A caption of 0 stands for a square without a number. The result keeps the order of the
    // squares but not their positions.
    for (int n : exercise.blocks()[block].captions) {
        if (n > 0) {
            written << n;
        }
    }
    return written;
}

} // namespace

// Qt Test runs the private slots, calling a slot ending in _data first to fill the table of the
// slot it is named after, whose body then runs once per row.
class TestExercise : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every level's exercise, drawn with the engine at each range: its numbers lie in
    // 1..R, the question's squares are yellow where it colours them, and the answer
    // starts empty.
    void drawsWithinTheRange_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("k");
        for (const LevelInfo& level : kLevels) {
            // The row holds the index of the range, not its limit, because chooseRange() takes the
            // index.
            for (int k = 0; k < int(level.ranges.size()); ++k) {
                QTest::addRow("level %d, range %d", level.number, k) << level.number << k;
            }
        }
    }
    void drawsWithinTheRange() {
        QFETCH(int, level);
        QFETCH(int, k);
        const LevelInfo& row = comptelot::levelInfo(level);
        SeriesEngine engine(row.ranges);
        // The range has to be chosen before anything is drawn, as range() is then the upper bound
        // the numbers are checked against.
        engine.chooseRange(k);
        auto exercise = Exercise::make(row.exercise);
        QVERIFY(exercise->numbers().isEmpty());
        // The lowest value, the middle, and the largest float below 1, to reach both ends of the
        // range. An exercise with two numbers gets the same value for both.
        for (const float u : {0.0f, 0.5f, 0.99999994f}) {
            // Both calls are made whatever the kind: one that is typed ignores the toggle, and one
            // that is coloured ignores the typing. Whichever counts must be gone after the draw.
            exercise->toggle(0, 0); // an answer from the exercise before
            exercise->type(0, QStringLiteral("3"));
            exercise->draw([&] { return engine.draw(u); });
            QCOMPARE(exercise->numbers().size(), row.sums ? 2 : 1);
            for (int n : exercise->numbers()) {
                QVERIFY(n >= 1 && n <= engine.range());
            }
            // Where the answer is typed, the yellow squares are the question and block b holds
            // number b. Where it is coloured, they would give the answer away, so none may be
            // yellow.
            const bool paintsTheQuestion = row.answer != comptelot::AnswerKind::SquaresToColour;
            for (int b = 0; b < exercise->blocks().size(); ++b) {
                const int yellow = exercise->blocks()[b].count(Paint::Yellow);
                QCOMPARE(yellow, paintsTheQuestion ? exercise->numbers()[b] : 0);
                QVERIFY(numbersOf(*exercise, b).isEmpty());
                // Every number the level can draw fits in its block.
                QVERIFY(engine.range() <= exercise->blocks()[b].size());
            }
            for (const QString& box : exercise->boxes()) {
                QVERIFY(box.isEmpty());
            }
            QCOMPARE(exercise->colouring(), !paintsTheQuestion);
            QCOMPARE(exercise->help(), Help());
        }
    }

    // Every verdict and every help of every kind.
    void verdictsAndHelps_data() {
        QTest::addColumn<ExerciseKind>("kind");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QString>("given");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QStringList>("help");
        // Of these rows, above is true just where a single answer is too big, such as 8 for 7 or
        // 13 for 12. The kinds with one help text per block have it false throughout.
        QTest::addColumn<bool>("above");
        // One empty text, not an empty list: a kind with a single help text keeps its place even
        // when there is nothing to say.
        const QStringList none = {QString()};
        const QString tooMany = QStringLiteral("Tu as colorié trop de cases !");
        const QString tooFew = QStringLiteral("Tu n'as pas colorié assez de cases !");
        for (ExerciseKind kind :
             {ExerciseKind::ColourHeardNumber, ExerciseKind::ColourShownNumber}) {
            const char* k = kind == ExerciseKind::ColourHeardNumber ? "heard" : "shown";
            // The help only tells "too many" from the rest, so a right count of 7 still gets the
            // "not enough" text if help is asked for.
            QTest::addRow("%s: 7 coloured", k)
                << kind << QList<int>{7} << "7" << true << QStringList{tooFew} << false;
            QTest::addRow("%s: 8 coloured", k)
                << kind << QList<int>{7} << "8" << false << QStringList{tooMany} << true;
            QTest::addRow("%s: none", k)
                << kind << QList<int>{7} << "0" << false << QStringList{tooFew} << false;
        }
        // These texts compare the true number with the pupil's answer, not the other way round:
        // typing 8 for 7 gives "plus petit".
        const QString smaller = QStringLiteral("Le nombre de cases coloriées est plus petit !");
        const QString greater = QStringLiteral("Le nombre de cases coloriées est plus grand !");
        const auto count = ExerciseKind::CountSquares;
        QTest::newRow("count: 7") << count << QList<int>{7} << "7" << true << QStringList{greater}
                                  << false;
        // The verdict goes by the text and the help by its value. "07" is therefore wrong, yet its
        // value 7 is not above 7, so the help is the one for an answer that is too small.
        QTest::newRow("count: 07")
            << count << QList<int>{7} << "07" << false << QStringList{greater} << false;
        QTest::newRow("count: 8") << count << QList<int>{7} << "8" << false << QStringList{smaller}
                                  << true;
        // An empty box counts as 0 for the help, hence "plus grand".
        QTest::newRow("count: empty")
            << count << QList<int>{7} << "" << false << QStringList{greater} << false;
        const auto two = ExerciseKind::CountTwoBlocks;
        const QString topSmaller =
            QStringLiteral("Le nombre de cases coloriées en haut est plus petit !");
        const QString topGreater =
            QStringLiteral("Le nombre de cases coloriées en haut est plus grand !");
        const QString bottomSmaller =
            QStringLiteral("Le nombre de cases coloriées en bas est plus petit !");
        const QString bottomGreater =
            QStringLiteral("Le nombre de cases coloriées en bas est plus grand !");
        QTest::newRow("two blocks: 3 + 4")
            << two << QList<int>{3, 4} << "3,4" << true << QStringList{"", ""} << false;
        // Each box is checked against its own block: 4 and 3 also make 7 but are wrong. The top
        // gets "plus petit" as 4 > 3, the bottom "plus grand" as 3 < 4.
        QTest::newRow("two blocks: 4 + 3") << two << QList<int>{3, 4} << "4,3" << false
                                           << QStringList{topSmaller, bottomGreater} << false;
        // Here an equal value gives an empty text, unlike the single block, so "03" is wrong with
        // no help to show for it.
        QTest::newRow("two blocks: 03 + 4")
            << two << QList<int>{3, 4} << "03,4" << false << QStringList{"", ""} << false;
        QTest::newRow("two blocks: 2 + 5") << two << QList<int>{3, 4} << "2,5" << false
                                           << QStringList{topGreater, bottomSmaller} << false;
        QTest::newRow("two blocks: empty") << two << QList<int>{3, 4} << "," << false
                                           << QStringList{topGreater, bottomGreater} << false;
        const auto colour = ExerciseKind::ColourAddition;
        const QString topMany = QStringLiteral("Tu as colorié trop de cases en haut !");
        const QString topFew = QStringLiteral("Tu n'as pas colorié assez de cases en haut !");
        const QString bottomMany = QStringLiteral("Tu as colorié trop de cases en bas !");
        const QString bottomFew = QStringLiteral("Tu n'as pas colorié assez de cases en bas !");
        QTest::newRow("addition: 2 and 3")
            << colour << QList<int>{2, 3} << "2,3" << true << QStringList{"", ""} << false;
        // Swapping the two numbers is right, but the help still compares block by block: 3 > 2 at
        // the top, 2 < 3 at the bottom.
        QTest::newRow("addition: 3 and 2") << colour << QList<int>{2, 3} << "3,2" << true
                                           << QStringList{topMany, bottomFew} << false;
        // The whole sum in one block is accepted too, in either block.
        QTest::newRow("addition: 5 and 0") << colour << QList<int>{2, 3} << "5,0" << true
                                           << QStringList{topMany, bottomFew} << false;
        QTest::newRow("addition: 0 and 5") << colour << QList<int>{2, 3} << "0,5" << true
                                           << QStringList{topFew, bottomMany} << false;
        // A total of 5 is not enough. The splits accepted are the numbers as drawn, the same
        // swapped, or the sum in a single block; 4 and 1 is none of these.
        QTest::newRow("addition: 4 and 1") << colour << QList<int>{2, 3} << "4,1" << false
                                           << QStringList{topMany, bottomFew} << false;
        // The top is exact and gets an empty text; only the bottom, 4 for 3, has something to say.
        QTest::newRow("addition: 2 and 4")
            << colour << QList<int>{2, 3} << "2,4" << false << QStringList{"", bottomMany} << false;
        QTest::newRow("addition: nothing") << colour << QList<int>{2, 3} << "0,0" << false
                                           << QStringList{topFew, bottomFew} << false;
        QTest::newRow("addition: 4+4, 8 and 0") << colour << QList<int>{4, 4} << "8,0" << true
                                                << QStringList{topMany, bottomFew} << false;
        // The two kinds differ in when their squares show, not in verdict or help, so they share
        // their rows.
        for (ExerciseKind kind : {ExerciseKind::AddWithSquares, ExerciseKind::AddWithoutSquares}) {
            const char* k = kind == ExerciseKind::AddWithSquares ? "sum" : "sum unseen";
            QTest::addRow("%s: 12", k) << kind << QList<int>{7, 5} << "12" << true << none << false;
            // Value 12 equals the sum, so there is no help text, but the extra zero makes the
            // answer wrong.
            QTest::addRow("%s: 012", k)
                << kind << QList<int>{7, 5} << "012" << false << none << false;
            QTest::addRow("%s: 13", k) << kind << QList<int>{7, 5} << "13" << false
                                       << QStringList{"Le résultat est plus petit !"} << true;
            QTest::addRow("%s: 3", k) << kind << QList<int>{7, 5} << "3" << false
                                      << QStringList{"Le résultat est plus grand !"} << false;
            // The two numbers written side by side instead of added: 75 is above 12.
            QTest::addRow("%s: 75", k) << kind << QList<int>{7, 5} << "75" << false
                                       << QStringList{"Le résultat est plus petit !"} << true;
        }
    }
    void verdictsAndHelps() {
        QFETCH(ExerciseKind, kind);
        QFETCH(QList<int>, numbers);
        QFETCH(QString, given);
        QFETCH(QStringList, help);
        QFETCH(bool, above);
        auto exercise = drawn(kind, numbers);
        // Catches a row whose list does not match the count of numbers the kind draws.
        QCOMPARE(exercise->numbers(), numbers);
        answer(*exercise, given);
        QTEST(exercise->isRight(), "right");
        QCOMPARE(exercise->help(), Help()); // nothing before Aide
        // Help is asked for in the rows with a right answer as well, so their help column is what
        // the comparison gives, not a sign that the answer was wrong.
        exercise->giveHelp();
        QCOMPARE(exercise->help().texts, help);
        QCOMPARE(exercise->help().above, above);
    }

    // The help is the answer's at Aide, and stays until the next draw.
    void helpIsKeptUntilTheNextDraw() {
        auto exercise = drawn(ExerciseKind::CountSquares, {7});
        exercise->type(0, QStringLiteral("9"));
        exercise->giveHelp();
        // Worked out again now, the help would be "plus grand", since 2 < 7. The text for 9 must
        // remain.
        exercise->type(0, QStringLiteral("2"));
        QCOMPARE(exercise->help().texts,
                 QStringList{"Le nombre de cases coloriées est plus petit !"});
        exercise->draw([] { return 3; });
        QCOMPARE(exercise->help(), Help());
    }

    // A click colours a white square and takes any colour off; a level whose answer
    // is typed ignores clicks, and one whose answer is coloured has no box.
    void clicksAndTyping() {
        auto colour = drawn(ExerciseKind::ColourShownNumber, {4});
        colour->toggle(0, 3);
        colour->toggle(0, 5);
        colour->toggle(0, 3);
        colour->toggle(0, 20); // no such square
        colour->toggle(1, 0);  // no such block
        colour->type(0, QStringLiteral("4"));
        // Square 3 was toggled twice and is white again, square 5 once and is yellow. The block
        // has 20 squares, numbered from 0, so 20 is the first index outside it.
        QCOMPARE(paintOf(*colour, 0), QStringLiteral("WWWWWYWWWWWWWWWWWWWW"));
        QVERIFY(colour->boxes().isEmpty());
        auto count = drawn(ExerciseKind::CountSquares, {4});
        count->toggle(0, 10);
        // The four yellow squares come from the draw, and the click on square 10 leaves no trace.
        QCOMPARE(paintOf(*count, 0), QStringLiteral("YYYYWWWWWWWWWWWWWWWW"));
        count->type(0, QStringLiteral("4"));
        QCOMPARE(count->boxes(), QStringList{"4"});
    }

    // After a second wrong answer each kind shows the right answer.
    void rightAnswerShown_data() {
        QTest::addColumn<ExerciseKind>("kind");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QStringList>("paints");        // per block
        QTest::addColumn<QList<QList<int>>>("written"); // numbers on the squares, per block
        QTest::addColumn<QStringList>("boxes");
        // The right answer replaces the pupil's squares instead of being added to them: of the 6
        // coloured, the first 3 turn blue and the other 3 white.
        QTest::newRow("colour 3, 6 coloured")
            << ExerciseKind::ColourShownNumber << QList<int>{3} << "6"
            << QStringList{"BBBWWWWWWWWWWWWWWWWW"} << QList<QList<int>>{{1, 2, 3}} << QStringList{};
        // Squares that were the question stay yellow; they gain their numbers, and the box gets
        // the right answer in place of the "5" typed.
        QTest::newRow("count 4") << ExerciseKind::CountSquares << QList<int>{4} << "5"
                                 << QStringList{"YYYYWWWWWWWWWWWWWWWW"}
                                 << QList<QList<int>>{{1, 2, 3, 4}} << QStringList{"4"};
        // Each block is numbered from 1, as each has its own box to explain.
        QTest::newRow("two blocks 2 + 3")
            << ExerciseKind::CountTwoBlocks << QList<int>{2, 3} << "3,2"
            << QStringList{"YYWWWWWWWW", "YYYWWWWWWW"} << QList<QList<int>>{{1, 2}, {1, 2, 3}}
            << QStringList{"2", "3"};
        QTest::newRow("addition 2 + 3, 1 and 1")
            << ExerciseKind::ColourAddition << QList<int>{2, 3} << "1,1"
            << QStringList{"BBWWWWWWWW", "BBBWWWWWWW"} << QList<QList<int>>{{1, 2}, {1, 2, 3}}
            << QStringList{};
        for (ExerciseKind kind : {ExerciseKind::AddWithSquares, ExerciseKind::AddWithoutSquares}) {
            // The numbering runs on from the top block into the bottom one, 1 2 then 3 4 5, so the
            // last number written is the sum that goes in the box.
            QTest::addRow("%s 2 + 3", kind == ExerciseKind::AddWithSquares ? "sum" : "sum unseen")
                << kind << QList<int>{2, 3} << "4" << QStringList{"YYWWWWWWWW", "YYYWWWWWWW"}
                << QList<QList<int>>{{1, 2}, {3, 4, 5}} << QStringList{"5"};
        }
    }
    void rightAnswerShown() {
        QFETCH(ExerciseKind, kind);
        QFETCH(QList<int>, numbers);
        QFETCH(QString, given);
        QFETCH(QStringList, paints);
        QFETCH(QList<QList<int>>, written);
        auto exercise = drawn(kind, numbers);
        answer(*exercise, given);
        // Keeps the rows honest: the given answer must really be a wrong one.
        QVERIFY(!exercise->isRight());
        exercise->revealRightAnswer();
        // The sizes are compared first because a failed QCOMPARE leaves the function, so the loop
        // cannot index a block that is not there.
        QCOMPARE(exercise->blocks().size(), paints.size());
        for (int b = 0; b < paints.size(); ++b) {
            QCOMPARE(paintOf(*exercise, b), paints[b]);
            QCOMPARE(numbersOf(*exercise, b), written[b]);
        }
        QTEST(exercise->boxes(), "boxes");
        // The next exercise starts with nothing numbered and nothing typed.
        exercise->draw([] { return 1; });
        for (int b = 0; b < paints.size(); ++b) {
            QVERIFY(numbersOf(*exercise, b).isEmpty());
        }
    }

    // The question: the number shown at once, or heard and shown once the exercise
    // is over; the additions as two numbers.
    void question() {
        // The engine only supplies the stage of the series here. The 14 comes from drawn(), not
        // from the chosen range.
        SeriesEngine engine(comptelot::levelInfo(1).ranges);
        engine.chooseRange(3);
        engine.start(QStringLiteral("Léa"));
        auto heard = drawn(ExerciseKind::ColourHeardNumber, {14});
        auto shown = drawn(ExerciseKind::ColourShownNumber, {14});
        QCOMPARE(heard->saidNumber(), 14);
        // One empty text while the exercise is under way: the question has its place but does not
        // give the number away. The same call returns "14" once the engine has taken the right
        // answer.
        QCOMPARE(heard->question(engine), QStringList{QString()});
        QCOMPARE(heard->spokenQuestion(), QString());
        // 0 means there is no number to say aloud; numbers drawn start at 1, so it cannot be
        // mistaken for one.
        QCOMPARE(shown->saidNumber(), 0);
        QCOMPARE(shown->question(engine), QStringList{"14"});
        QCOMPARE(shown->spokenQuestion(), QStringLiteral("14"));
        engine.answer(true);
        QCOMPARE(heard->question(engine), QStringList{"14"});
        auto sum = drawn(ExerciseKind::AddWithoutSquares, {3, 8});
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(sum->question(engine), (QStringList{"3", "8"}));
        QCOMPARE(sum->spokenQuestion(), QStringLiteral("3 + 8"));
        // A kind with no number to show returns an empty list, not a list holding an empty text as
        // the heard number does.
        QVERIFY(drawn(ExerciseKind::CountSquares, {3})->question(engine).isEmpty());
    }

    // Which squares show and can be used, step by step of an exercise: the first
    // exercise's squares are enabled until the first check; Aide enables them again
    // (but on the level whose squares show only with the help); the squares a pupil
    // colours are enabled while an answer can be given.
    void squaresShownAndEnabled_data() {
        QTest::addColumn<ExerciseKind>("kind");
        QTest::addColumn<QString>("shown");   // top block, before Commencer, then after
                                              // Commencer, Valider (wrong), Aide, Valider
                                              // (wrong), Suivant
        QTest::addColumn<QString>("enabled"); // the same steps, 1 or 0
        QTest::newRow("colour") << ExerciseKind::ColourShownNumber << "0 20 20 20 20 20"
                                << "1 1 0 1 0 1";
        QTest::newRow("count") << ExerciseKind::CountSquares << "0 20 20 20 20 20"
                               << "1 1 0 1 0 0";
        QTest::newRow("two blocks") << ExerciseKind::CountTwoBlocks << "0 10 10 10 10 10"
                                    << "1 1 0 1 0 0";
        QTest::newRow("addition") << ExerciseKind::ColourAddition << "0 10 10 10 10 10"
                                  << "1 1 0 1 0 1";
        // Only as many squares as the top number show: 3 in the first exercise, 5 in the second.
        // The kinds above show their whole block, 20 or 10 squares.
        QTest::newRow("sum") << ExerciseKind::AddWithSquares << "0 3 3 3 3 5"
                             << "1 1 0 1 0 0";
        // Nothing shows until Aide, then the 3 squares stay through the second wrong answer and go
        // with Suivant. They are not enabled by Aide.
        QTest::newRow("sum unseen") << ExerciseKind::AddWithoutSquares << "0 0 0 3 3 0"
                                    << "1 1 0 0 0 0";
    }
    void squaresShownAndEnabled() {
        QFETCH(ExerciseKind, kind);
        QFETCH(QString, shown);
        QFETCH(QString, enabled);
        // Level 6 serves for every kind, as the numbers come from the list below and the engine is
        // used for its state.
        SeriesEngine engine(comptelot::levelInfo(6).ranges);
        auto exercise = Exercise::make(kind);
        QStringList seenShown, seenEnabled;
        auto look = [&] {
            seenShown << QString::number(exercise->shownSquares(0, engine));
            seenEnabled << QString::number(int(exercise->squaresEnabled(engine)));
        };
        look();
        engine.chooseRange(1);
        engine.start(QStringLiteral("Léa"));
        int next = 0;
        // Both draws read on in the same list: a kind with two numbers takes 3 and 4, then 5 and
        // 6, while a kind with one takes 3, then 4.
        const QList<int> draws = {3, 4, 5, 6};
        exercise->draw([&] { return draws[next++]; });
        look();
        engine.answer(false);
        look();
        // Only the engine is told of the help; giveHelp() is not called, so what shows and is
        // enabled must follow from the engine's state.
        engine.help();
        look();
        engine.answer(false);
        look();
        engine.next();
        exercise->draw([&] { return draws[next++]; });
        look();
        // Joined into one text, a failure prints all six steps side by side.
        QCOMPARE(seenShown.join(QLatin1Char(' ')), shown);
        QCOMPARE(seenEnabled.join(QLatin1Char(' ')), enabled);
    }

    void typedValueReadsTheLeadingDigits_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("12") << "12" << 12;
        QTest::newRow("012") << "012" << 12;
        QTest::newRow("7a") << "7a" << 7;
        // Too many digits for an int give the largest int instead of wrapping round to a small or
        // negative value.
        QTest::newRow("too long") << "99999999999999" << std::numeric_limits<int>::max();
    }
    void typedValueReadsTheLeadingDigits() {
        QFETCH(QString, text);
        QTEST(Exercise::typedValue(text), "value");
    }
};

COMPTELOT_TEST_MAIN(TestExercise)
#include "tst_exercise.moc"
