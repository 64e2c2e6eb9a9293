#include "data/DefaultPupil.h"

namespace comptelot::data {

void saveDefaultPupil(MainWindow&) {}
void removeDefaultPupil(MainWindow&) {}

} // namespace comptelot::data
