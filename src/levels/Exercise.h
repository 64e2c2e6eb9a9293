// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The exercise of a level as a value, with no widget: the numbers drawn, what the
// squares and boxes show, the answer the pupil has given so far, the verdict, the
// help and the right answer shown after a second wrong answer. One kind of exercise
// per kind of level (ExerciseKind, from the level's row of the catalogue); the level
// window holds one, forwards the pupil's clicks and typing to it and sets every
// square, box, question and help label from it. The series around the exercises
// (range, tries, score) is the SeriesEngine's.

#include "state/LevelCatalogue.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace comptelot::levels {

class SeriesEngine;

// The colour of a square: plain, coloured (by the pupil, or by the question), or
// the right answer shown after a second wrong answer.
enum class Paint : quint8 { White, Yellow, Blue };

// One block of squares (Carré, Carré1) as the exercise shows it.
struct Squares {
    QList<Paint> paint;
    QList<int> captions; // the number written on each square; 0 for none

    int size() const { return int(paint.size()); }
    int count(Paint p) const { return int(paint.count(p)); }
};

// What Aide shows: one text per help label (lblAide, or lblAide1 and lblAide2), and
// whether the answer given was above the right one (the level's row of the
// catalogue says which recording each direction plays).
struct Help {
    QStringList texts;
    bool above = false;

    friend bool operator==(const Help&, const Help&) = default;
};

class Exercise {
public:
    virtual ~Exercise() = default;

    // The exercise of that kind, before its first draw.
    static std::unique_ptr<Exercise> make(ExerciseKind kind);

    // The number a typed text stands for, as the help reads it: its leading digits, so
    // an empty box reads 0.
    static int typedValue(const QString& text);
    // A typed answer is right when it is exactly the decimal numeral: no leading zero,
    // no space.
    static bool isNumeral(const QString& text, int n) { return text == QString::number(n); }

    ExerciseKind kind() const { return kind_; }

    // Commencer and Suivant: a new exercise whose numbers drawNumber gives, in order
    // (each from 1 to R); the answer starts empty, no square is numbered, no help.
    void draw(const std::function<int()>& drawNumber);
    // The numbers drawn for the current exercise (none before the first draw).
    const QList<int>& numbers() const { return numbers_; }

    // The pupil's actions. A click on a square colours it yellow when it is white and
    // takes any other colour off (the levels whose answer is coloured; the others
    // ignore it); a box's text is what the pupil has typed in it.
    void toggle(int block, int square);
    void type(int box, const QString& text);

    // Valider: whether the answer given now is right.
    virtual bool isRight() const = 0;
    // Aide: the help for the answer given now, kept until the next draw.
    void giveHelp() { help_ = helpFor(); }
    const Help& help() const { return help_; }
    // A second wrong answer: the right answer shows in the squares and boxes.
    virtual void revealRightAnswer() = 0;

    // What the window shows.
    const QList<Squares>& blocks() const { return blocks_; }
    const QStringList& boxes() const { return boxes_; }
    // Whether the pupil's answer is coloured squares (else it is typed in boxes).
    bool colouring() const;
    // The texts of the question labels (lbl1, lbl2) in this state of the series.
    virtual QStringList question(const SeriesEngine& series) const;
    // What assistive technology is told of a new exercise; empty for nothing.
    virtual QString spokenQuestion() const { return QString(); }
    // The number said aloud at each new exercise, which the question shows only once
    // the exercise is over; 0 where nothing is said.
    int saidNumber() const;
    // How many squares of a block show (the first ones), and whether they are enabled.
    virtual int shownSquares(int block, const SeriesEngine& series) const;
    virtual bool squaresEnabled(const SeriesEngine& series) const;

protected:
    // numbers drawn per exercise, the sizes of its blocks of squares, its boxes.
    Exercise(ExerciseKind kind, int numbers, QList<int> blockSizes, int boxes);

    // What the question colours when it is drawn: nothing by default.
    virtual void paintQuestion() {}
    virtual Help helpFor() const = 0;

    // Squares 0 to n - 1 of a block take the colour, the others become white.
    void paintFirst(int block, int n, Paint paint);
    // Squares 0 to count - 1 of a block are numbered from, from + 1...
    void numberFirst(int block, int count, int from = 1);
    void clearNumbers(int block);
    void setBox(int box, const QString& text) { boxes_[box] = text; }

private:
    ExerciseKind kind_;
    int numberCount_;
    QList<int> numbers_;
    QList<Squares> blocks_;
    QStringList boxes_;
    Help help_;
};

// Level 5's rule: the top and bottom counts of yellow squares answer a + b when
// they are a and b, b and a, or the whole sum in one block and none in the other.
bool acceptedAddition(int top, int bottom, int a, int b);

} // namespace comptelot::levels
