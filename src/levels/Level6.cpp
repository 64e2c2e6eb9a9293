// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/Level6.h"

#include "ui/Announce.h"
#include "ui/Geometry.h"
#include "ui/TextBox.h"

#include <QLabel>

namespace comptelot::levels {

Level6Window::Level6Window(RunState& main, int level) : BoxLevelWindow(main, level) {
    firstAddend_ =
        makeQuestionLabel(this, QStringLiteral("lbl1"), ui::twRect(6600, 2640, 975, 855), 36);
    plusSign_ = makeSignLabel(this, QStringLiteral("lblSigne"), QStringLiteral("+"),
                              ui::twRect(7560, 2520, 735, 1215), 48);
    secondAddend_ =
        makeQuestionLabel(this, QStringLiteral("lbl2"), ui::twRect(8280, 2640, 975, 855), 36);
    equalsSign_ = makeSignLabel(this, QStringLiteral("lblSigne2"), QStringLiteral("="),
                                ui::twRect(9360, 2520, 735, 1215), 48);
    answerBox_ =
        makeAnswerBox(this, QStringLiteral("Text1"), ui::twRect(10200, 2400, 1455, 1215), 48, true);
    answerBox_->setAccessibleName(heading());
    boxes_ << answerBox_;
    blocks_ << SquareBlock(makeSquares(this, QStringLiteral("Carré"), 10, 2760, false, kTopBlock))
            << SquareBlock(
                   makeSquares(this, QStringLiteral("Carré1"), 10, 5640, false, kBottomBlock));
    help_ = addHelpLabel(QStringLiteral("lblAide1"), ui::twRect(6480, 4320, 5295, 615), 21.75);
}

QList<int> Level6Window::exerciseValues() const {
    return first_ > 0 ? QList<int>{first_, second_} : QList<int>{};
}

void Level6Window::renderQuestion(const SeriesEngine& engine) {
    for (QLabel* label : {firstAddend_, plusSign_, secondAddend_, equalsSign_}) {
        label->setVisible(engine.started());
    }
}

void Level6Window::renderSquares(const SeriesEngine& engine) {
    // A yellow squares at the top and B at the bottom; the others are hidden.
    const bool shown = addendsShown(engine);
    blocks_[0].setShown(shown ? first_ : 0);
    blocks_[1].setShown(shown ? second_ : 0);
}

void Level6Window::DrawExercise() {
    first_ = drawNumber();
    second_ = drawNumber();
    firstAddend_->setText(QString::number(first_));
    secondAddend_->setText(QString::number(second_));
    blocks_[0].paintFirst(first_, kSquareYellow);
    blocks_[1].paintFirst(second_, kSquareYellow);
}

void Level6Window::announceQuestion() {
    ui::announce(firstAddend_, QStringLiteral("%1 + %2").arg(first_).arg(second_));
}

bool Level6Window::CheckAnswer() {
    return isNumeral(answerBox_->text(), first_ + second_);
}

void Level6Window::writeDirection() {
    const int typed = typedValue(answerBox_->text());
    const int sum = first_ + second_;
    if (typed > sum) {
        help_->setText(QStringLiteral("Le résultat est plus petit !"));
    } else if (typed < sum) {
        help_->setText(QStringLiteral("Le résultat est plus grand !"));
    } else {
        help_->clear(); // "012" for 12: neither, and not the answer
    }
}

void Level6Window::ShowHelp() {
    play(QStringLiteral("OLE5"));
    writeDirection();
}

void Level6Window::ShowRightAnswer() {
    answerBox_->setText(QString::number(first_ + second_));
    blocks_[0].number(first_);
    blocks_[1].number(second_, first_ + 1);
}

} // namespace comptelot::levels
