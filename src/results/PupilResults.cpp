#include "results/PupilResults.h"

namespace comptelot::results {

void openPupilResults(MainWindow&) {}

} // namespace comptelot::results
