// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/CalcWindow.h"

#include "ui/Announce.h"
#include "ui/Colours.h"
#include "ui/Geometry.h"
#include "ui/Look.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace comptelot::tools {

namespace {

using Key = Calculator::Key;

// Puts a calculator on screen as a display label and a grid of buttons, while Calculator holds the
// numbers and decides what each key does. Clicks, typed characters and Enter caught on a focused
// key end in press(), which passes the key on and then has showState() copy the display text and
// the enabled keys back to the widgets. addKey() fills both keys_, which showState() walks, and
// frames_, which paintEvent() draws, so the keys must be set up before the state is first shown.
const QColor kKeyBack(0x80, 0xFF, 0x80);
const QColor kMagenta(0xFF, 0x00, 0xFF);
using ui::kBlue;
using ui::kRed;
using ui::kYellow;
constexpr int kFrameWidth = 7;

// Left edges by column and top edges by row, in the units of twRect. A key is 615 x 495, so 225
// units stay free between neighbours both ways (1080 - 240 - 615); at 15 units a pixel that is 15
// pixels, just enough for two 7 pixel frames side by side.
const int kLefts[4] = {240, 1080, 1920, 2760};
const int kTops[4] = {1080, 1800, 2520, 3240};

} // namespace

CalcWindow::CalcWindow(CalcMemory& memory)
    : ui::Window(QStringLiteral("frmCalc"), QStringLiteral("Calculatrice"),
                 ui::Frame::FixedWithClose, QSize(3660, 4710)),
      calculator_(memory) {
    ui::setBackground(this, QColor(0x00, 0xFF, 0x00));
    setFont(ui::timesFont(12));
    setupDisplay();
    setupKeys();
    // Comes last because it needs the label and the keys. In a fresh Calculator the operators and
    // "=" are disabled, so they start greyed until a digit is pressed.
    showState();
}

void CalcWindow::setupDisplay() {
    ui::LabelLook look;
    look.font = ui::timesFont(27);
    look.back = QColor(0xFF, 0xFF, 0x80);
    look.align = Qt::AlignRight | Qt::AlignVCenter;
    look.framed = true;
    look.wrap = false;
    // 2 pixels higher about its centre than 323, 240, 3015 x 615, for the "p" of "impossible".
    display_ = ui::makeLabel(this, QStringLiteral("lbl1"), QString(),
                             ui::twRect(323, 225, 3015, 645), look);
}

QPushButton* CalcWindow::addKey(const QString& name, const QString& text, int left, int top,
                                const QFont& font, const QColor& frame, Key key,
                                const QString& tooltip, const QString& spoken) {
    auto* button = ui::makeButton(this, name, text, ui::twRect(left, top, 615, 495), font, tooltip);
    if (!spoken.isEmpty()) {
        button->setAccessibleName(spoken); // what a screen reader says for "X" or "CE"
    }
    // Enter is "=" even while a key has the focus.
    button->installEventFilter(this);
    ui::setBackground(button, kKeyBack);
    // The geometry is copied here, once: a key moved later would leave its frame behind.
    frames_ << qMakePair(button->geometry(), frame);
    keys_.insert(key, button);
    connect(button, &QPushButton::clicked, this, [this, key] { press(key); });
    return button;
}

void CalcWindow::setupKeys() {
    const QFont digitFont = ui::timesFont(21.75, true);
    // Rows from the top: 7 8 9 +, 4 5 6 -, 1 2 3 X, 0 CE C =.
    for (int d = 1; d <= 9; ++d) {
        // Digits climb from the third row up: 1 gives row 2, column 0; 6 gives row 1, column 2; 7
        // gives row 0, column 0.
        const int row = 2 - (d - 1) / 3;
        const int column = (d - 1) % 3;
        addKey(ui::indexed(QStringLiteral("cmdNb"), d), QString::number(d), kLefts[column],
               kTops[row], digitFont, kMagenta, Calculator::digit(d));
    }
    // 0 is placed by hand, as the loop's formula would give it column -1.
    addKey(ui::indexed(QStringLiteral("cmdNb"), 0), QStringLiteral("0"), kLefts[0], kTops[3],
           digitFont, kMagenta, Key::D0);
    addKey(QStringLiteral("cmdPlus"), QStringLiteral("+"), kLefts[3], kTops[0], digitFont, kBlue,
           Key::Plus, QStringLiteral("Clique ici pour calculer une somme."),
           QStringLiteral("Plus"));
    addKey(QStringLiteral("cmdMoins"), QStringLiteral("-"), kLefts[3], kTops[1],
           ui::font(QStringLiteral("Arial"), 24, true), kBlue, Key::Minus,
           QStringLiteral("Clique ici pour calculer une différence."), QStringLiteral("Moins"));
    addKey(QStringLiteral("cmdMult"), QStringLiteral("X"), kLefts[3], kTops[2],
           ui::font(QStringLiteral("Arial"), 18, true), kBlue, Key::Times,
           QStringLiteral("Clique ici pour calculer un produit."), QStringLiteral("Multiplié par"));
    addKey(QStringLiteral("cmdCE"), QStringLiteral("CE"), kLefts[1], kTops[3],
           ui::timesFont(18, true), kYellow, Key::CE, {}, QStringLiteral("Effacer le nombre"));
    addKey(QStringLiteral("cmdC"), QStringLiteral("C"), kLefts[2], kTops[3],
           ui::timesFont(18, true), kYellow, Key::C, {}, QStringLiteral("Tout effacer"));
    addKey(QStringLiteral("cmdEgal"), QStringLiteral("="), kLefts[3], kTops[3], digitFont, kRed,
           Key::Equals, {}, QStringLiteral("Égal"));

    // Not a calculator key: it is left out of keys_, so showState() does not touch it, and it has
    // no event filter, so eventFilter() does not turn Enter on it into "=". It gets a frame all
    // the same.
    auto* cmdFermer = ui::makeButton(this, QStringLiteral("cmdFermer"), QStringLiteral("&Fermer"),
                                     ui::twRect(968, 3960, 1725, 495), ui::timesFont(18),
                                     QStringLiteral("Clique ici pour quitter la calculatrice."));
    frames_ << qMakePair(cmdFermer->geometry(), QColor(Qt::black));
    connect(cmdFermer, &QPushButton::clicked, this, &CalcWindow::closeWindow);
    setCloseButton(cmdFermer);
}

void CalcWindow::press(Key key) {
    // False means that the key was disabled and nothing changed, so nothing is redrawn or spoken.
    // A key that was accepted but stopped on an overflow still gets here as true, since it may
    // have changed which keys are enabled.
    if (!calculator_.press(key)) {
        return;
    }
    showState();
    // The display as it now reads, said without the focus moving.
    ui::announce(display_, calculator_.display());
}

void CalcWindow::keyPressEvent(QKeyEvent* event) {
    if (const auto key = Calculator::keyFor(event->key(), event->text())) {
        event->accept();
        press(*key); // a key that is disabled on the screen does nothing
        return;
    }
    ui::Window::keyPressEvent(event);
}

// Watches the calculator keys. Returning true keeps Enter from the focused button, which could
// otherwise click itself; other keys go on as usual, and digits, which a push button ignores,
// climb to keyPressEvent().
bool CalcWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            press(Key::Equals);
            return true;
        }
    }
    return ui::Window::eventFilter(watched, event);
}

void CalcWindow::showState() {
    display_->setText(calculator_.display());
    for (auto it = keys_.constBegin(); it != keys_.constEnd(); ++it) {
        it.value()->setEnabled(calculator_.isEnabled(it.key()));
    }
}

void CalcWindow::paintEvent(QPaintEvent* event) {
    // The base class paints first, so that whatever it draws lies under the frames.
    ui::Window::paintEvent(event);
    QPainter painter(this);
    for (const auto& [rect, colour] : std::as_const(frames_)) {
        // A ring kFrameWidth wide just outside the key; the key covers the middle.
        painter.fillRect(rect.adjusted(-kFrameWidth, -kFrameWidth, kFrameWidth, kFrameWidth),
                         colour);
    }
}

} // namespace comptelot::tools
