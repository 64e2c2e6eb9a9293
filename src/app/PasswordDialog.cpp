#include "app/PasswordDialog.h"

namespace comptelot::app {

void openPasswordDialog(MainWindow&) {}

} // namespace comptelot::app
