// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Window.h"

namespace comptelot {
class MainWindow;
}

namespace ui {
class TextBox;
}

namespace comptelot::app {

// frmMotDePasse: the teacher types the password; the right one opens the teacher
// items for one command, a wrong one is refused and the dialog closes all the same.
class PasswordDialog : public ui::Window {
    Q_OBJECT
public:
    explicit PasswordDialog(MainWindow& main);

private:
    void setupControls();
    void ok();
    void cancel();
    void forgetTyped();

    MainWindow& main_;
    ui::TextBox* passwordBox_ = nullptr; // txtMotDePasse
};

// mnuMotDePasse.
void openPasswordDialog(MainWindow& main);

} // namespace comptelot::app
