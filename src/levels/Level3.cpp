// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/Level3.h"

#include "ui/Geometry.h"
#include "ui/TextBox.h"

#include <QLabel>

namespace comptelot::levels {

Level3Window::Level3Window(RunState& main) : BoxLevelWindow(main, 3) {
    answerBox_ =
        makeAnswerBox(this, QStringLiteral("Text1"), ui::twRect(8040, 2280, 2055, 1815), 72, true);
    blocks_ << SquareBlock(makeSquares(this, QStringLiteral("Carré"), 20, 2760, false));
    answerBox_->setAccessibleName(heading());
    addReader(0, QStringLiteral("Cases coloriées"));
    boxes_ << answerBox_;
    help_ = addHelpLabel(QStringLiteral("lblAide"), ui::twRect(6840, 4560, 4695, 495), 12);
}

QList<int> Level3Window::exerciseValues() const {
    return target_ > 0 ? QList<int>{target_} : QList<int>{};
}

void Level3Window::DrawExercise() {
    target_ = drawNumber();
    blocks_[0].paintFirst(target_, kSquareYellow);
}

bool Level3Window::CheckAnswer() {
    return isNumeral(answerBox_->text(), target_);
}

void Level3Window::ShowHelp() {
    if (typedValue(answerBox_->text()) > target_) {
        play(QStringLiteral("OLE5"));
        help_->setText(QStringLiteral("Le nombre de cases coloriées est plus petit !"));
    } else {
        play(QStringLiteral("OLE6"));
        help_->setText(QStringLiteral("Le nombre de cases coloriées est plus grand !"));
    }
}

void Level3Window::ShowRightAnswer() {
    answerBox_->setText(QString::number(target_));
    blocks_[0].number(target_);
}

} // namespace comptelot::levels
