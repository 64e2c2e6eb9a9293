// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ShortScreens.h"

#include "app/MainWindow.h"
#include "sound/Play.h"
#include "ui/Geometry.h"
#include "ui/Look.h"
#include "ui/Outline.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace comptelot::app {

namespace {

const QColor kRed(0xFF, 0x00, 0x00);

using ui::twRect;

// Gives the look shared by the labels below, as a value the caller may still change: the titles
// turn wrapping off and the "Bravo !" label drops its white back. Text starts at the top of its
// rectangle, so labels given the same top line up, as Label2 and Label3 do at 3645.
ui::LabelLook centredOnWhite(const QFont& font, const QColor& text) {
    ui::LabelLook look;
    look.font = font;
    look.text = text;
    look.back = QColor(0xFF, 0xFF, 0xFF);
    look.align = Qt::AlignHCenter | Qt::AlignTop;
    return look;
}

} // namespace

// Builds the box and then locks the main window. The matching unlock is in ok(), so a new way of
// closing the box must go through ok() too, or the main window stays locked.
AboutBox::AboutBox(MainWindow& main)
    : ui::Window(QStringLiteral("frmApropos"), QStringLiteral("A propos "), ui::Frame::FixedNoClose,
                 QSize(8565, 6465)),
      main_(main) {
    ui::setBackground(this, QColor(0xFF, 0xFF, 0xFF));
    setFont(ui::timesFont(14.25));

    auto* ok = ui::makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"),
                              twRect(3675, 5520, 1215, 495), ui::timesFont(14.25));
    ok->setFocus();

    ui::LabelLook title = centredOnWhite(ui::timesFont(36), kRed);
    title.wrap = false;
    // The title keeps its place, its text centred under it like the texts below.
    ui::makeLabel(this, QStringLiteral("Label1"), QStringLiteral("COMPTELOT 1"),
                  twRect(945, 240, 6675, 825), title);
    const QFont body = ui::timesFont(14.25);
    ui::makeLabel(this, QStringLiteral("Label5"),
                  QStringLiteral("Logiciel d'apprentissage progressif de la numération et de "
                                 "l'addition"),
                  twRect(2055, 1530, 4455, 615), centredOnWhite(body, QColor(0x00, 0x00, 0xC0)));
    ui::makeLabel(this, QStringLiteral("Label6"),
                  QStringLiteral("7 niveaux de difficulté croissante"),
                  twRect(2055, 2712, 4455, 375), centredOnWhite(body, QColor(0x80, 0x00, 0x80)));
    ui::makeLabel(this, QStringLiteral("Label2"), QStringLiteral("Réalisé par"),
                  twRect(2415, 3645, 1695, 375), centredOnWhite(body, QColor(0x40, 0x40, 0x40)));
    ui::makeLabel(this, QStringLiteral("Label3"), QStringLiteral("des enseignants"),
                  twRect(4215, 3645, 1935, 375), centredOnWhite(body, QColor(0x00, 0x00, 0xFF)));
    ui::makeLabel(this, QStringLiteral("Label4"), QStringLiteral("2006 - 2007"),
                  twRect(3135, 4590, 2295, 375), centredOnWhite(body, QColor(0x00, 0x80, 0x00)));

    // OK is both the default and the escape button, so both lead to the one slot that unlocks the
    // main window.
    setDefaultButton(ok);
    setEscapeButton(ok);
    connect(ok, &QPushButton::clicked, this, &AboutBox::ok);
    main_.lock(this);
}

// Undoes the lock taken in the constructor. The unlock comes first, so main_ is not reached
// through this object after closeWindow().
void AboutBox::ok() {
    main_.unlock();
    closeWindow();
}

void openAbout(MainWindow& main) {
    main.windows().open<AboutBox>(QStringLiteral("frmApropos"), &main,
                                  [&main] { return new AboutBox(main); });
}

// Builds all parts at their final place, then hides them; tick() shows them one at a time. The
// window has no button of its own and is closed by closeBravo().
BravoScreen::BravoScreen(MainWindow& main)
    : ui::Window(QStringLiteral("frmBravo"), QStringLiteral("Bravo !"), ui::Frame::Borderless,
                 QSize(7545, 4065)) {
    ui::setBackground(this, QColor(0xFF, 0xFF, 0xFF));
    struct Frame {
        int inset;
        int width;
        QColor colour;
    };
    // Insets grow by 240 while the lines get thinner. The outermost frame measures 7455 by 3975;
    // the innermost, at inset 1200, measures 7455 - 2400 = 5055 by 3975 - 2400 = 1575.
    const Frame frames[6] = {
        {0, 8, QColor(0x00, 0x00, 0x00)},   {240, 7, QColor(0xFF, 0x00, 0x00)},
        {480, 6, QColor(0x00, 0xC0, 0x00)}, {720, 5, QColor(0x00, 0x00, 0xFF)},
        {960, 4, QColor(0xFF, 0x00, 0xFF)}, {1200, 3, QColor(0x00, 0x00, 0x00)},
    };
    for (int i = 0; i < 6; ++i) {
        const int inset = frames[i].inset;
        frames_ << new ui::Outline(this, ui::indexed(QStringLiteral("Ligne"), i),
                                   twRect(inset, inset, 7455 - 2 * inset, 3975 - 2 * inset),
                                   frames[i].width, frames[i].colour);
    }
    // The frames were each put at the bottom when made: restack them outermost first.
    for (ui::Outline* frame : frames_) {
        frame->raise();
    }
    // The word's label spans 1200 to 2805 from top to bottom and the innermost frame 1200 to 2775,
    // so the two overlap.
    ui::LabelLook bravo = centredOnWhite(ui::timesFont(72), kRed);
    bravo.wrap = false;
    // The window's own white shows through, so the innermost frame stays whole under the word.
    bravo.back.reset();
    label1_ = ui::makeLabel(this, QStringLiteral("Label1"), QStringLiteral("Bravo !"),
                            twRect(1440, 1200, 4575, 1605), bravo);

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    // Qt's default coarse timer may be off by 5 percent; the precise one keeps the steps even.
    timer1_->setTimerType(Qt::PreciseTimer);
    timer1_->setInterval(kTickMs);
    connect(timer1_, &QTimer::timeout, this, &BravoScreen::tick);

    // Ticks come through the event loop, so none arrives before the hiding below, provided nothing
    // called here runs an event loop.
    timer1_->start();
    label1_->hide();
    sound::play(main, objectName(), QStringLiteral("BRAVO"));
    for (ui::Outline* frame : frames_) {
        frame->hide();
    }
}

// Counts from 1: ticks 1 to 6 show frames 0 to 5, from the outside inwards, and tick 7 shows the
// word and stops the timer. A seventh frame would need both limits moved.
void BravoScreen::tick() {
    ++ticks_;
    if (ticks_ < 7) {
        frames_[ticks_ - 1]->show();
    } else if (ticks_ == 7) {
        label1_->show();
        timer1_->stop();
    }
}

// The label leaves the window's green visible as a border: 68 on the left, 1830 - 68 - 1695 = 67
// on the right, and 60 above and below.
EndScreen::EndScreen(MainWindow& main)
    : ui::Window(QStringLiteral("frmFin"), QStringLiteral("Fin"), ui::Frame::Borderless,
                 QSize(1830, 1215)) {
    ui::setBackground(this, QColor(0x00, 0xC0, 0x00));
    ui::LabelLook fin = centredOnWhite(ui::timesFont(48), kRed);
    fin.wrap = false;
    ui::makeLabel(this, QStringLiteral("lblFin"), QStringLiteral("Fin"), twRect(68, 60, 1695, 1095),
                  fin);
    sound::play(main, objectName(), QStringLiteral("OLE1"));
}

// The name given here is the key closeBravo() uses, so the two must change together.
void showBravo(MainWindow& main) {
    main.windows().open<BravoScreen>(QStringLiteral("frmBravo"), &main,
                                     [&main] { return new BravoScreen(main); });
}

void closeBravo(MainWindow& main) {
    main.windows().close(QStringLiteral("frmBravo"));
}

void showEnd(MainWindow& main) {
    main.windows().open<EndScreen>(QStringLiteral("frmFin"), &main,
                                   [&main] { return new EndScreen(main); });
}

void closeEnd(MainWindow& main) {
    main.windows().close(QStringLiteral("frmFin"));
}

} // namespace comptelot::app
