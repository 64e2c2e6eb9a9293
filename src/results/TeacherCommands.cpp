#include "results/TeacherCommands.h"

namespace comptelot::results {

void openClassResults(MainWindow&) {}
void printChosenPupil(MainWindow&) {}
void printLevelForClass(MainWindow&) {}
void deleteChosenPupil(MainWindow&) {}
void deleteClass(MainWindow&) {}

} // namespace comptelot::results
