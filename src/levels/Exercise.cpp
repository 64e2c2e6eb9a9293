// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/Exercise.h"

#include "levels/SeriesEngine.h"

#include <limits>

namespace comptelot::levels {

namespace {

using State = SeriesEngine::State;

// The squares of the levels whose answer is typed: disabled by the first check of
// the series; Aide enables them again and Suivant leaves them as they are.
bool enabledUntilFirstCheck(const SeriesEngine& series, bool enabledByHelp) {
    return !series.started() || (enabledByHelp && series.state() == State::SecondTry) ||
           (series.state() == State::Answering && series.exercise() == 1);
}

// Levels 1 and 2: colour as many squares of the grid of twenty as the number shown
// in lbl1, or heard (level 1: lbl1 stays empty until the exercise is over). Any
// squares count, only how many are yellow.
class ColourNumber : public Exercise {
public:
    explicit ColourNumber(ExerciseKind kind) : Exercise(kind, 1, {20}, 0) {}

    bool isRight() const override { return blocks()[0].count(Paint::Yellow) == target(); }
    void revealRightAnswer() override {
        clearNumbers(0);
        paintFirst(0, target(), Paint::Blue);
        numberFirst(0, target());
    }
    QStringList question(const SeriesEngine& series) const override {
        const bool shown = saidNumber() == 0 || series.exerciseOver();
        return {numbers().isEmpty() || !shown ? QString() : QString::number(target())};
    }
    QString spokenQuestion() const override {
        return saidNumber() == 0 ? QString::number(target()) : QString();
    }

protected:
    Help helpFor() const override {
        if (blocks()[0].count(Paint::Yellow) > target()) {
            return {{QStringLiteral("Tu as colorié trop de cases !")}, true};
        }
        return {{QStringLiteral("Tu n'as pas colorié assez de cases !")}, false};
    }

private:
    int target() const { return numbers().value(0); }
};

// Level 3: the first N squares of the grid of twenty are yellow; the pupil types N
// in Text1. Only the help reads the text as a number.
class CountSquares : public Exercise {
public:
    CountSquares() : Exercise(ExerciseKind::CountSquares, 1, {20}, 1) {}

    bool isRight() const override { return isNumeral(boxes()[0], target()); }
    void revealRightAnswer() override {
        setBox(0, QString::number(target()));
        numberFirst(0, target());
    }

protected:
    void paintQuestion() override { paintFirst(0, target(), Paint::Yellow); }
    Help helpFor() const override {
        if (typedValue(boxes()[0]) > target()) {
            return {{QStringLiteral("Le nombre de cases coloriées est plus petit !")}, true};
        }
        return {{QStringLiteral("Le nombre de cases coloriées est plus grand !")}, false};
    }

private:
    int target() const { return numbers().value(0); }
};

// The direction for one box of level 4: empty when it holds the count.
QString countDirection(int typed, int count, const QString& where) {
    if (typed > count) {
        return QStringLiteral("Le nombre de cases coloriées en %1 est plus petit !").arg(where);
    }
    if (typed < count) {
        return QStringLiteral("Le nombre de cases coloriées en %1 est plus grand !").arg(where);
    }
    return QString();
}

// Level 4: A yellow squares in the top block and B in the bottom one; the pupil
// writes the addition A + B, A in Text1 and B in Text2.
class CountTwoBlocks : public Exercise {
public:
    CountTwoBlocks() : Exercise(ExerciseKind::CountTwoBlocks, 2, {10, 10}, 2) {}

    bool isRight() const override {
        return isNumeral(boxes()[0], numbers()[0]) && isNumeral(boxes()[1], numbers()[1]);
    }
    void revealRightAnswer() override {
        for (int i = 0; i < 2; ++i) {
            setBox(i, QString::number(numbers()[i]));
            numberFirst(i, numbers()[i]);
        }
    }

protected:
    void paintQuestion() override {
        paintFirst(0, numbers()[0], Paint::Yellow);
        paintFirst(1, numbers()[1], Paint::Yellow);
    }
    Help helpFor() const override {
        return {{countDirection(typedValue(boxes()[0]), numbers()[0], QStringLiteral("haut")),
                 countDirection(typedValue(boxes()[1]), numbers()[1], QStringLiteral("bas"))},
                false};
    }
};

// The help for one block of level 5: empty when it holds the number.
QString colouringDirection(int coloured, int wanted, const QString& where) {
    if (coloured > wanted) {
        return QStringLiteral("Tu as colorié trop de cases en %1 !").arg(where);
    }
    if (coloured < wanted) {
        return QStringLiteral("Tu n'as pas colorié assez de cases en %1 !").arg(where);
    }
    return QString();
}

// Level 5: the addition A + B is shown; the pupil colours A squares in the top
// block and B in the bottom one. The help only ever compares each block with its
// own number.
class ColourAddition : public Exercise {
public:
    ColourAddition() : Exercise(ExerciseKind::ColourAddition, 2, {10, 10}, 0) {}

    bool isRight() const override {
        return acceptedAddition(blocks()[0].count(Paint::Yellow), blocks()[1].count(Paint::Yellow),
                                numbers()[0], numbers()[1]);
    }
    void revealRightAnswer() override {
        clearNumbers(0);
        clearNumbers(1);
        for (int i = 0; i < 2; ++i) {
            paintFirst(i, numbers()[i], Paint::Blue);
            numberFirst(i, numbers()[i]);
        }
    }
    QStringList question(const SeriesEngine&) const override {
        if (numbers().isEmpty()) {
            return {};
        }
        return {QString::number(numbers()[0]), QString::number(numbers()[1])};
    }
    QString spokenQuestion() const override {
        return QStringLiteral("%1 + %2").arg(numbers().value(0)).arg(numbers().value(1));
    }

protected:
    Help helpFor() const override {
        return {{colouringDirection(blocks()[0].count(Paint::Yellow), numbers()[0],
                                    QStringLiteral("haut")),
                 colouringDirection(blocks()[1].count(Paint::Yellow), numbers()[1],
                                    QStringLiteral("bas"))},
                false};
    }
};

// Levels 6 and 7: the addition A + B of two numbers of one digit, with A yellow
// squares in the top block and B in the bottom one (the others hidden); the pupil
// types the sum in Text1. Level 7 keeps the squares back: they come up, disabled,
// only with the help after a first wrong answer, and go again at Suivant.
class Addition : public Exercise {
public:
    explicit Addition(ExerciseKind kind) : Exercise(kind, 2, {10, 10}, 1) {}

    bool isRight() const override { return isNumeral(boxes()[0], sum()); }
    void revealRightAnswer() override {
        setBox(0, QString::number(sum()));
        numberFirst(0, numbers()[0]);
        numberFirst(1, numbers()[1], numbers()[0] + 1);
    }
    QStringList question(const SeriesEngine&) const override {
        if (numbers().isEmpty()) {
            return {};
        }
        return {QString::number(numbers()[0]), QString::number(numbers()[1])};
    }
    QString spokenQuestion() const override {
        return QStringLiteral("%1 + %2").arg(numbers().value(0)).arg(numbers().value(1));
    }
    int shownSquares(int block, const SeriesEngine& series) const override {
        return addendsShown(series) ? numbers().value(block) : 0;
    }
    bool squaresEnabled(const SeriesEngine& series) const override {
        return enabledUntilFirstCheck(series, !hidden());
    }

protected:
    void paintQuestion() override {
        paintFirst(0, numbers()[0], Paint::Yellow);
        paintFirst(1, numbers()[1], Paint::Yellow);
    }
    Help helpFor() const override {
        const int typed = typedValue(boxes()[0]);
        if (typed > sum()) {
            return {{QStringLiteral("Le résultat est plus petit !")}, true};
        }
        if (typed < sum()) {
            return {{QStringLiteral("Le résultat est plus grand !")}, false};
        }
        return {{QString()}, false}; // "012" for 12: neither, and not the answer
    }

private:
    int sum() const { return numbers().value(0) + numbers().value(1); }
    bool hidden() const { return kind() == ExerciseKind::AddWithoutSquares; }
    // Level 6 shows them once the series has begun; level 7 from Aide to the end of
    // the exercise.
    bool addendsShown(const SeriesEngine& series) const {
        if (!hidden()) {
            return series.started();
        }
        return series.state() == State::SecondTry ||
               (series.exerciseOver() && series.wrongAnswers() > 0);
    }
};

} // namespace

std::unique_ptr<Exercise> Exercise::make(ExerciseKind kind) {
    switch (kind) {
    case ExerciseKind::ColourHeardNumber:
    case ExerciseKind::ColourShownNumber:
        return std::make_unique<ColourNumber>(kind);
    case ExerciseKind::CountSquares:
        return std::make_unique<CountSquares>();
    case ExerciseKind::CountTwoBlocks:
        return std::make_unique<CountTwoBlocks>();
    case ExerciseKind::ColourAddition:
        return std::make_unique<ColourAddition>();
    case ExerciseKind::AddWithSquares:
    case ExerciseKind::AddWithoutSquares:
        return std::make_unique<Addition>(kind);
    }
    return nullptr;
}

Exercise::Exercise(ExerciseKind kind, int numbers, QList<int> blockSizes, int boxes)
    : kind_(kind), numberCount_(numbers), boxes_(boxes) {
    for (int size : blockSizes) {
        blocks_.append({QList<Paint>(size, Paint::White), QList<int>(size, 0)});
    }
}

int Exercise::typedValue(const QString& text) {
    // The leading digits, as a number; a run too long for an int stays at the top.
    constexpr int kTop = std::numeric_limits<int>::max();
    int value = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            break;
        }
        const int digit = c.unicode() - '0';
        value = value > (kTop - digit) / 10 ? kTop : value * 10 + digit;
    }
    return value;
}

bool Exercise::colouring() const {
    return kind_ == ExerciseKind::ColourHeardNumber || kind_ == ExerciseKind::ColourShownNumber ||
           kind_ == ExerciseKind::ColourAddition;
}

int Exercise::saidNumber() const {
    return kind_ == ExerciseKind::ColourHeardNumber ? numbers_.value(0) : 0;
}

void Exercise::draw(const std::function<int()>& drawNumber) {
    numbers_.clear();
    for (int i = 0; i < numberCount_; ++i) {
        numbers_ << drawNumber();
    }
    for (Squares& block : blocks_) {
        block.paint.fill(Paint::White);
        block.captions.fill(0);
    }
    boxes_.fill(QString());
    help_ = {};
    paintQuestion();
}

void Exercise::toggle(int block, int square) {
    if (!colouring() || block < 0 || block >= blocks_.size() || square < 0 ||
        square >= blocks_[block].size()) {
        return;
    }
    Paint& p = blocks_[block].paint[square];
    p = p == Paint::White ? Paint::Yellow : Paint::White;
}

void Exercise::type(int box, const QString& text) {
    if (box >= 0 && box < boxes_.size()) {
        boxes_[box] = text;
    }
}

QStringList Exercise::question(const SeriesEngine&) const {
    return {};
}

int Exercise::shownSquares(int block, const SeriesEngine& series) const {
    return series.started() ? blocks_.value(block).size() : 0;
}

bool Exercise::squaresEnabled(const SeriesEngine& series) const {
    if (colouring()) {
        return !series.started() || series.canAnswer();
    }
    return enabledUntilFirstCheck(series, true);
}

void Exercise::paintFirst(int block, int n, Paint paint) {
    Squares& squares = blocks_[block];
    for (int i = 0; i < squares.size(); ++i) {
        squares.paint[i] = i < n ? paint : Paint::White;
    }
}

void Exercise::clearNumbers(int block) {
    blocks_[block].captions.fill(0);
}

void Exercise::numberFirst(int block, int count, int from) {
    Squares& squares = blocks_[block];
    for (int i = 0; i < count && i < squares.size(); ++i) {
        squares.captions[i] = from + i;
    }
}

bool acceptedAddition(int top, int bottom, int a, int b) {
    return (top == a && bottom == b) || (top == b && bottom == a) ||
           (bottom == 0 && top == a + b) || (top == 0 && bottom == a + b);
}

} // namespace comptelot::levels
