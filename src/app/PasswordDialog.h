// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Window.h"

namespace comptelot {
class MainWindow;
}

class QPushButton;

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

// The look and controls of a window that asks the teacher's password (frmMotDePasse,
// and the voice tool's): the colours, the label, the masked box txtMotDePasse and the
// buttons cmdOK (default) and cmdAnnuler (Escape), in the Tab order box, OK, Annuler,
// the box focused. The window connects the buttons.
struct PasswordControls {
    ui::TextBox* box;
    QPushButton* ok;
    QPushButton* cancel;
};
PasswordControls setupPasswordControls(ui::Window& window);

// mnuMotDePasse.
void openPasswordDialog(MainWindow& main);

} // namespace comptelot::app
