// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace comptelot {
class RunState;
}

namespace comptelot::results {

class PrintScript;

// The teacher items of the Elèves menu. Each one ends teacher access as it starts.
void openClassResults(RunState& main); // frmLectRésultElèves
void printChosenPupil(RunState& main);
void printLevelForClass(RunState& main);
void deleteChosenPupil(RunState& main);
void deleteClass(RunState& main);
void openClassOverview(RunState& main); // frmSuiviClasse

// Prints on the printer of the services. When there is no printer or printing fails,
// the document goes into a PDF file of the working folder instead, and an "Erreur"
// message gives its name. The message belongs to parent (default: the main window),
// so that a window that locks the main window can print.
void printOrSave(RunState& main, const PrintScript& script, QWidget* parent = nullptr);

} // namespace comptelot::results
