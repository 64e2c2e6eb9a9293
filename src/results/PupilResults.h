// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Window.h"

class QPlainTextEdit;

namespace comptelot {
class MainWindow;
}

namespace comptelot::results {

// mnuLectRésultElève: frmLecRésElCh, the chosen pupil's results file.
void openPupilResults(MainWindow& main);

// frmLecRésElCh shows the current pupil's results file as it is stored, in a fixed
// pitch under column headings. It only reads; the main window is locked meanwhile.
class PupilResultsWindow : public ui::Window {
    Q_OBJECT
public:
    explicit PupilResultsWindow(MainWindow& main);

private:
    void setupControls();
    void load(const QString& pupilName);
    void fermer();

    MainWindow& main_;
    QPlainTextEdit* txtResultats_ = nullptr;
};

} // namespace comptelot::results
