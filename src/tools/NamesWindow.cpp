// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/NamesWindow.h"

#include "ui/Geometry.h"
#include "ui/Look.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace comptelot::tools {

namespace {

// Lays out a fixed chart that pairs numbers in digits with their French words, plus a spelling
// note and a close button. One table of entries drives the chart: an entry's position in it
// decides its column and row, and each entry becomes three labels side by side. The labels share
// one look that varies in background and, for one word, in size. Nothing is read from outside, so
// the chart is complete once the constructor ends.
struct Entry {
    const char* digits;
    const char* words;
};

// Order is layout: the first ten entries fill the left column, the next ten the middle one, and
// the last six the right one. The loop in setupChart() repeats the count 26, so both must change
// together.
const Entry kEntries[26] = {
    {"1", "un"},        {"2", "deux"},      {"3", "trois"},      {"4", "quatre"},
    {"5", "cinq"},      {"6", "six"},       {"7", "sept"},       {"8", "huit"},
    {"9", "neuf"},      {"10", "dix"},      {"11", "onze"},      {"12", "douze"},
    {"13", "treize"},   {"14", "quatorze"}, {"15", "quinze"},    {"16", "seize"},
    {"17", "dix-sept"}, {"18", "dix-huit"}, {"19", "dix-neuf"},  {"20", "vingt"},
    {"30", "trente"},   {"40", "quarante"}, {"50", "cinquante"}, {"60", "soixante"},
    {"100", "cent"},    {"1000", "mille"},
};

// Lefts of lblCh, lblEgal and lblLet in each of the three columns.
const int kColumnLefts[3][3] = {{240, 1320, 2160}, {4200, 5280, 6120}, {8160, 9240, 10080}};

ui::LabelLook cellLook(const QColor& back, qreal points = 18.75) {
    ui::LabelLook look;
    look.font = ui::timesFont(points, true);
    look.back = back;
    look.align = Qt::AlignHCenter | Qt::AlignTop;
    look.framed = true;
    look.wrap = false;
    return look;
}

// A vertical line of the chart, `width` pixels wide, centred on x.
void makeLine(QWidget* parent, const QString& name, int xTwips, int y1Twips, int y2Twips,
              int width) {
    // With a width of 5, the integer half is 2, which leaves two pixels on each side of the
    // centre. The height is the difference of the two converted ends, plus one so that both end
    // pixels are covered.
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    ui::setBackground(line, QColor(0xFF, 0x00, 0x00));
    line->setGeometry(ui::px(xTwips) - width / 2, ui::px(y1Twips), width,
                      ui::px(y2Twips) - ui::px(y1Twips) + 1);
}

} // namespace

NamesWindow::NamesWindow()
    : ui::Window(QStringLiteral("frmNombres"),
                 QStringLiteral("Correspondance Nombre en chiffres - Nombres en lettres"),
                 ui::Frame::FixedWithClose, QSize(11865, 7965)) {
    ui::setBackground(this, QColor(0xFF, 0xFF, 0x80));
    setupChart();
    setupNote();
}

void NamesWindow::setupChart() {
    using ui::twRect;
    ui::LabelLook title;
    title.font = ui::timesFont(24, true);
    title.text = QColor(0xC0, 0x00, 0x00);
    title.back = QColor(0x80, 0xFF, 0x80);
    title.align = Qt::AlignCenter;
    title.wrap = false;
    ui::makeLabel(this, QStringLiteral("lblTitre"),
                  QStringLiteral("Nombres en chiffres - Nombres en lettres"),
                  twRect(1605, 240, 8655, 615), title);

    for (int k = 0; k < 26; ++k) {
        // For k = 23 ("60"), k / 10 picks the third column and k % 10 gives row 3, so the digits
        // go at left 8160, top 2880. A 31st entry would need a fourth row in kColumnLefts.
        const int* lefts = kColumnLefts[k / 10];
        const int top = 1080 + 600 * (k % 10);
        const QString words = QString::fromUtf8(kEntries[k].words);
        ui::makeLabel(this, ui::indexed(QStringLiteral("lblCh"), k),
                      QString::fromLatin1(kEntries[k].digits), twRect(lefts[0], top, 975, 495),
                      cellLook(QColor(0xC0, 0xFF, 0xFF)));
        ui::makeLabel(this, ui::indexed(QStringLiteral("lblEgal"), k), QStringLiteral("="),
                      twRect(lefts[1], top, 735, 495), cellLook(Qt::white));
        // "cinquante" is the longest word in the table and wrapping is off, so it alone gets 18
        // points instead of 18.75.
        ui::makeLabel(
            this, ui::indexed(QStringLiteral("lblLet"), k), words, twRect(lefts[2], top, 1575, 495),
            cellLook(QColor(0xFF, 0xC0, 0xFF), words == QLatin1String("cinquante") ? 18 : 18.75));
    }

    // Both lines stand in the gaps between columns: the first column's words end at 3735 and the
    // second column starts at 4200.
    makeLine(this, QStringLiteral("Line1"), 3960, 1080, 6960, 5);
    makeLine(this, QStringLiteral("Line2"), 7920, 1080, 6960, 5);
}

void NamesWindow::setupNote() {
    using ui::twRect;
    ui::LabelLook note;
    note.font = ui::timesFont(14.25, true);
    note.text = QColor(0x00, 0x00, 0xC0);
    note.align = Qt::AlignHCenter | Qt::AlignTop;
    note.wrap = true;
    note.breakAtSpacesOnly = true;
    note.fullHinting = true;
    // The note fills the space under the short third column, whose sixth and last row ends at
    // 4575. Adjacent literals join with nothing between them, so the spaces at their ends separate
    // words.
    ui::makeLabel(this, QStringLiteral("Label1"),
                  QStringLiteral("Tous les nombres de 21 à 99 prennent un trait d'union, sauf si "
                                 "on met un. On écrit quatre-vingts, quatre-vingt-deux,   cent,   "
                                 "   cent vingt-quatre,           trois cents,   trois cent "
                                 "neuf."),
                  twRect(8160, 4680, 3495, 2295), note);

    auto* cmdFermer = ui::makeButton(this, QStringLiteral("cmdFermer"), QStringLiteral("&Fermer"),
                                     twRect(4965, 7200, 1935, 495), ui::timesFont(18));
    cmdFermer->setAutoDefault(false);
    connect(cmdFermer, &QPushButton::clicked, this, &NamesWindow::closeWindow);
    setCloseButton(cmdFermer);
}

} // namespace comptelot::tools
