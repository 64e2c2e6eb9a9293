#pragma once

namespace comptelot {
class MainWindow;
}

namespace comptelot::results {

// mnuLectRésultElève: frmLecRésElCh, the chosen pupil's results file.
void openPupilResults(MainWindow& main);

} // namespace comptelot::results
