// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Window.h"

class QTableView;

namespace comptelot {
class RunState;
}

namespace comptelot::results {

class ClassOverviewModel;
class ProgressCurve;

// frmSuiviClasse: the current class across every level. The table grdSuivi
// shows each listed pupil's last score at each level; choosing a row draws that
// pupil's curve in graSuivi. Imprimer prints the table, Exporter writes every results
// line of the class into a new spreadsheet file of the working folder. The files are
// read once, when the window opens; the main window is locked while it is open.
class ClassOverviewWindow : public ui::Window {
    Q_OBJECT
public:
    explicit ClassOverviewWindow(RunState& main);

private:
    void setupTable();
    void setupButtons();
    void showCurve();
    void printTable();     // cmdImprimer
    void exportClass();    // cmdExporter
    void closeAndUnlock(); // cmdFermer

    RunState& main_;
    QString className_;
    ClassOverviewModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    ProgressCurve* curve_ = nullptr;
};

} // namespace comptelot::results
