// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Window.h"

#include "ui/Geometry.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace ui {

namespace {

// Gives windows their frame, a controlled way to close and a fixed place on the screen. A close
// request ends in closeEvent, which accepts it, refuses it or hands it to the close button;
// closeWindow() raises a flag so that its own close is let through. showCentred() places a window
// and attaches a Pin, an event filter that undoes later moves by the user. As a window has no
// parent widget, its tie to the owner is made in showCentred(), not in the constructor.
Qt::WindowFlags flagsFor(Frame frame) {
    switch (frame) {
    case Frame::FixedNoClose:
        return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
               Qt::MSWindowsFixedSizeDialogHint;
    case Frame::FixedWithClose:
        return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
               Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
    case Frame::ResizableNoClose:
        return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    case Frame::Standard:
        return Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
               Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    case Frame::Borderless:
        return Qt::Window | Qt::FramelessWindowHint;
    }
    return Qt::Window;
}

// Puts a window back where the program placed it when the user drags it away.
class Pin : public QObject {
public:
    explicit Pin(QWidget* window) : QObject(window), window_(window) {
        setObjectName(name());
        window->installEventFilter(this);
    }
    // Pin has no meta-object of its own, so it is found by name, not by type.
    static QString name() { return QStringLiteral("ui::Pin"); }
    static Pin* of(QWidget* window) {
        return static_cast<Pin*>(window->findChild<QObject*>(name(), Qt::FindDirectChildrenOnly));
    }
    void pinAt(const QPoint& pos) {
        pos_ = pos;
        // Restarted at each showing, so the grace period before moves are undone applies again.
        shown_.start();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The window manager may still place the frame during the first moments.
        if (watched == window_ && event->type() == QEvent::Move && event->spontaneous() &&
            shown_.isValid() && shown_.elapsed() > 800 && window_->pos() != pos_) {
            // Once the window is back at pos_ the test above fails, so the correction does not
            // repeat.
            window_->move(pos_);
        }
        return false;
    }

private:
    QWidget* window_;
    QPoint pos_;
    QElapsedTimer shown_;
};

} // namespace

Window::Window(const QString& name, const QString& caption, Frame frame, QSize clientTwips)
    : QDialog(nullptr, flagsFor(frame)), frame_(frame) {
    setObjectName(name);
    setWindowTitle(caption);
    setModal(false);
    setSizeGripEnabled(false);
    const QSize client = twSize(clientTwips.width(), clientTwips.height());
    if (frame == Frame::FixedNoClose || frame == Frame::FixedWithClose ||
        frame == Frame::Borderless) {
        setFixedSize(client);
    } else {
        resize(client);
    }
}

void Window::setDefaultButton(QPushButton* button) {
    button->setDefault(true);
}

void Window::keyPressEvent(QKeyEvent* event) {
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                       (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    auto* button = qobject_cast<QAbstractButton*>(focusWidget());
    if (enter && button && button->isVisible() && button->isEnabled()) {
        // A held Enter is consumed without clicking again; passing it on would let QDialog press
        // the default button.
        if (!event->isAutoRepeat()) {
            button->click();
        }
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Window::closeWindow() {
    // close() runs closeEvent before it returns, so the flag covers just this one close.
    closingFromCode_ = true;
    close();
    closingFromCode_ = false;
}

// QDialog::reject() is not called, so Escape alone does not hide the window.
void Window::reject() {
    // Escape presses the cancel button, if the window has one that can be pressed.
    if (escape_ && escape_->isVisible() && escape_->isEnabled()) {
        escape_->click();
    }
}

void Window::closeEvent(QCloseEvent* event) {
    const bool hasCloseBox = frame_ == Frame::FixedWithClose || frame_ == Frame::Standard;
    if (!closingFromCode_ && closeButton_) {
        // The button's own steps close the window once this close has ended.
        event->ignore();
        QPushButton* button = closeButton_.data();
        // The signal is emitted directly because click() does nothing on a disabled button. With
        // the button as context, the queued call is dropped if the button is destroyed first.
        QMetaObject::invokeMethod(
            button, [button] { Q_EMIT button->clicked(false); }, Qt::QueuedConnection);
        return;
    }
    if (closingFromCode_ || hasCloseBox) {
        event->accept();
        return;
    }
    event->ignore();
}

void showCentred(QWidget* window, QWidget* owner) {
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!window->windowHandle()) {
        // Asking for the id creates the native window, without which there is no handle to take a
        // transient parent.
        window->winId();
    }
    if (owner && owner->windowHandle() && window != owner) {
        window->windowHandle()->setTransientParent(owner->windowHandle());
    }
    if (screen) {
        const QRect area = screen->availableGeometry();
        // With an area of 1920 by 1040 at 0,0 the centre is 959,519, so a 400 by 300 window goes
        // to 759,369.
        const QPoint pos = area.center() - QPoint(window->width() / 2, window->height() / 2);
        window->move(pos);
    }
    Pin* pin = Pin::of(window);
    if (!pin) {
        pin = new Pin(window);
    }
    // Pinned before show(), so the timer already runs when the window manager places the frame.
    pin->pinAt(window->pos());
    window->show();
    bringToFront(window);
}

void bringToFront(QWidget* window) {
    // Raising a minimized window does not restore it, so that is done first.
    if (window->isMinimized()) {
        window->showNormal();
    }
    window->raise();
    window->activateWindow();
}

} // namespace ui
