#pragma once

namespace comptelot {
class MainWindow;
}

namespace comptelot::app {

// mnuMotDePasse: the teacher's password dialog, frmMotDePasse.
void openPasswordDialog(MainWindow& main);

} // namespace comptelot::app
