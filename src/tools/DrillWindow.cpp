// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/DrillWindow.h"

#include "state/RunState.h"
#include "state/Services.h"
#include "ui/Announce.h"
#include "ui/Dialogs.h"
#include "ui/Geometry.h"
#include "ui/Look.h"
#include "ui/TextBox.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <algorithm>

namespace comptelot::tools {

namespace {

// Shows a ten-row addition drill in one of three kinds and turns its buttons into steps of a
// DrillTurn, which keeps the state. The constructor builds labels, answer boxes and buttons, then
// openingSteps() writes the numbers. Each button handler calls its DrillTurn step, then showTurn()
// copies the new state to the widgets, and a spoken announcement follows. An answer box lies over
// its row's result label, so hiding the box is what reveals the result. A table drill has no
// second addends or results until setTable() is called.
const QColor kBack(0xFF, 0xFF, 0xC0);
// Tops of the five rows of a column, 720 apart; both columns use them.
const int kRowTops[5] = {1395, 2115, 2835, 3555, 4275};
constexpr int kRightColumn = 5160; // the right column stands this far right of the left one

QString captionOf(DrillWindow::Kind kind) {
    switch (kind) {
    case DrillWindow::Kind::Table:
        return QStringLiteral("Table d'addition");
    case DrillWindow::Kind::Doubles:
        return QStringLiteral("Doubles");
    case DrillWindow::Kind::Sums10:
        return QStringLiteral("Sommes égales à 10");
    }
    return {};
}

ui::LabelLook heading(const QColor& text) {
    ui::LabelLook look;
    look.font = ui::timesFont(24);
    look.text = text;
    look.back = kBack;
    look.align = Qt::AlignCenter;
    look.wrap = false;
    return look;
}

ui::LabelLook numberBox(const QColor& back) {
    ui::LabelLook look;
    look.font = ui::timesFont(21.75);
    look.back = back;
    look.align = Qt::AlignCenter;
    look.framed = true;
    look.wrap = false;
    return look;
}

ui::LabelLook sign(qreal points) {
    ui::LabelLook look;
    look.font = ui::font(QStringLiteral("MS Sans Serif"), points);
    look.text = QColor(0x00, 0x00, 0xFF);
    look.back = kBack;
    look.align = Qt::AlignHCenter | Qt::AlignTop;
    look.wrap = false;
    return look;
}

ui::LabelLook markLook(const QColor& text) {
    ui::LabelLook look;
    look.font = ui::timesFont(18);
    look.text = text;
    look.back = kBack;
    look.wrap = false;
    return look;
}

} // namespace

// Called while the base class is still being built, so it may use nothing of the window but its
// argument.
QString DrillWindow::windowName(Kind kind) {
    switch (kind) {
    case Kind::Table:
        return QStringLiteral("frmTable");
    case Kind::Doubles:
        return QStringLiteral("frmDoubles");
    case Kind::Sums10:
        return QStringLiteral("frmSommes10");
    }
    return {};
}

DrillWindow::DrillWindow(RunState& main, Kind kind)
    : ui::Window(windowName(kind), captionOf(kind), ui::Frame::ResizableNoClose,
                 QSize(11175, 7590)),
      main_(main), kind_(kind) {
    ui::setBackground(this, kBack);
    setupHeading();
    setupRows();
    setupButtons();
    // Comes last: it writes into the row labels, then sets the state of the instruction and the
    // buttons made above.
    openingSteps();
}

DrillWindow::~DrillWindow() = default;

void DrillWindow::setupHeading() {
    using ui::twRect;
    switch (kind_) {
    case Kind::Table:
        ui::makeLabel(this, QStringLiteral("lblTitre"), QStringLiteral("Table d'addition de"),
                      twRect(3300, 360, 4215, 615), heading(Qt::black));
        // Only a table drill keeps this pointer; setTable() tests it and does nothing for the
        // other kinds.
        heading_ = ui::makeLabel(this, QStringLiteral("lblTable"), QString(),
                                 twRect(7260, 360, 615, 615), heading(QColor(0xFF, 0x00, 0x00)));
        break;
    case Kind::Doubles:
        ui::makeLabel(this, QStringLiteral("lblTitre"), QStringLiteral("Doubles"),
                      twRect(4620, 360, 1935, 615), heading(Qt::black));
        break;
    case Kind::Sums10:
        ui::makeLabel(this, QStringLiteral("lblTitre"), QStringLiteral("Sommes égales à 10"),
                      twRect(3480, 360, 4215, 615), heading(Qt::black));
        break;
    }
}

void DrillWindow::setupRows() {
    for (int i = 0; i < DrillTurn::kRows; ++i) {
        setupRow(i);
    }
}

void DrillWindow::setupRow(int i) {
    using ui::indexed;
    using ui::twRect;
    // Rows 0 to 4 fill the left column, 5 to 9 the right: row 7 is shifted by 5160 and takes the
    // third top, 2835.
    const int dx = i < 5 ? 0 : kRightColumn;
    const int top = kRowTops[i % 5];
    const bool sums = kind_ == Kind::Sums10;
    // Along a row of the sums the missing number comes second and the sum last.
    const int multLeft = sums ? 3960 : 2520;
    // The members go by role, not by place: result is the number to find in all three kinds, and
    // for the sums mult holds the total, 10.
    const int resultLeft = sums ? 2520 : 3960;
    // In the sums the result stands between the "+" and the "=", which begins at 3240. From 2520,
    // a width of 495 ends at 3015, while 735 would run into the sign.
    const int resultWidth = sums ? 495 : 735;

    Row row;
    row.prod = ui::makeLabel(this, indexed(QStringLiteral("lblProd"), i), QString(),
                             twRect(1320 + dx, top, 495, 495), numberBox(Qt::white));
    ui::makeLabel(this, indexed(QStringLiteral("lblSigne"), i), QStringLiteral("+"),
                  // 2 pixels higher about its centre than top + 60, 495 x 375: a 24 pt
                  // sign needs 26 pixels.
                  twRect(1920 + dx, top + 45, 495, 405), sign(24));
    row.mult =
        ui::makeLabel(this, indexed(QStringLiteral("lblMult"), i), QString(),
                      twRect(multLeft + dx, top, 495, 495), numberBox(QColor(0xFF, 0xFF, 0x80)));
    ui::makeLabel(this, indexed(QStringLiteral("Label1"), i), QStringLiteral("="),
                  twRect(3240 + dx, top + 60, 495, 375), sign(18));
    row.result = ui::makeLabel(this, indexed(QStringLiteral("lblRésult"), i), QString(),
                               twRect(resultLeft + dx, top, resultWidth, 495),
                               numberBox(QColor(0xC0, 0xFF, 0xC0)));

    // Made after the result label and on the same spot, so Qt stacks it above and the label is
    // covered while the box is visible. A box created earlier would leave the answer in view.
    row.answer = new ui::TextBox(this);
    row.answer->setObjectName(indexed(QStringLiteral("txtRésult"), i));
    row.answer->setFont(ui::timesFont(21.75));
    row.answer->setAlignment(Qt::AlignCenter);
    ui::setForeground(row.answer, QColor(0x00, 0x00, 0xC0));
    ui::setBackground(row.answer, QColor(0xC0, 0xFF, 0xC0));
    row.answer->setToolTip(QStringLiteral("Clique ici, puis tape le nombre manquant."));
    // The box is 615 high against the label's 495. For the sums it overlaps by 60 above and below;
    // for the other kinds it starts level with the label and goes 120 lower.
    row.answer->setGeometry(sums ? twRect(resultLeft + dx, top - 60, 495, 615)
                                 : twRect(resultLeft + dx, top, 735, 615));

    // Both marks stand in the same place; a row has one Mark value, so showTurn() shows at most
    // one of them.
    row.right =
        ui::makeLabel(this, indexed(QStringLiteral("lblJuste"), i), QStringLiteral("Juste"),
                      twRect(4800 + dx, top + 120, 855, 375), markLook(QColor(0x00, 0x80, 0x00)));
    row.wrong =
        ui::makeLabel(this, indexed(QStringLiteral("lblFaux"), i), QStringLiteral("Faux"),
                      twRect(4800 + dx, top + 120, 735, 375), markLook(QColor(0xFF, 0x00, 0x00)));
    // setupRows() calls in order from 0, so a position in rows_ is the DrillTurn row number. The
    // code below relies on this.
    rows_ << row;
}

void DrillWindow::setupButtons() {
    using ui::twRect;
    ui::LabelLook instruction;
    instruction.font = ui::timesFont(14.25, true);
    instruction.text = QColor(0xFF, 0x00, 0xFF);
    instruction.back = kBack;
    instruction.align = Qt::AlignHCenter | Qt::AlignTop;
    // Stands between the two columns, where the marks of the left column also appear. They do not
    // meet: DrillTurn clears the marks when it turns the instruction on, and turns it off before
    // marking.
    instruction_ = ui::makeLabel(
        this, QStringLiteral("lblConsigne"),
        QStringLiteral("Clique dans chacune des cases, complète le résultat manquant, enfin "
                       "clique sur Valider."),
        twRect(4800, 1800, 1575, 2655), instruction);

    const QFont arial = ui::font(QStringLiteral("Arial"), 12, true);
    if (kind_ == Kind::Sums10) {
        eraseButton_ = ui::makeButton(this, QStringLiteral("cmdEffacer"),
                                      QStringLiteral("&Effacer 3 cases vertes"),
                                      twRect(1080, 5400, 2655, 495), arial);
    } else {
        eraseButton_ = ui::makeButton(this, QStringLiteral("cmdEffacer"),
                                      QStringLiteral("&Effacer 3 résultats"),
                                      twRect(1320, 5400, 2415, 495), arial);
    }
    checkButton_ = ui::makeButton(this, QStringLiteral("cmdValider"), QStringLiteral("&Valider"),
                                  twRect(4320, 5400, 2415, 495), arial);
    correctButton_ =
        ui::makeButton(this, QStringLiteral("cmdCorrection"), QStringLiteral("&Correction"),
                       twRect(7440, 5400, 2415, 495), arial);
    closeButton_ = ui::makeButton(this, QStringLiteral("cmdFermer"), QStringLiteral("&Fermer"),
                                  twRect(4800, 6360, 1575, 615),
                                  ui::font(QStringLiteral("Arial"), 15.75, false, true));
    // Enter in a box presses cmdValider; on a button, that button (ui::Window).
    for (QPushButton* button : {eraseButton_, checkButton_, correctButton_, closeButton_}) {
        button->setAutoDefault(false);
    }
    setDefaultButton(checkButton_);
    setEscapeButton(closeButton_);
    setCloseButton(closeButton_);

    connect(eraseButton_, &QPushButton::clicked, this, &DrillWindow::erase);
    connect(checkButton_, &QPushButton::clicked, this, &DrillWindow::validate);
    connect(correctButton_, &QPushButton::clicked, this, &DrillWindow::correct);
    connect(closeButton_, &QPushButton::clicked, this, &DrillWindow::closeWindow);
}

void DrillWindow::openingSteps() {
    // Kept in a member because the DrillTurn made next holds only a reference to it; the source
    // must live as long as the turn.
    random_ = main_.services().newRandom();
    turn_ = std::make_unique<DrillTurn>(*random_);
    for (int i = 0; i < DrillTurn::kRows; ++i) {
        const Row& row = rows_[i];
        // Row 0 begins with 1 and row 9 with 10. DrillTurn does not draw row 0, so the line
        // starting with 1 stays as an example.
        row.prod->setText(QString::number(i + 1));
        switch (kind_) {
        case Kind::Table:
            break; // the second addends and results come with the table's number
        case Kind::Doubles:
            row.mult->setText(QString::number(i + 1));
            row.result->setText(QString::number(2 * (i + 1)));
            break;
        case Kind::Sums10:
            row.mult->setText(QStringLiteral("10"));
            // Completes the first number to 10: row 2 reads 3 + 7, row 9 reads 10 + 0.
            row.result->setText(QString::number(9 - i));
            break;
        }
    }
    // Must follow the loop, since the names are read from the labels. For a table they still lack
    // the second addend, and setTable() names the boxes again.
    nameAnswers();
    showTurn();
}

// Fills in the table of n: with n = 7, row 2 reads 3 + 7 = 10. The turn is not touched, so boxes
// and marks already showing stay as they are.
void DrillWindow::setTable(int n) {
    if (!heading_) {
        return;
    }
    heading_->setText(QString::number(n));
    for (int i = 0; i < DrillTurn::kRows; ++i) {
        rows_[i].mult->setText(QString::number(n));
        // validate() compares this text with the answer character by character: "07" does not
        // match "7".
        rows_[i].result->setText(QString::number(i + 1 + n));
    }
    nameAnswers();
}

QString DrillWindow::rowText(int i, bool withAnswer) const {
    const Row& row = rows_[i];
    // The sums keep their total in mult, so the places differ: row 2 reads "3 + ? = 10" here, and
    // "3 + ? = 5" in the table of 2. All values go into one arg() call, so a "%" in one of them is
    // not taken for a placeholder.
    if (kind_ == Kind::Sums10) {
        return QStringLiteral("%1 + %2 = %3")
            .arg(row.prod->text(), withAnswer ? row.result->text() : QStringLiteral("?"),
                 row.mult->text());
    }
    return QStringLiteral("%1 + %2 = %3")
        .arg(row.prod->text(), row.mult->text(),
             withAnswer ? row.result->text() : QStringLiteral("?"));
}

void DrillWindow::nameAnswers() {
    // Each answer box is named by the addition of its row, read from the row's labels.
    for (int i = 0; i < DrillTurn::kRows; ++i) {
        rows_[i].answer->setAccessibleName(QStringLiteral("Nombre manquant : ") +
                                           rowText(i, false));
    }
}

void DrillWindow::erase() {
    const QList<int> drawn = turn_->erase();
    // Only the drawn boxes are emptied. Others may keep an old answer, but they are hidden and
    // validate() does not read them; they are cleared when their row is drawn again.
    for (int row : drawn) {
        rows_[row].answer->clear();
    }
    // Shows the boxes before one of them is given the focus below.
    showTurn();
    // The rows come in the order drawn, not sorted: for 7, 2, 5 the focus goes to the box of row
    // 2.
    if (!drawn.isEmpty()) {
        // The first box in the table's reading order, which Tab follows: down the
        // left column, then the right one.
        rows_[*std::min_element(drawn.begin(), drawn.end())].answer->setFocus();
        ui::announce(instruction_, instruction_->text());
    }
}

void DrillWindow::validate() {
    // DrillTurn knows no widget, so it gets two functions that fetch the texts of a row when it
    // needs them.
    const bool complete = turn_->validate([this](int row) { return rows_[row].answer->text(); },
                                          [this](int row) { return rows_[row].result->text(); });
    // Runs before either outcome. With a box left empty, the instruction disappears while Valider
    // and Effacer are both usable behind the message; otherwise it puts up the marks that the loop
    // below looks for.
    showTurn();
    if (!complete) {
        main_.services().dialogs().error(this,
                                         QStringLiteral("Tu n'as pas complété toutes les cases !"));
        return;
    }
    // The marks that appeared, row by row: "3 + 2 = ? : 5, Juste".
    QStringList verdicts;
    for (int i = 0; i < DrillTurn::kRows; ++i) {
        const Row& row = rows_[i];
        // isVisibleTo() tells whether the mark would show along with this window; isVisible()
        // would also be false whenever the window itself is hidden.
        QLabel* mark = row.right->isVisibleTo(this)   ? row.right
                       : row.wrong->isVisibleTo(this) ? row.wrong
                                                      : nullptr;
        if (mark) {
            const QString verdict = QStringLiteral("%1 : %2, %3")
                                        .arg(rowText(i, false), row.answer->text(), mark->text());
            // Stays with the box until showTurn() finds the row without a mark.
            row.answer->setAccessibleDescription(mark->text());
            verdicts << verdict;
        }
    }
    ui::announce(this, verdicts.join(QStringLiteral(". ")));
}

void DrillWindow::correct() {
    // Taken before correct(), which clears the flags this list is made from; afterwards it would
    // be empty and no result would be announced.
    const QList<int> shown = blankedRows();
    turn_->correct();
    showTurn();
    // The right results that the boxes uncovered.
    QStringList results;
    for (int i : shown) {
        results << rowText(i, true);
    }
    ui::announce(this, results.join(QStringLiteral(". ")));
}

QList<int> DrillWindow::blankedRows() const {
    QList<int> blanked;
    for (int i = 0; i < DrillTurn::kRows; ++i) {
        // Reads the box flags, so the rows come in ascending order, whatever the order of the
        // draw, and the list is empty outside a turn.
        if (turn_->boxShown(i)) {
            blanked << i;
        }
    }
    return blanked;
}

// Brings the widgets in line with the turn; each handler calls it after changing the DrillTurn. It
// only reads the turn, so calling it again does no harm, but it needs turn_, the rows and the
// buttons to exist.
void DrillWindow::showTurn() {
    for (int i = 0; i < DrillTurn::kRows; ++i) {
        const Row& row = rows_[i];
        row.answer->setVisible(turn_->boxShown(i));
        // Only clears old descriptions. New ones are set by validate(), once this has shown the
        // marks.
        if (turn_->mark(i) == DrillTurn::Mark::None) {
            row.answer->setAccessibleDescription(QString());
        }
        row.right->setVisible(turn_->mark(i) == DrillTurn::Mark::Right);
        row.wrong->setVisible(turn_->mark(i) == DrillTurn::Mark::Wrong);
    }
    instruction_->setVisible(turn_->instructionShown());
    eraseButton_->setEnabled(turn_->canErase());
    checkButton_->setEnabled(turn_->canValidate());
    correctButton_->setEnabled(turn_->canCorrect());
    // Closing stays possible at every step of a turn.
    closeButton_->setEnabled(true);
}

} // namespace comptelot::tools
