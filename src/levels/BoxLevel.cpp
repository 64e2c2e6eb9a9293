// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/BoxLevel.h"

#include "ui/SquareLabel.h"
#include "ui/SquareReader.h"
#include "ui/TextBox.h"

#include <limits>

namespace comptelot::levels {

BoxLevelWindow::BoxLevelWindow(RunState& main, int level) : LevelWindow(main, level) {}

// Reading stops at the first character that is not an ASCII digit, so "12a3" gives 12, while "-5"
// and " 7" give 0.
int BoxLevelWindow::typedValue(const QString& text) {
    // The leading digits, as a number; a run too long for an int stays at the top.
    constexpr int kTop = std::numeric_limits<int>::max();
    int value = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            break;
        }
        const int digit = c.unicode() - '0';
        // The limit is tested before multiplying, so the int cannot overflow. With a top of
        // 2147483647, 214748364 followed by 7 still fits exactly, but followed by 8 it exceeds the
        // bound of 214748363 and becomes the top, where further digits keep it.
        value = value > (kTop - digit) / 10 ? kTop : value * 10 + digit;
    }
    return value;
}

// Block b must already be in blocks_ and hold at least one square, because the reader takes its
// name from the first one.
void BoxLevelWindow::addReader(int b, const QString& name) {
    auto* reader = new ui::SquareReader(blocks_[b].squares(), 5, this);
    // "ui::SquareReader(Carré)": the reader of the control array Carré.
    const QString block =
        blocks_[b].squares().value(0)->objectName().section(QLatin1Char('('), 0, 0);
    reader->setObjectName(QStringLiteral("ui::SquareReader(%1)").arg(block));
    reader->setAccessibleName(name);
    // Hidden until renderAnswerInputs finds the series started.
    reader->hide();
    readers_ << reader;
}

void BoxLevelWindow::renderAnswerInputs(const SeriesEngine& engine) {
    for (ui::TextBox* box : boxes_) {
        box->setVisible(engine.started());
        box->setLocked(engine.exerciseOver());
    }
    const bool enabled = squaresEnabled(engine);
    for (SquareBlock& block : blocks_) {
        block.setEnabled(enabled);
    }
    renderSquares(engine);
    for (ui::SquareReader* reader : readers_) {
        reader->setVisible(engine.started());
    }
}

bool BoxLevelWindow::squaresEnabled(const SeriesEngine& engine) const {
    // Disabled by the first check of the series; Aide enables them again and
    // Suivant leaves them as they are.
    using State = SeriesEngine::State;
    // In exercise 1 the squares are enabled while Answering; from exercise 2 on, that state gives
    // false, so only SecondTry enables them.
    return !engine.started() || engine.state() == State::SecondTry ||
           (engine.state() == State::Answering && engine.exercise() == 1);
}

void BoxLevelWindow::renderSquares(const SeriesEngine& engine) {
    for (SquareBlock& block : blocks_) {
        block.setVisible(engine.started());
    }
}

void BoxLevelWindow::clearAnswers() {
    for (ui::TextBox* box : boxes_) {
        box->clear();
    }
    for (SquareBlock& block : blocks_) {
        block.clearCaptions();
    }
    for (ui::SquareReader* reader : readers_) {
        reader->restart();
    }
}

// The boxes come before the readers, so Tab reaches the typed answer first.
QList<QWidget*> BoxLevelWindow::answerTabStops() const {
    QList<QWidget*> stops{boxes_.begin(), boxes_.end()};
    return stops << QList<QWidget*>{readers_.begin(), readers_.end()};
}

QWidget* BoxLevelWindow::focusAtStart() {
    // value(0) gives a null pointer when there are no boxes, where an index would be out of range.
    return boxes_.value(0);
}

QWidget* BoxLevelWindow::focusAtNext() {
    return boxes_.value(0);
}

} // namespace comptelot::levels
