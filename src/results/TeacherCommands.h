#pragma once

namespace comptelot {
class MainWindow;
}

namespace comptelot::results {

// The teacher items of the Elèves menu.
void openClassResults(MainWindow& main);   // frmLectRésultElèves
void printChosenPupil(MainWindow& main);
void printLevelForClass(MainWindow& main);
void deleteChosenPupil(MainWindow& main);
void deleteClass(MainWindow& main);

} // namespace comptelot::results
