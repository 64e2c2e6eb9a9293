// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/DrillTurn.h"

#include "state/Services.h"

#include <cmath>

namespace comptelot::tools {

// Holds one drill's turns as flags that a window reads back after each step. erase() draws the
// rows and opens their boxes, validate() marks the answers, and correct() hides boxes and marks.
// Each step also sets which step may come next, but does not check it: the caller disables its
// buttons accordingly.
DrillTurn::DrillTurn(RandomSource& random) : random_(random) {
    marks_.fill(Mark::None);
}

int DrillTurn::drawRow() {
    // A generator stuck on used rows must not hang the window: after many misses the
    // next free row after the last draw is taken.
    constexpr int kMaxDraws = 1000;
    int r = 1;
    for (int attempt = 0; attempt < kMaxDraws; ++attempt) {
        const double u = random_.next();
        // Spreads [0, 1) over rows 1 to 9: 0.5 gives floor(4.5) + 1 = 5.
        r = int(std::floor(9.0 * u)) + 1;
        if (r < 1 || r > 9) {
            r = 1; // outside [0, 1): not a fraction the source may give
        }
        if (!used_[r]) {
            return r;
        }
    }
    for (int step = 0; step < 9; ++step) {
        // Starts at the last draw and wraps from 9 to 1: 8, 9, 1, 2 and so on.
        const int row = (r - 1 + step) % 9 + 1;
        if (!used_[row]) {
            return row;
        }
    }
    return r;
}

void DrillTurn::hideBoxesAndMarks() {
    boxShown_.fill(false);
    marks_.fill(Mark::None);
}

QList<int> DrillTurn::erase() {
    used_.fill(false);
    canErase_ = false;
    hideBoxesAndMarks();
    blanked_.clear();
    for (int k = 0; k < 3; ++k) {
        const int row = drawRow();
        blanked_ << row;
        // Marked before the next draw, which keeps the three rows distinct.
        used_[row] = true;
        boxShown_[row] = true;
    }
    canValidate_ = true;
    instruction_ = true;
    return blanked_;
}

bool DrillTurn::validate(const std::function<QString(int)>& answer,
                         const std::function<QString(int)>& result) {
    canValidate_ = false;
    canErase_ = true;
    instruction_ = false;
    canCorrect_ = false;
    for (int row : std::as_const(blanked_)) {
        if (answer(row).isEmpty()) {
            canValidate_ = true;
            return false;
        }
    }
    for (int row : std::as_const(blanked_)) {
        if (answer(row) != result(row)) {
            marks_[row] = Mark::Wrong;
            // One wrong row is enough to hold back a new turn until correct().
            canErase_ = false;
            canCorrect_ = true;
        } else {
            marks_[row] = Mark::Right;
        }
    }
    return true;
}

void DrillTurn::correct() {
    canCorrect_ = false;
    canErase_ = true;
    hideBoxesAndMarks();
}

} // namespace comptelot::tools
