// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/ClassOverviewWindow.h"

#include "data/NewFiles.h"
#include "results/ClassOverview.h"
#include "results/ProgressCurve.h"
#include "results/TeacherCommands.h"
#include "state/RunState.h"
#include "state/Services.h"
#include "ui/Dialogs.h"
#include "ui/Geometry.h"
#include "ui/Look.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

namespace comptelot::results {

namespace {
// Builds the teacher's window on a whole class: the table of last scores, the chosen pupil's curve
// below it, and the buttons to print, export and close. The constructor creates the table and the
// curve, loads the class into the model and selects the first row; from then on each change of row
// redraws the curve. Printing and exporting use the records the model already holds, without
// reading the files again. The run state is locked for this window at the end of construction and
// unlocked when it is closed by its button.
const QColor kWindowGreen(0x00, 0xC0, 0x00);
constexpr int kLevelColumnWidth = 80;

// The chosen row is highlighted and its scores are bold, but a coloured score keeps
// its colour: the highlight would hide it.
class ChosenRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Changes only the option used for this one painting, after the base class has filled it, so
    // the selection itself is untouched. Every score cell loses the highlight, coloured or not,
    // and the name cell keeps it.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() > 0 && (option->state & QStyle::State_Selected)) {
            option->state &= ~QStyle::State_Selected;
            option->font.setBold(true);
        }
    }
};
} // namespace

ClassOverviewWindow::ClassOverviewWindow(RunState& main)
    : ui::Window(QStringLiteral("frmSuiviClasse"),
                 QStringLiteral("Suivi de la classe     ") + main.className(),
                 ui::Frame::FixedNoClose, QSize(12600, 8880)),
      main_(main), className_(main.className()) {
    ui::setBackground(this, kWindowGreen);
    setFont(ui::timesFont(12));
    setupTable();
    // Must exist before the first row is selected below, because that selection runs showCurve(),
    // which uses curve_.
    curve_ = new ProgressCurve(this);
    curve_->setGeometry(ui::twRect(240, 4320, 9600, 4320));
    setupButtons();
    ReadProblems problems;
    model_->setPupils(readClassRecords(main_.services().folder(), className_, &problems));
    if (!problems.isEmpty()) {
        // Told once the window shows, as the class results window tells them.
        QTimer::singleShot(0, this, [this, problems] {
            // The problems are captured by copy, since the constructor's own list is gone when
            // this runs. With the window as context, the call is dropped if the window is
            // destroyed first.
            main_.services().dialogs().error(this, readProblemsText(problems));
        });
    }
    // A class without pupils has no row to select, and the curve is left as it was created.
    if (model_->rowCount() > 0) {
        table_->setCurrentIndex(model_->index(0, 0)); // the first pupil's curve shows at once
    }
    table_->setFocus();
    main_.lock(this);
}

void ClassOverviewWindow::setupTable() {
    model_ = new ClassOverviewModel(this);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("grdSuivi"));
    // Set before the header and selection code below: the header has sections only once a model
    // gives it columns, which this one does even without pupils, and setModel() also installs the
    // selection model.
    table_->setModel(model_);
    table_->setGeometry(ui::twRect(240, 240, 12120, 3840));
    table_->setFont(ui::timesFont(12));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(24);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The arrow keys move in the table; Tab goes on to the buttons.
    table_->setTabKeyNavigation(false);
    table_->setAccessibleName(QStringLiteral("Dernier score de chaque élève à chaque niveau"));
    QHeaderView* header = table_->horizontalHeader();
    header->setFont(ui::timesFont(12, true));
    // The name column takes the width that the fixed level columns leave, so the table fills its
    // frame without scrolling sideways.
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column <= levelCount; ++column) {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        header->resizeSection(column, kLevelColumnWidth);
    }
    table_->setItemDelegate(new ChosenRowDelegate(table_));
    QPalette palette = table_->palette();
    palette.setColor(QPalette::Highlight, QColor(0xC0, 0xC0, 0xFF));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    table_->setPalette(palette);
    // The cells are drawn on the viewport, a widget of its own inside the table, so the white goes
    // there.
    ui::setBackground(table_->viewport(), Qt::white);
    // Follows the current row rather than the cell, so moving sideways within a pupil's row does
    // not redraw the curve.
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ClassOverviewWindow::showCurve);
}

void ClassOverviewWindow::setupButtons() {
    using ui::twRect;
    const QFont font = ui::timesFont(14.25);
    auto* imprimer = ui::makeButton(this, QStringLiteral("cmdImprimer"),
                                    QStringLiteral("&Imprimer"), twRect(10200, 4320, 2160, 615),
                                    font, QStringLiteral("Cliquez ici pour imprimer le tableau."));
    auto* exporter = ui::makeButton(
        this, QStringLiteral("cmdExporter"), QStringLiteral("E&xporter"),
        twRect(10200, 5160, 2160, 615), font,
        QStringLiteral("Cliquez ici pour enregistrer les résultats de la classe dans un fichier "
                       "que le tableur ouvre."));
    auto* fermer =
        ui::makeButton(this, QStringLiteral("cmdFermer"), QStringLiteral("&Fermer"),
                       twRect(10200, 8025, 2160, 615), font,
                       QStringLiteral("Cliquez ici pour quitter le suivi de la classe."));
    setEscapeButton(fermer);
    connect(imprimer, &QPushButton::clicked, this, &ClassOverviewWindow::printTable);
    connect(exporter, &QPushButton::clicked, this, &ClassOverviewWindow::exportClass);
    connect(fermer, &QPushButton::clicked, this, &ClassOverviewWindow::closeAndUnlock);
    // Each call places its second widget right after its first, so the chain has to be built in
    // this order.
    setTabOrder(table_, imprimer);
    setTabOrder(imprimer, exporter);
    setTabOrder(exporter, fermer);
}

void ClassOverviewWindow::showCurve() {
    // Without a current row the index is invalid and its row is -1, which clears the curve instead
    // of reading outside the list.
    const int row = table_->currentIndex().row();
    if (row < 0 || row >= model_->pupils().size()) {
        curve_->clear();
        return;
    }
    const PupilRecords& pupil = model_->pupils()[row];
    curve_->setPupil(pupil.name, pupil.records);
}

void ClassOverviewWindow::printTable() {
    // The records come from the model and the name was kept at construction, so the printout shows
    // the same class as the table.
    printOrSave(main_, overviewPrintout(className_, main_.services().today(), model_->pupils()),
                this);
}

void ClassOverviewWindow::exportClass() {
    const QDir& folder = main_.services().folder();
    // The stem and the extension are passed separately, and the name actually written comes back
    // in the result; the message below shows that one.
    const data::NewFile written =
        data::writeNewFile(folder, exportStem(className_, main_.services().today()),
                           QStringLiteral(".csv"), classCsv(model_->pupils()));
    ui::Dialogs& dialogs = main_.services().dialogs();
    // An empty file name is the sign of failure, and the error text then gives the reason shown to
    // the teacher.
    if (written.fileName.isEmpty()) {
        // Both values go into a single arg() call, so a "%2" inside the folder's path would not be
        // taken for a place to fill.
        dialogs.error(this,
                      QStringLiteral("Les résultats n'ont pas pu être enregistrés dans le "
                                     "dossier « %1 » : %2.")
                          .arg(QDir::toNativeSeparators(folder.absolutePath()), written.error));
        return;
    }
    dialogs.message(this,
                    QStringLiteral("Les résultats de la classe ont été enregistrés dans le "
                                   "fichier « %1 ».")
                        .arg(QDir::toNativeSeparators(folder.absoluteFilePath(written.fileName))),
                    ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("Comptelot 1"));
}

// Unlocking comes first, so that no member is used once the window has been closed.
void ClassOverviewWindow::closeAndUnlock() {
    main_.unlock();
    closeWindow();
}

} // namespace comptelot::results
