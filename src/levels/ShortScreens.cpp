// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/ShortScreens.h"

#include "sound/Play.h"
#include "state/RunState.h"
#include "ui/Announce.h"
#include "ui/Colours.h"
#include "ui/Geometry.h"
#include "ui/Look.h"
#include "ui/Outline.h"

#include <QLabel>
#include <QTimer>

namespace comptelot::levels {

namespace {

using ui::kRed;

using ui::centredOnWhite;
using ui::twRect;

} // namespace

// Builds all six frames and the word up front, hides them, then leaves tick() to reveal them one
// by one. The recording starts here, with the window still blank.
BravoScreen::BravoScreen(RunState& main)
    : ui::Window(QStringLiteral("frmBravo"), QStringLiteral("Bravo !"), ui::Frame::Borderless,
                 QSize(7545, 4065)) {
    ui::setBackground(this, QColor(0xFF, 0xFF, 0xFF));
    struct Frame {
        int inset;
        int width;
        QColor colour;
    };
    // Listed from outermost to innermost, which is also the order tick() reveals them. Each inset
    // grows by 240 while the line gets one unit thinner.
    const Frame frames[6] = {
        {0, 8, QColor(0x00, 0x00, 0x00)},   {240, 7, QColor(0xFF, 0x00, 0x00)},
        {480, 6, QColor(0x00, 0xC0, 0x00)}, {720, 5, QColor(0x00, 0x00, 0xFF)},
        {960, 4, QColor(0xFF, 0x00, 0xFF)}, {1200, 3, QColor(0x00, 0x00, 0x00)},
    };
    // The inset is taken off both sides, so the frames stay concentric: for i = 1 the rectangle
    // starts at 240 and measures 7455 - 480 = 6975 by 3975 - 480 = 3495.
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
    ui::LabelLook bravo = centredOnWhite(ui::timesFont(72), kRed);
    bravo.wrap = false;
    // The window's own white shows through, so the innermost frame stays whole under the word.
    bravo.back.reset();
    bravoText_ = ui::makeLabel(this, QStringLiteral("Label1"), QStringLiteral("Bravo !"),
                               twRect(1440, 1200, 4575, 1605), bravo);

    // The window is the timer's parent, so Qt destroys the timer with it and no tick can reach a
    // deleted screen.
    frameTimer_ = new QTimer(this);
    frameTimer_->setObjectName(QStringLiteral("Timer1"));
    frameTimer_->setTimerType(Qt::PreciseTimer);
    frameTimer_->setInterval(kTickMs);
    connect(frameTimer_, &QTimer::timeout, this, &BravoScreen::tick);

    frameTimer_->start();
    // Qt shows child widgets along with their parent unless they were hidden explicitly, so
    // without these hide() calls the whole picture would appear at once.
    bravoText_->hide();
    sound::play(main, objectName(), RecordingName::BRAVO);
    for (ui::Outline* frame : frames_) {
        frame->hide();
    }
}

// Ticks 1 to 6 show frames_[0] to frames_[5]; tick 7 shows the word and stops the timer, as
// nothing is left to reveal. The window stays open until closeBravo().
void BravoScreen::tick() {
    ++ticks_;
    if (ticks_ < 7) {
        frames_[ticks_ - 1]->show();
    } else if (ticks_ == 7) {
        bravoText_->show();
        frameTimer_->stop();
    }
}

// Unlike BravoScreen, this screen is complete as soon as it is built and has no timer of its own.
EndScreen::EndScreen(RunState& main)
    : ui::Window(QStringLiteral("frmFin"), QStringLiteral("Fin"), ui::Frame::Borderless,
                 QSize(1830, 1215)) {
    ui::setBackground(this, QColor(0x00, 0xC0, 0x00));
    ui::LabelLook fin = centredOnWhite(ui::timesFont(48), kRed);
    fin.wrap = false;
    ui::makeLabel(this, QStringLiteral("lblFin"), QStringLiteral("Fin"), twRect(68, 60, 1695, 1095),
                  fin);
    sound::play(main, objectName(), RecordingName::OLE1);
}

void showBravo(RunState& main) {
    const QString name = QStringLiteral("frmBravo");
    // Must be read before open(), after which the window is open either way.
    // SeriesEngine::screenTick() can return Show on several ticks, and this test keeps a repeated
    // call from announcing the title again.
    const bool opening = !main.windows().isOpen(name);
    BravoScreen* bravo = main.windows().open<BravoScreen>(
        name, main.dialogParent(), [&main] { return new BravoScreen(main); });
    if (opening) {
        ui::announce(bravo, bravo->windowTitle());
    }
}

void closeBravo(RunState& main) {
    // The window is found by name alone, so this string must match the one in showBravo().
    main.windows().close(QStringLiteral("frmBravo"));
}

void showEnd(RunState& main) {
    const QString name = QStringLiteral("frmFin");
    // Same order as in showBravo(): the test comes first so that only the call that creates the
    // window announces it.
    const bool opening = !main.windows().isOpen(name);
    EndScreen* end = main.windows().open<EndScreen>(name, main.dialogParent(),
                                                    [&main] { return new EndScreen(main); });
    if (opening) {
        ui::announce(end, end->windowTitle());
    }
}

void closeEnd(RunState& main) {
    main.windows().close(QStringLiteral("frmFin"));
}

} // namespace comptelot::levels
