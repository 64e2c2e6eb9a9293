// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <array>
#include <functional>

namespace comptelot {
class RandomSource;
}

namespace comptelot::tools {

// The turns of a drill of ten rows (0 to 9), with no widget: which rows are blanked,
// the marks, which boxes and buttons show. A turn blanks three distinct rows drawn
// among rows 1 to 9, so the first line of the table is never asked. Answers are
// compared with the rows' results as texts, exactly.
class DrillTurn {
public:
    static constexpr int kRows = 10;
    enum class Mark { None, Right, Wrong };

    // The opening: the whole table shown, only "erase" and "close" usable.
    explicit DrillTurn(RandomSource& random);

    // cmdEffacer: starts a turn and returns the three rows drawn, in order.
    QList<int> erase();

    // cmdValider. answer(i) and result(i) give the texts of row i's box and result.
    // Returns false, changing no mark, when a blanked row's box is empty.
    bool validate(const std::function<QString(int)>& answer,
                  const std::function<QString(int)>& result);

    // cmdCorrection: hides every box and mark, which shows the right results.
    void correct();

    bool isUsed(int row) const { return used_[row]; }
    bool boxShown(int row) const { return boxShown_[row]; }
    Mark mark(int row) const { return marks_[row]; }
    bool instructionShown() const { return instruction_; }
    bool canErase() const { return canErase_; }
    bool canValidate() const { return canValidate_; }
    bool canCorrect() const { return canCorrect_; }

private:
    int drawRow();
    void hideBoxesAndMarks();

    RandomSource& random_;
    std::array<bool, kRows> used_{};
    std::array<bool, kRows> boxShown_{};
    std::array<Mark, kRows> marks_{};
    QList<int> blanked_;
    bool instruction_ = false;
    bool canErase_ = true;
    bool canValidate_ = false;
    bool canCorrect_ = false;
};

} // namespace comptelot::tools
