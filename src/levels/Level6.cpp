// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/Level6.h"

#include "ui/Geometry.h"
#include "ui/TextBox.h"

#include <QLabel>

namespace comptelot::levels {

Level6Window::Level6Window(RunState& main) : Level6Window(main, 6) {
    open();
}

Level6Window::Level6Window(RunState& main, int level) : BoxLevelWindow(main, level) {
    lbl1_ = makeQuestionLabel(QStringLiteral("lbl1"), ui::twRect(6600, 2640, 975, 855), 36);
    lblSigne_ = makeSignLabel(QStringLiteral("lblSigne"), QStringLiteral("+"),
                              ui::twRect(7560, 2520, 735, 1215), 48);
    lbl2_ = makeQuestionLabel(QStringLiteral("lbl2"), ui::twRect(8280, 2640, 975, 855), 36);
    lblSigne2_ = makeSignLabel(QStringLiteral("lblSigne2"), QStringLiteral("="),
                               ui::twRect(9360, 2520, 735, 1215), 48);
    text1_ = makeAnswerBox(QStringLiteral("Text1"), ui::twRect(10200, 2400, 1455, 1215), 48, true);
    boxes_ << text1_;
    blocks_ << SquareBlock(makeSquares(QStringLiteral("Carré"), 10, 2760, false))
            << SquareBlock(makeSquares(QStringLiteral("Carré1"), 10, 5640, false));
    lblAide1_ = makeHelpLabel(QStringLiteral("lblAide1"), ui::twRect(6480, 4320, 5295, 615), 21.75);
}

QList<int> Level6Window::exerciseValues() const {
    return first_ > 0 ? QList<int>{first_, second_} : QList<int>{};
}

void Level6Window::setQuestionVisible(bool visible) {
    for (QLabel* label : {lbl1_, lblSigne_, lbl2_, lblSigne2_}) {
        label->setVisible(visible);
    }
}

void Level6Window::drawAddends() {
    first_ = drawNumber();
    second_ = drawNumber();
    lbl1_->setText(QString::number(first_));
    lbl2_->setText(QString::number(second_));
}

void Level6Window::showAddends() {
    blocks_[0].showFirst(first_, kSquareYellow);
    blocks_[1].showFirst(second_, kSquareYellow);
}

void Level6Window::DrawExercise() {
    drawAddends();
    showAddends();
}

bool Level6Window::CheckAnswer() {
    return isNumeral(text1_->text(), first_ + second_);
}

void Level6Window::writeDirection() {
    const int typed = typedValue(text1_->text());
    const int sum = first_ + second_;
    if (typed > sum) {
        lblAide1_->setText(QStringLiteral("Le résultat est plus petit !"));
    } else if (typed < sum) {
        lblAide1_->setText(QStringLiteral("Le résultat est plus grand !"));
    } else {
        lblAide1_->clear(); // "012" for 12: neither, and not the answer
    }
}

void Level6Window::ShowHelp() {
    play(QStringLiteral("OLE5"));
    writeDirection();
}

void Level6Window::ShowRightAnswer() {
    text1_->setText(QString::number(first_ + second_));
    blocks_[0].number(first_);
    blocks_[1].number(second_, first_ + 1);
}

} // namespace comptelot::levels
