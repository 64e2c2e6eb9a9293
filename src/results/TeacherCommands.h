// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace comptelot {
class MainWindow;
}

namespace comptelot::results {

class PrintScript;

// The teacher items of the Elèves menu. Each one ends teacher access as it starts.
void openClassResults(MainWindow& main); // frmLectRésultElèves
void printChosenPupil(MainWindow& main);
void printLevelForClass(MainWindow& main);
void deleteChosenPupil(MainWindow& main);
void deleteClass(MainWindow& main);

// Prints on the printer of the services. When there is no printer or printing fails,
// the document goes into a PDF file of the working folder instead, and an "Erreur"
// message gives its name.
void printOrSave(MainWindow& main, const PrintScript& script);

} // namespace comptelot::results
