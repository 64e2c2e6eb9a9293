#include "app/ShortScreens.h"

namespace comptelot::app {

void openAbout(MainWindow&) {}

} // namespace comptelot::app
