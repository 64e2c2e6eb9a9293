// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/PupilResults.h"

#include "data/Cp1252.h"
#include "data/Names.h"
#include "data/TextFiles.h"
#include "state/RunState.h"
#include "state/Services.h"
#include "ui/AccessibleNames.h"
#include "ui/Dialogs.h"
#include "ui/Geometry.h"
#include "ui/Look.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace comptelot::results {

namespace {
// Shows a pupil's results file in a text box under column headings, while the main window stays
// locked. The constructor makes the controls first, because load writes into the text box that
// setupControls creates. It also takes the lock, which closeAndUnlock gives back when the button
// is clicked. A file that cannot be read leaves the box empty and is reported once the event loop
// runs.
const QColor kLightGreen(0x80, 0xFF, 0x80);
} // namespace

PupilResultsWindow::PupilResultsWindow(RunState& main)
    : ui::Window(QStringLiteral("frmLecRésElCh"), QStringLiteral("Résultats de l'élève choisi"),
                 ui::Frame::FixedNoClose, QSize(10545, 5985)),
      main_(main) {
    ui::setBackground(this, kLightGreen);
    setFont(ui::timesFont(12));
    setupControls();

    // Paired with the unlock in closeAndUnlock; a way of closing that went round that method would
    // leave the main window locked.
    main_.lock(this);
    const QString pupil = main_.pupilName();
    setWindowTitle(QStringLiteral("Résultats de ") + pupil + QStringLiteral("     ") +
                   main_.className());
    load(pupil);
}

void PupilResultsWindow::setupControls() {
    using ui::twRect;
    auto* fermer = ui::makeButton(this, QStringLiteral("cmdFermer"), QStringLiteral("&Fermer"),
                                  twRect(4545, 4920, 1455, 495), ui::timesFont(15.75));
    fermer->setAutoDefault(false);
    connect(fermer, &QPushButton::clicked, this, &PupilResultsWindow::closeAndUnlock);
    setEscapeButton(fermer);

    resultsText_ = new QPlainTextEdit(this);
    resultsText_->setObjectName(QStringLiteral("txtRésultats"));
    resultsText_->setFont(ui::font(QStringLiteral("Courier New"), 9.75));
    resultsText_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // With the bar always there, the width at which lines wrap does not change with the length of
    // the file.
    resultsText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    resultsText_->setGeometry(twRect(690, 1320, 9135, 3015));
    ui::setBackground(resultsText_, Qt::white);
    ui::setForeground(resultsText_, Qt::black);
    // Tab leaves the box, as it leaves every other control.
    resultsText_->setTabChangesFocus(true);

    ui::LabelLook heading;
    heading.font = ui::timesFont(12, true);
    heading.text = QColor(0x00, 0x00, 0xFF);
    heading.back = kLightGreen;
    heading.align = Qt::AlignHCenter | Qt::AlignTop;
    const QList<QLabel*> headings = {
        ui::makeLabel(this, QStringLiteral("lblNiveau"), QStringLiteral("Niveau "),
                      twRect(840, 600, 855, 375), heading),
        ui::makeLabel(this, QStringLiteral("lblScore"), QStringLiteral("Score sur 100"),
                      twRect(1920, 480, 855, 615), heading),
        ui::makeLabel(this, QStringLiteral("lblDate"), QStringLiteral("Date"),
                      twRect(3720, 720, 975, 255), heading),
        ui::makeLabel(this, QStringLiteral("lblCritère"), QStringLiteral("Critère"),
                      twRect(6720, 720, 975, 255), heading)};
    // The column headings over the text name it.
    ui::nameAfter(resultsText_, headings);

    setTabOrder(fermer, resultsText_);
    // The button has the focus at the start, and Tab then leads to the text.
    fermer->setFocus(Qt::OtherFocusReason);
}

void PupilResultsWindow::load(const QString& pupilName) {
    resultsText_->clear();
    const auto file = data::resultsFileName(pupilName);
    // No file name for this pupil: the box stays empty and no message is shown.
    if (!file) {
        return;
    }
    // The file as stored, each line shown whole up to data::kMaxShownLineChars.
    const data::FileRead read = data::readFile(main_.services().folder(), *file);
    if (read.status == data::ReadStatus::Failed) {
        const QString error = read.error;
        // load runs inside the constructor, so the message waits for the event loop instead of
        // opening a dialog over a half-built window. The error text is captured by value because
        // read is gone by then, and having this as context drops the call if the window is
        // destroyed first.
        QTimer::singleShot(0, this, [this, error] {
            main_.services().dialogs().error(
                this, QStringLiteral("Les résultats n'ont pas pu être lus : %1.").arg(error));
        });
        return;
    }
    const QStringList lines = data::splitLines(read.bytes, data::kMaxShownLineChars);
    QString text = lines.join(QLatin1Char('\n'));
    // join puts breaks only between lines, so the line end that closes the file is added back. A
    // file ending in either character gets one break here.
    if (read.bytes.endsWith('\n') || read.bytes.endsWith('\r')) {
        text += QLatin1Char('\n');
    }
    resultsText_->setPlainText(text);
}

void PupilResultsWindow::closeAndUnlock() {
    main_.unlock();
    closeWindow();
}

void openPupilResults(RunState& main) {
    main.windows().open<PupilResultsWindow>(QStringLiteral("frmLecRésElCh"), main.dialogParent(),
                                            [&main] { return new PupilResultsWindow(main); });
}

} // namespace comptelot::results
