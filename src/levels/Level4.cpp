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
    topBox_ =
        makeAnswerBox(this, QStringLiteral("Text1"), ui::twRect(6840, 2400, 1695, 1470), 60, true);
    plusSign_ = makeSignLabel(this, QStringLiteral("lblSigne"), QStringLiteral("+"),
                              ui::twRect(8640, 2400, 735, 1215), 60);
    bottomBox_ =
        makeAnswerBox(this, QStringLiteral("Text2"), ui::twRect(9480, 2400, 1695, 1470), 60, false);
    // Named by the heading and the block each count is read from.
    topBox_->setAccessibleName(heading() + QStringLiteral(" : nombre de cases du haut"));
    bottomBox_->setAccessibleName(heading() + QStringLiteral(" : nombre de cases du bas"));
    boxes_ << topBox_ << bottomBox_;
    blocks_ << SquareBlock(makeSquares(this, QStringLiteral("Carré"), 10, 2760, false, kTopBlock))
            << SquareBlock(
                   makeSquares(this, QStringLiteral("Carré1"), 10, 5640, false, kBottomBlock));
    addReader(0, QStringLiteral("Cases coloriées du haut"));
    addReader(1, QStringLiteral("Cases coloriées du bas"));
    topHelp_ = addHelpLabel(QStringLiteral("lblAide1"), ui::twRect(6480, 4200, 5295, 375), 11.25);
    bottomHelp_ =
        addHelpLabel(QStringLiteral("lblAide2"), ui::twRect(6480, 4680, 5295, 375), 11.25);
}

QList<int> Level4Window::exerciseValues() const {
    return topCount_ > 0 ? QList<int>{topCount_, bottomCount_} : QList<int>{};
}

void Level4Window::renderQuestion(const SeriesEngine& engine) {
    plusSign_->setVisible(engine.started());
}

void Level4Window::DrawExercise() {
    topCount_ = drawNumber();
    blocks_[0].paintFirst(topCount_, kSquareYellow);
    bottomCount_ = drawNumber();
    blocks_[1].paintFirst(bottomCount_, kSquareYellow);
}

bool Level4Window::CheckAnswer() {
    return isNumeral(topBox_->text(), topCount_) && isNumeral(bottomBox_->text(), bottomCount_);
}

void Level4Window::ShowHelp() {
    play(QStringLiteral("OLE5"));
    topHelp_->setText(direction(typedValue(topBox_->text()), topCount_, QStringLiteral("haut")));
    bottomHelp_->setText(
        direction(typedValue(bottomBox_->text()), bottomCount_, QStringLiteral("bas")));
}

void Level4Window::ShowRightAnswer() {
    topBox_->setText(QString::number(topCount_));
    bottomBox_->setText(QString::number(bottomCount_));
    blocks_[0].number(topCount_);
    blocks_[1].number(bottomCount_);
}

} // namespace comptelot::levels
