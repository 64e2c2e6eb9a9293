// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Window.h"

namespace comptelot {
class MainWindow;
}

namespace comptelot::app {

// mnuApropos: the About box, frmApropos.
void openAbout(MainWindow& main);

// frmApropos: locks the main window while it is open; Enter and Escape press OK.
class AboutBox : public ui::Window {
    Q_OBJECT
public:
    explicit AboutBox(MainWindow& main);

private:
    void ok();
    MainWindow& main_;
};

} // namespace comptelot::app
