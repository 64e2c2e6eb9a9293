#include "tools/Tools.h"

namespace comptelot::tools {

void openTable(MainWindow&, int) {}
void openDoubles(MainWindow&) {}
void openSums10(MainWindow&) {}
void openGrid(MainWindow&) {}
void openNames(MainWindow&) {}
void openCalc(MainWindow&) {}

} // namespace comptelot::tools
