// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Window.h"

class QPlainTextEdit;

namespace comptelot {
class RunState;
}

namespace comptelot::results {

// mnuLectRésultElève: frmLecRésElCh, the chosen pupil's results file.
void openPupilResults(RunState& main);

// frmLecRésElCh shows the current pupil's results file as it is stored, in a fixed
// pitch under column headings. It only reads; the main window is locked meanwhile.
class PupilResultsWindow : public ui::Window {
    Q_OBJECT
public:
    explicit PupilResultsWindow(RunState& main);

private:
    void setupControls();
    void load(const QString& pupilName);
    void closeAndUnlock(); // cmdFermer

    RunState& main_;
    QPlainTextEdit* resultsText_ = nullptr; // txtRésultats
};

} // namespace comptelot::results
