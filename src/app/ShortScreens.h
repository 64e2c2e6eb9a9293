#pragma once

namespace comptelot {
class MainWindow;
}

namespace comptelot::app {

// mnuApropos: the About box, frmApropos.
void openAbout(MainWindow& main);

} // namespace comptelot::app
