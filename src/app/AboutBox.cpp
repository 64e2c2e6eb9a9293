// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AboutBox.h"

#include "app/MainWindow.h"
#include "state/LevelCatalogue.h"
#include "ui/AccessibleNames.h"
#include "ui/Colours.h"
#include "ui/Geometry.h"
#include "ui/Look.h"

#include <QLabel>
#include <QPushButton>

namespace comptelot::app {

namespace {

using ui::kRed;

using ui::centredOnWhite;
using ui::twRect;

} // namespace

// Lays out the fixed texts and one OK button, then locks the main window; ok() is the matching
// release, so the lock lasts from construction until the button is pressed. openAbout() hands the
// window registry a function that makes the box.
AboutBox::AboutBox(MainWindow& main)
    : ui::Window(QStringLiteral("frmApropos"), QStringLiteral("A propos "), ui::Frame::FixedNoClose,
                 QSize(8565, 6465)),
      main_(main) {
    ui::setBackground(this, QColor(0xFF, 0xFF, 0xFF));
    setFont(ui::timesFont(14.25));

    // Positions share one centre line, half the box's width of 8565: here 3675 + 1215 / 2 =
    // 4282.5. A control that is moved or widened must keep that sum.
    auto* ok = ui::makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"),
                              twRect(3675, 5520, 1215, 495), ui::timesFont(14.25));
    ok->setFocus();

    ui::LabelLook title = centredOnWhite(ui::timesFont(36), kRed);
    // Turned off for the title alone, so its 36-point text stays on one line.
    title.wrap = false;
    // The title keeps its place, its text centred under it like the texts below.
    QLabel* label1 = ui::makeLabel(this, QStringLiteral("Label1"), QStringLiteral("COMPTELOT 1"),
                                   twRect(945, 240, 6675, 825), title);
    const QFont body = ui::timesFont(14.25);
    QLabel* label5 = ui::makeLabel(
        this, QStringLiteral("Label5"),
        QStringLiteral("Logiciel d'apprentissage progressif de la numération et de "
                       "l'addition"),
        twRect(2055, 1530, 4455, 615), centredOnWhite(body, QColor(0x00, 0x00, 0xC0)));
    // The number comes from the level catalogue, so the text follows a change there.
    QLabel* label6 = ui::makeLabel(
        this, QStringLiteral("Label6"),
        QStringLiteral("%1 niveaux de difficulté croissante").arg(levelCount),
        twRect(2055, 2712, 4455, 375), centredOnWhite(body, QColor(0x80, 0x00, 0x80)));
    // Label2 and Label3 form one sentence on one row and are centred as a pair: (2415 + 6150) / 2
    // = 4282.5. They also stay in that order in the list read aloud.
    QLabel* label2 = ui::makeLabel(this, QStringLiteral("Label2"), QStringLiteral("Réalisé par"),
                                   twRect(2415, 3645, 1695, 375),
                                   centredOnWhite(body, QColor(0x40, 0x40, 0x40)));
    QLabel* label3 = ui::makeLabel(this, QStringLiteral("Label3"),
                                   QStringLiteral("des enseignants"), twRect(4215, 3645, 1935, 375),
                                   centredOnWhite(body, QColor(0x00, 0x00, 0xFF)));
    QLabel* label4 = ui::makeLabel(this, QStringLiteral("Label4"), QStringLiteral("2006 - 2007"),
                                   twRect(3135, 4590, 2295, 375),
                                   centredOnWhite(body, QColor(0x00, 0x80, 0x00)));

    // A screen reader reads the box's texts with its name.
    ui::describeWith(this, {label1, label5, label6, label2, label3, label4});

    // Both keys lead to the same button, so they release the lock through ok() just as a click
    // does.
    setDefaultButton(ok);
    setEscapeButton(ok);
    connect(ok, &QPushButton::clicked, this, &AboutBox::ok);
    main_.lock(this);
}

// Releases the constructor's lock before closing. main_ is a reference, so the main window has to
// outlive the box.
void AboutBox::ok() {
    main_.unlock();
    closeWindow();
}

// The name given here is the one the constructor gives the window; change both together.
void openAbout(MainWindow& main) {
    main.windows().open<AboutBox>(QStringLiteral("frmApropos"), &main,
                                  [&main] { return new AboutBox(main); });
}

} // namespace comptelot::app
