// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/Level5.h"

#include "ui/Announce.h"
#include "ui/Geometry.h"

#include <QLabel>

namespace comptelot::levels {

namespace {

QString colouringHelp(int coloured, int wanted, const QString& where) {
    if (coloured > wanted) {
        return QStringLiteral("Tu as colorié trop de cases en %1 !").arg(where);
    }
    if (coloured < wanted) {
        return QStringLiteral("Tu n'as pas colorié assez de cases en %1 !").arg(where);
    }
    return QString();
}

} // namespace

Level5Window::Level5Window(RunState& main) : ColouringLevelWindow(main, 5) {
    firstAddend_ =
        makeQuestionLabel(this, QStringLiteral("lbl1"), ui::twRect(6840, 2400, 1695, 1455), 60);
    plusSign_ = makeSignLabel(this, QStringLiteral("lblSigne"), QStringLiteral("+"),
                              ui::twRect(8640, 2400, 735, 1215), 60);
    secondAddend_ =
        makeQuestionLabel(this, QStringLiteral("lbl2"), ui::twRect(9480, 2400, 1695, 1455), 60);
    addBlock(QStringLiteral("Carré"), 10, 2760, kTopBlock);
    addBlock(QStringLiteral("Carré1"), 10, 5640, kBottomBlock);
    topHelp_ = addHelpLabel(QStringLiteral("lblAide1"), ui::twRect(6480, 4200, 5295, 375), 11.25);
    bottomHelp_ =
        addHelpLabel(QStringLiteral("lblAide2"), ui::twRect(6480, 4680, 5295, 375), 11.25);
}

QList<int> Level5Window::exerciseValues() const {
    return first_ > 0 ? QList<int>{first_, second_} : QList<int>{};
}

bool Level5Window::accepted(int top, int bottom, int a, int b) {
    return (top == a && bottom == b) || (top == b && bottom == a) ||
           (bottom == 0 && top == a + b) || (top == 0 && bottom == a + b);
}

void Level5Window::renderQuestion(const SeriesEngine& engine) {
    for (QLabel* label : {firstAddend_, plusSign_, secondAddend_}) {
        label->setVisible(engine.started());
    }
}

void Level5Window::DrawExercise() {
    first_ = drawNumber();
    top().paintFirst(0, kSquareWhite);
    firstAddend_->setText(QString::number(first_));
    second_ = drawNumber();
    bottom().paintFirst(0, kSquareWhite);
    secondAddend_->setText(QString::number(second_));
}

void Level5Window::announceQuestion() {
    ui::announce(firstAddend_, QStringLiteral("%1 + %2").arg(first_).arg(second_));
}

bool Level5Window::CheckAnswer() {
    lastTop_ = top().count(kSquareYellow);
    lastBottom_ = bottom().count(kSquareYellow);
    return accepted(lastTop_, lastBottom_, first_, second_);
}

void Level5Window::ShowHelp() {
    play(QStringLiteral("OLE5"));
    topHelp_->setText(colouringHelp(lastTop_, first_, QStringLiteral("haut")));
    bottomHelp_->setText(colouringHelp(lastBottom_, second_, QStringLiteral("bas")));
}

void Level5Window::ShowRightAnswer() {
    top().clearCaptions();
    bottom().clearCaptions();
    top().paintFirst(first_, kSquareBlue);
    top().number(first_);
    bottom().paintFirst(second_, kSquareBlue);
    bottom().number(second_);
}

} // namespace comptelot::levels
