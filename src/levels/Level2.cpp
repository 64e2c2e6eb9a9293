// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/Level2.h"

#include "ui/Announce.h"
#include "ui/Geometry.h"

#include <QLabel>

namespace comptelot::levels {

Level2Window::Level2Window(RunState& main, int level) : ColouringLevelWindow(main, level) {
    question_ =
        makeQuestionLabel(this, QStringLiteral("lbl1"), ui::twRect(8160, 2280, 2055, 1815), 72);
    addBlock(QStringLiteral("Carré"), 20, 2760);
    help_ = addHelpLabel(QStringLiteral("lblAide"), ui::twRect(6840, 4560, 4695, 495), 15.75);
}

QList<int> Level2Window::exerciseValues() const {
    return target_ > 0 ? QList<int>{target_} : QList<int>{};
}

void Level2Window::renderQuestion(const SeriesEngine& engine) {
    question_->setVisible(engine.started());
}

void Level2Window::DrawExercise() {
    target_ = drawNumber();
    grid().paintFirst(0, kSquareWhite);
    presentTarget();
}

void Level2Window::presentTarget() {
    question_->setText(QString::number(target_));
}

void Level2Window::announceQuestion() {
    ui::announce(question_, question_->text());
}

bool Level2Window::CheckAnswer() {
    lastCount_ = grid().count(kSquareYellow);
    return lastCount_ == target_;
}

void Level2Window::ShowHelp() {
    if (lastCount_ > target_) {
        help_->setText(QStringLiteral("Tu as colorié trop de cases !"));
        play(QStringLiteral("OLE5"));
    } else {
        help_->setText(QStringLiteral("Tu n'as pas colorié assez de cases !"));
        play(QStringLiteral("OLE6"));
    }
}

void Level2Window::ShowRightAnswer() {
    grid().clearCaptions();
    grid().paintFirst(target_, kSquareBlue);
    grid().number(target_);
}

} // namespace comptelot::levels
