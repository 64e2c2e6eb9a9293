// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QPointer>
#include <QSize>

#include <QPushButton>

namespace ui {

enum class Frame {
    FixedNoClose,     // fixed dialog frame, no close, minimize or maximize box
    FixedWithClose,   // fixed single frame with a close box only
    ResizableNoClose, // ordinary resizable frame without any title-bar box
    Standard,         // the system's usual title-bar buttons
    Borderless        // no frame at all
};

// Base of every window but the main one: a fixed client area in twips, a frame,
// an Escape button and a default (Enter) button. Windows are top-level with no
// parent widget, so disabling the main window never disables them; they stay
// above it and out of the task bar through their transient parent. A window
// without a close box can only be closed by the program (closeWindow()).
class Window : public QDialog {
    Q_OBJECT
public:
    Window(const QString& name, const QString& caption, Frame frame, QSize clientTwips);

    QWidget* client() { return this; }

    void setEscapeButton(QPushButton* button) { escape_ = button; }
    void setDefaultButton(QPushButton* button);
    // A close that does not come from the program (the window manager's close box,
    // Alt+F4, a task bar) runs the steps of this button, as a click would, even while
    // the button is hidden or disabled. Without such a button a window with a close
    // box closes, and one without refuses.
    void setCloseButton(QPushButton* button) { closeButton_ = button; }

    // Closes the window from the program's own steps (a button, a timer).
    void closeWindow();

protected:
    // Enter presses the button that has the focus, as Space does; elsewhere it
    // presses the default button.
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    Frame frame_;
    QPointer<QPushButton> escape_;
    QPointer<QPushButton> closeButton_;
    bool closingFromCode_ = false;
};

// Centres the window on the screen of its owner, shows it above the owner and
// keeps it there: a window of this program cannot be moved by the user.
void showCentred(QWidget* window, QWidget* owner);

// Brings an open window to the front.
void bringToFront(QWidget* window);

} // namespace ui
