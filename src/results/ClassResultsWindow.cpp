// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/ClassResultsWindow.h"

#include "results/ClassResults.h"
#include "state/RunState.h"
#include "state/Services.h"
#include "ui/AccessibleNames.h"
#include "ui/Dialogs.h"
#include "ui/Geometry.h"
#include "ui/Look.h"
#include "ui/TextBox.h"

#include <QLabel>
#include <QListView>
#include <QStringListModel>

namespace comptelot::results {

namespace {

// The rows as shown, and what assistive technology reads for the rows that show
// nothing (classResultRows()).
class SpokenRowsModel final : public QStringListModel {
public:
    using QStringListModel::QStringListModel;

    void setRows(const QStringList& rows, const QStringList& spoken) {
        // Stored before setStringList(), whose reset makes the view ask for data again; the other
        // order would let it read new rows with the old spoken texts.
        spoken_ = spoken;
        setStringList(rows);
    }

    QVariant data(const QModelIndex& index, int role) const override {
        // value() gives an empty text for a row outside the list, so an invalid index or a row
        // with nothing special to say falls through to the base class.
        if (role == Qt::AccessibleTextRole && !spoken_.value(index.row()).isEmpty()) {
            return spoken_.value(index.row());
        }
        return QStringListModel::data(index, role);
    }

    const QStringList& spoken() const { return spoken_; }

private:
    QStringList spoken_;
};

// The cast holds only because setupList() creates model_ as a SpokenRowsModel. The member has the
// base type since this class is local to the .cpp; setting another model there would make each use
// of this function undefined behaviour.
SpokenRowsModel* spokenRows(QStringListModel* model) {
    return static_cast<SpokenRowsModel*>(model);
}

} // namespace

// The order of the setup calls matters: setupList() names the list after the headings made by
// setupLabels(), and setupButtons() puts the level box and the list in the tab order, so both must
// exist by then. The lock taken at the end is released by closeAndUnlock().
ClassResultsWindow::ClassResultsWindow(RunState& main)
    : ui::Window(QStringLiteral("frmLectRésultElèves"),
                 QStringLiteral("Lecture des résultats des élèves pour le niveau choisi"),
                 ui::Frame::FixedNoClose, QSize(11400, 7920)),
      main_(main) {
    ui::setBackground(this, QColor(0x00, 0xC0, 0x00));
    setupLabels();
    setupList();
    setupButtons();
    levelBox_->setFocus();
    main_.lock(this);
}

void ClassResultsWindow::setupLabels() {
    using ui::twRect;
    ui::LabelLook prompt;
    prompt.font = ui::timesFont(12, true);
    prompt.back = QColor(0xFF, 0xFF, 0xC0);
    prompt.wrap = false;
    QLabel* lblNiveau = ui::makeLabel(this, QStringLiteral("lblNiveau"),
                                      QStringLiteral("Tapez le niveau (Ex : 4) :"),
                                      twRect(4080, 690, 2775, 375), prompt);

    levelBox_ = new ui::TextBox(this);
    levelBox_->setObjectName(QStringLiteral("txtNiveau"));
    levelBox_->setGeometry(twRect(7080, 600, 600, 585));
    levelBox_->setFont(ui::timesFont(20.25, true));
    levelBox_->setAlignment(Qt::AlignCenter);
    ui::setForeground(levelBox_, QColor(0xFF, 0x00, 0x00));
    ui::setBackground(levelBox_, Qt::white);
    ui::nameAfter(levelBox_, lblNiveau);

    ui::LabelLook heading;
    heading.font = ui::timesFont(12, true);
    heading.text = QColor(0x00, 0x00, 0xFF);
    heading.back = QColor(0x00, 0xC0, 0x00);
    heading.align = Qt::AlignHCenter | Qt::AlignTop;
    heading.wrap = false;
    // Only the left position varies; the headings share one top, width and height. Their order
    // here is also their order in headings_, which later names the list.
    const struct {
        const char* name;
        const char* text;
        int left;
    } headings[] = {{"Label1", "Niveau", 840},
                    {"lblScore", "Score", 2160},
                    {"lblDate", "Date", 4200},
                    {"lblCritère", "Critère", 7440}};
    for (const auto& h : headings) {
        // Decoded as UTF-8 because "lblCritère" and "Critère" hold a non-ASCII letter in plain
        // char literals.
        headings_ << ui::makeLabel(this, QString::fromUtf8(h.name), QString::fromUtf8(h.text),
                                   twRect(h.left, 1680, 975, 375), heading);
    }
}

void ClassResultsWindow::setupList() {
    model_ = new SpokenRowsModel(this);
    list_ = new QListView(this);
    list_->setObjectName(QStringLiteral("lstRésultElèves"));
    list_->setModel(model_);
    list_->setGeometry(ui::twRect(720, 2400, 9960, 3120));
    list_->setFont(ui::font(QStringLiteral("Courier New"), 11.25));
    // Lets the view measure one row and reuse its size for the others, which keeps a long list
    // fast. It requires that rows stay the same height.
    list_->setUniformItemSizes(true);
    // QStringListModel marks its items as editable, so without this a double click would open an
    // editor on a results line.
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // With no eliding, a line wider than the list keeps its full text and is reached with the
    // horizontal scroll bar.
    list_->setTextElideMode(Qt::ElideNone);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ui::setBackground(list_->viewport(), Qt::white);
    // The column headings over the rows name the list.
    ui::nameAfter(list_, headings_);
}

void ClassResultsWindow::setupButtons() {
    using ui::twRect;
    const QFont font = ui::timesFont(14.25);
    const QString showTip = QStringLiteral("Cliquez ici pour afficher les résultats des élèves.");
    auto* afficher =
        ui::makeButton(this, QStringLiteral("cmdAfficher"), QStringLiteral("&Afficher"),
                       twRect(2528, 6480, 1335, 615), font, showTip);
    auto* effacer = ui::makeButton(this, QStringLiteral("cmdEffacer"), QStringLiteral("&Effacer"),
                                   twRect(5288, 6480, 1335, 615), font, showTip);
    auto* fermer = ui::makeButton(
        this, QStringLiteral("cmdFermer"), QStringLiteral("&Fermer"), twRect(8048, 6480, 1335, 615),
        font, QStringLiteral("Cliquez ici pour quitter les résultats de tous les élèves."));
    setDefaultButton(afficher);
    setEscapeButton(fermer);
    connect(afficher, &QPushButton::clicked, this, &ClassResultsWindow::showLevel);
    connect(effacer, &QPushButton::clicked, this, &ClassResultsWindow::clearRows);
    connect(fermer, &QPushButton::clicked, this, &ClassResultsWindow::closeAndUnlock);

    // Each call places its second widget right after its first, so the calls form a chain and must
    // stay in this order: level box, list, Fermer, Afficher, Effacer.
    setTabOrder(levelBox_, list_);
    setTabOrder(list_, fermer);
    setTabOrder(fermer, afficher);
    setTabOrder(afficher, effacer);
}

void ClassResultsWindow::showLevel() {
    ReadProblems problems;
    QStringList spoken;
    // The level is passed exactly as typed, spaces included, because the filter compares the whole
    // text. The added rows and spoken texts come back with equal lengths, so appending both below
    // keeps earlier blocks aligned too.
    const QStringList added = classResultRows(main_.services().folder(), main_.className(),
                                              levelBox_->text(), &problems, &spoken);
    // A file that can't be read doesn't stop the listing: the message names all such files at
    // once, then the rows that were obtained are still added.
    if (!problems.isEmpty()) {
        main_.services().dialogs().error(this, readProblemsText(problems));
    }
    // Empty when the class list is missing, unreadable or has no pupils. A listed pupil without
    // results still gives a name row and an empty row.
    if (added.isEmpty()) {
        return;
    }
    // One reset for the whole block: row by row, a large class would take seconds.
    spokenRows(model_)->setRows(model_->stringList() + added,
                                spokenRows(model_)->spoken() + spoken);
}

void ClassResultsWindow::clearRows() {
    // Rows and spoken texts are emptied together; leftover texts would be read out for the next
    // rows shown.
    spokenRows(model_)->setRows({}, {});
}

void ClassResultsWindow::closeAndUnlock() {
    // Releases the lock taken at the end of the constructor, before the window closes.
    main_.unlock();
    closeWindow();
}

} // namespace comptelot::results
