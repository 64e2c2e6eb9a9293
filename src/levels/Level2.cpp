// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/Level2.h"

#include "ui/Geometry.h"

#include <QLabel>

namespace comptelot::levels {

Level2Window::Level2Window(RunState& main) : Level2Window(main, 2) {
    open();
}

Level2Window::Level2Window(RunState& main, int level) : ColouringLevelWindow(main, level) {
    lbl1_ = makeQuestionLabel(QStringLiteral("lbl1"), ui::twRect(8160, 2280, 2055, 1815), 72);
    addBlock(QStringLiteral("Carré"), 20, 2760);
    lblAide_ = makeHelpLabel(QStringLiteral("lblAide"), ui::twRect(6840, 4560, 4695, 495), 15.75);
}

QList<int> Level2Window::exerciseValues() const {
    return target_ > 0 ? QList<int>{target_} : QList<int>{};
}

void Level2Window::setQuestionVisible(bool visible) {
    lbl1_->setVisible(visible);
}

void Level2Window::DrawExercise() {
    target_ = drawNumber();
    grid().paintFirst(0, kSquareWhite);
    presentTarget();
}

void Level2Window::presentTarget() {
    lbl1_->setText(QString::number(target_));
}

bool Level2Window::CheckAnswer() {
    lastCount_ = grid().count(kSquareYellow);
    return lastCount_ == target_;
}

void Level2Window::ShowHelp() {
    if (lastCount_ > target_) {
        lblAide_->setText(QStringLiteral("Tu as colorié trop de cases !"));
        play(QStringLiteral("OLE5"));
    } else {
        lblAide_->setText(QStringLiteral("Tu n'as pas colorié assez de cases !"));
        play(QStringLiteral("OLE6"));
    }
}

void Level2Window::ShowRightAnswer() {
    grid().clearCaptions();
    grid().paintFirst(target_, kSquareBlue);
    grid().number(target_);
}

} // namespace comptelot::levels
