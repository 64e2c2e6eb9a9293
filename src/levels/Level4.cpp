// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/Level4.h"

#include "ui/Geometry.h"
#include "ui/TextBox.h"

#include <QLabel>

namespace comptelot::levels {

namespace {

// The direction for one box: empty when it holds the count.
QString direction(int typed, int count, const QString& where) {
    if (typed > count) {
        return QStringLiteral("Le nombre de cases coloriées en %1 est plus petit !").arg(where);
    }
    if (typed < count) {
        return QStringLiteral("Le nombre de cases coloriées en %1 est plus grand !").arg(where);
    }
    return QString();
}

} // namespace

Level4Window::Level4Window(RunState& main) : BoxLevelWindow(main, 4) {
    text1_ = makeAnswerBox(QStringLiteral("Text1"), ui::twRect(6840, 2400, 1695, 1470), 60, true);
    lblSigne_ = makeSignLabel(QStringLiteral("lblSigne"), QStringLiteral("+"),
                              ui::twRect(8640, 2400, 735, 1215), 60);
    text2_ = makeAnswerBox(QStringLiteral("Text2"), ui::twRect(9480, 2400, 1695, 1470), 60, false);
    boxes_ << text1_ << text2_;
    blocks_ << SquareBlock(makeSquares(QStringLiteral("Carré"), 10, 2760, false))
            << SquareBlock(makeSquares(QStringLiteral("Carré1"), 10, 5640, false));
    lblAide1_ = makeHelpLabel(QStringLiteral("lblAide1"), ui::twRect(6480, 4200, 5295, 375), 11.25);
    lblAide2_ = makeHelpLabel(QStringLiteral("lblAide2"), ui::twRect(6480, 4680, 5295, 375), 11.25);
    open();
}

QList<int> Level4Window::exerciseValues() const {
    return top_ > 0 ? QList<int>{top_, bottom_} : QList<int>{};
}

void Level4Window::setQuestionVisible(bool visible) {
    lblSigne_->setVisible(visible);
}

void Level4Window::DrawExercise() {
    top_ = drawNumber();
    blocks_[0].paintFirst(top_, kSquareYellow);
    bottom_ = drawNumber();
    blocks_[1].paintFirst(bottom_, kSquareYellow);
}

bool Level4Window::CheckAnswer() {
    return isNumeral(text1_->text(), top_) && isNumeral(text2_->text(), bottom_);
}

void Level4Window::ShowHelp() {
    play(QStringLiteral("OLE5"));
    lblAide1_->setText(direction(typedValue(text1_->text()), top_, QStringLiteral("haut")));
    lblAide2_->setText(direction(typedValue(text2_->text()), bottom_, QStringLiteral("bas")));
}

void Level4Window::ShowRightAnswer() {
    text1_->setText(QString::number(top_));
    text2_->setText(QString::number(bottom_));
    blocks_[0].number(top_);
    blocks_[1].number(bottom_);
}

} // namespace comptelot::levels
