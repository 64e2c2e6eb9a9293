// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FocusOutline.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace ui {

namespace {

// Draws a ring over the focused control while the keyboard is the input last used. One Tracker
// filters the whole application's events: a key press sets its keyboard flag, a mouse or touch
// press clears it, and these changes, like focus changes, lead to update(). That method checks
// whether the focused control qualifies, by its own property or by the everyControl flag, and lays
// the window's Ring over it.
const char* const kOutlined = "ui_focusOutlined";

// The rings over the focused control; one per window, made when first needed.
class Ring : public QWidget {
public:
    explicit Ring(QWidget* window) : QWidget(window) {
        // Mouse events pass through to the control under the ring.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setBrush(Qt::NoBrush);
        // Black ring 3 px wide, 2 px inside the control's edge; white ring 2 px inside it.
        const QRect outer = rect().adjusted(2, 2, -2, -2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        QRegion black(outer);
        black -= QRegion(outer.adjusted(3, 3, -3, -3));
        // The clip leaves only a band of the filled rectangle. On a 40 by 20 control, outer is 36
        // by 16; black fills it down to 30 by 10, and white from there down to 26 by 6.
        painter.setClipRegion(black);
        painter.drawRect(outer);
        QRegion white(outer.adjusted(3, 3, -3, -3));
        white -= QRegion(outer.adjusted(5, 5, -5, -5));
        painter.setClipRegion(white);
        painter.setBrush(Qt::white);
        painter.drawRect(outer);
    }
};

// Needs the application object to exist, since it is qApp's child and filters its events.
class Tracker : public QObject {
public:
    Tracker() : QObject(qApp) {
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this] { update(); });
    }

    bool keyboard = false;
    bool everyControl = false;

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Holding Ctrl or Shift for a mouse click must not bring the outline up.
            const bool modifierOnly = key == Qt::Key_Shift || key == Qt::Key_Control ||
                                      key == Qt::Key_Alt || key == Qt::Key_Meta;
            if (!modifierOnly && !keyboard) {
                keyboard = true;
                update();
            }
            break;
        }
        case QEvent::Move:
        case QEvent::Resize:
            // A control that stands over what it reads moves with it.
            if (keyboard && watched == QApplication::focusWidget()) {
                update();
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
            if (keyboard) {
                keyboard = false;
                update();
            }
            break;
        default:
            break;
        }
        // The tracker only watches; returning true would keep the event from its receiver.
        return false;
    }

    void update() {
        QWidget* focused = QApplication::focusWidget();
        const bool outlined = keyboard && focused &&
                              (everyControl || focused->property(kOutlined).toBool()) &&
                              focused->focusPolicy() != Qt::NoFocus && focused->isVisible() &&
                              !focused->isWindow() && !qobject_cast<QMenuBar*>(focused);
        Ring* ring = outlined ? ringOf(focused->window()) : nullptr;
        // When the focus goes to another window, that window's ring is used and the old one must
        // go.
        if (shown_ && shown_ != ring) {
            shown_->hide();
        }
        shown_ = ring;
        if (!ring) {
            return;
        }
        // The ring is a child of the window, so the control's place is converted to window
        // coordinates; raise() puts it above siblings made after it.
        ring->setGeometry(QRect(focused->mapTo(focused->window(), QPoint(0, 0)), focused->size()));
        ring->raise();
        ring->show();
        ring->update();
    }

private:
    static Ring* ringOf(QWidget* window) {
        for (QObject* child : window->children()) {
            // Ring has no Q_OBJECT, so qobject_cast could not tell it from another widget.
            if (auto* ring = dynamic_cast<Ring*>(child)) {
                return ring;
            }
        }
        return new Ring(window);
    }

    QPointer<Ring> shown_;
};

Tracker& tracker() {
    static Tracker* instance = new Tracker;
    return *instance;
}

} // namespace

void outlineKeyboardFocus() {
    tracker().everyControl = true;
}

void showFocusOutline(QWidget* control) {
    control->setProperty(kOutlined, true);
    // Called for its side effect: the first call creates the tracker.
    tracker();
}

bool keyboardInUse() {
    // Keys pressed before the tracker's first use are not counted.
    return tracker().keyboard;
}

} // namespace ui
