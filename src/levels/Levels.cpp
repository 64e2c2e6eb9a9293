#include "levels/Levels.h"

namespace comptelot::levels {

void openLevel(MainWindow&, int) {}

} // namespace comptelot::levels
