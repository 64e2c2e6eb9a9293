// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tools/DrillTurn.h"
#include "ui/Window.h"

#include <QList>
#include <memory>

class QLabel;
class QPushButton;

namespace ui {
class TextBox;
}

namespace comptelot {
class RunState;
class RandomSource;
} // namespace comptelot

namespace comptelot::tools {

// The drill screen shared by the addition tables (frmTable), the doubles
// (frmDoubles) and the sums equal to ten (frmSommes10): ten rows in two columns of
// five, three of them blanked per turn behind answer boxes, then marked. Each drill
// differs only by its table, its heading and, for the sums, the order along a row.
class DrillWindow : public ui::Window {
    Q_OBJECT
public:
    enum class Kind { Table, Doubles, Sums10 };

    DrillWindow(RunState& main, Kind kind);
    ~DrillWindow() override;

    // frmTable, frmDoubles or frmSommes10.
    static QString windowName(Kind kind);

    // frmTable only: shows the addition table of n in place, keeping the turn.
    void setTable(int n);

private:
    struct Row {
        QLabel* prod = nullptr;
        QLabel* mult = nullptr;
        QLabel* result = nullptr;
        ui::TextBox* answer = nullptr;
        QLabel* right = nullptr;
        QLabel* wrong = nullptr;
    };

    void setupHeading();
    void setupRows();
    void setupRow(int i);
    void setupButtons();
    void openingSteps();

    void erase();
    void validate();
    void correct();
    void showTurn();
    // "3 + 2 = ?" (with the answer in place of "?" when asked), as the row reads.
    QString rowText(int i, bool withAnswer) const;
    void nameAnswers();
    QList<int> blankedRows() const;

    RunState& main_;
    Kind kind_;
    std::unique_ptr<RandomSource> random_;
    std::unique_ptr<DrillTurn> turn_;
    QLabel* heading_ = nullptr; // lblTable
    QList<Row> rows_;
    QLabel* instruction_ = nullptr;        // lblConsigne
    QPushButton* eraseButton_ = nullptr;   // cmdEffacer
    QPushButton* checkButton_ = nullptr;   // cmdValider
    QPushButton* correctButton_ = nullptr; // cmdCorrection
    QPushButton* closeButton_ = nullptr;   // cmdFermer
};

} // namespace comptelot::tools
