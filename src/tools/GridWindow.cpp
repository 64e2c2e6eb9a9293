// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/GridWindow.h"

#include "data/TextFiles.h"
#include "ui/Colours.h"
#include "ui/Geometry.h"
#include "ui/Look.h"

#include <QLabel>
#include <QPushButton>

namespace comptelot::tools {

namespace {

using ui::kRed;
using ui::kYellow;
// Builds a window of a hundred numbered cells and colours them. The constructor creates the labels
// before it paints them, because the colouring walks the list that the setup fills. Each cell
// first gets red or yellow, then the numbers read from a text file in the given folder are painted
// over in green. That file is read during construction.
const QColor kGreen(0x00, 0xFF, 0x00);

} // namespace

QSet<int> highlightedNumbers(const QStringList& lines) {
    QSet<int> numbers;
    for (qsizetype i = 0; i < lines.size() && i < 6; ++i) {
        bool ok = false;
        const int n = lines[i].trimmed().toInt(&ok, 10);
        // This range also protects colourCells(), which uses n - 1 as an index into the hundred
        // cells.
        if (ok && n >= 1 && n <= 100) {
            numbers.insert(n);
        }
    }
    return numbers;
}

GridWindow::GridWindow(const QDir& folder)
    : ui::Window(QStringLiteral("frmTableau"), QStringLiteral("Tableau des nombres de 1 à 100"),
                 ui::Frame::FixedWithClose, QSize(6975, 8160)) {
    setFont(ui::timesFont(12));
    setupControls();
    colourCells(folder);
}

void GridWindow::setupControls() {
    using ui::twRect;
    ui::LabelLook title;
    title.font = ui::timesFont(24);
    title.text = QColor(0x00, 0x00, 0xC0);
    title.align = Qt::AlignCenter;
    title.wrap = false;
    ui::makeLabel(this, QStringLiteral("lblTitre"), QStringLiteral("Nombres de 1 à 100"),
                  twRect(1500, 240, 4215, 615), title);

    ui::LabelLook cell;
    cell.font = ui::timesFont(24);
    cell.align = Qt::AlignCenter;
    cell.framed = true;
    cell.wrap = false;
    // Cells are 615 wide on a step of 600, so neighbours overlap by 15. Only the last holds three
    // digits, hence its extra width: k = 99 lands at 5880, 6480.
    for (int k = 0; k < 100; ++k) {
        const int width = k == 99 ? 735 : 615;
        cells_ << ui::makeLabel(
            this, ui::indexed(QStringLiteral("lblNombre"), k), QString::number(k + 1),
            twRect(480 + 600 * (k % 10), 1080 + 600 * (k / 10), width, 615), cell);
    }

    auto* cmdFermer = ui::makeButton(this, QStringLiteral("cmdFermer"), QStringLiteral("Fermer"),
                                     twRect(2640, 7440, 1575, 375), ui::timesFont(18));
    cmdFermer->setAutoDefault(false);
    connect(cmdFermer, &QPushButton::clicked, this, [this, cmdFermer] {
        cmdFermer->setEnabled(false);
        closeWindow();
    });
    setCloseButton(cmdFermer);
}

void GridWindow::colourCells(const QDir& folder) {
    for (int k = 0; k < cells_.size(); ++k) {
        // k counts from 0, so k = 9 is the cell showing 10 and turns red.
        ui::setBackground(cells_[k], (k + 1) % 10 == 0 ? kRed : kYellow);
    }
    const QString fileName = QString::fromLatin1(kFileName);
    if (!data::fileExists(folder, fileName)) {
        return;
    }
    const std::optional<QStringList> lines = data::readLines(folder, fileName);
    if (!lines) {
        return;
    }
    for (int n : highlightedNumbers(*lines)) {
        ui::setBackground(cells_[n - 1], kGreen);
    }
}

} // namespace comptelot::tools
