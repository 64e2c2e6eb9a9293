#include "levels/Level2.h"

#include "ui/Geometry.h"
#include "ui/Look.h"
#include "ui/SquareLabel.h"

#include <QLabel>

namespace comptelot::levels {

const QColor Level2Window::kWhite(255, 255, 255);
const QColor Level2Window::kYellow(255, 255, 0);
const QColor Level2Window::kBlue(0, 0, 255);

Level2Window::Level2Window(MainWindow& main) : LevelWindow(main, 2) {
    ui::LabelLook question;
    question.font = ui::timesFont(72);
    question.text = QColor(0, 0, 192);
    question.back = QColor(128, 255, 128);
    question.align = Qt::AlignHCenter | Qt::AlignTop;
    question.framed = true;
    question.wrap = false;
    lbl1_ = ui::makeLabel(this, QStringLiteral("lbl1"), QString(),
                          ui::twRect(8160, 2280, 2055, 1815), question);
    squares_ = makeSquares(QStringLiteral("Carré"), 20, 2760, true);
    for (ui::SquareLabel* square : squares_) {
        connect(square, &ui::SquareLabel::clicked, this, &Level2Window::squareClicked);
    }
    lblAide_ = makeHelpLabel(QStringLiteral("lblAide"), ui::twRect(6840, 4560, 4695, 495), 15.75);
    open();
}

void Level2Window::setQuestionVisible(bool visible) {
    lbl1_->setVisible(visible);
}

void Level2Window::setAnswerInputsVisible(bool visible) {
    for (ui::SquareLabel* square : squares_) {
        square->setVisible(visible);
    }
}

void Level2Window::setSquaresEnabled(bool enabled) {
    for (ui::SquareLabel* square : squares_) {
        square->setEnabled(enabled);
    }
}

void Level2Window::disableAnswerInputs(bool) {
    setSquaresEnabled(false);
}

void Level2Window::enableAnswerInputs() {
    setSquaresEnabled(true);
}

void Level2Window::clearAnswerInputs() {
    for (ui::SquareLabel* square : squares_) {
        square->clear();
    }
    setSquaresEnabled(true);
}

void Level2Window::DrawExercise() {
    target_ = drawNumber();
    for (ui::SquareLabel* square : squares_) {
        square->setColour(kWhite);
    }
    lbl1_->setText(QString::number(target_));
}

void Level2Window::squareClicked(int index) {
    ui::SquareLabel* square = squares_.value(index);
    if (!square || !square->isEnabled()) {
        return;
    }
    square->setColour(square->colour() == kWhite ? kYellow : kWhite);
}

int Level2Window::yellowCount() const {
    int count = 0;
    for (const ui::SquareLabel* square : squares_) {
        if (square->colour() == kYellow) {
            ++count;
        }
    }
    return count;
}

bool Level2Window::CheckAnswer() {
    lastCount_ = yellowCount();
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
    for (ui::SquareLabel* square : squares_) {
        square->setColour(kWhite);
        square->clear();
    }
    for (int k = 1; k <= target_ && k <= squares_.size(); ++k) {
        squares_[k - 1]->setColour(kBlue);
        squares_[k - 1]->setText(QString::number(k));
    }
}

} // namespace comptelot::levels
