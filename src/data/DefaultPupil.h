// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace comptelot {
class MainWindow;
}

namespace comptelot::data {

// mnuEleveDefaut and mnuEnleverEleveDefaut.
void saveDefaultPupil(MainWindow& main);
void removeDefaultPupil(MainWindow& main);

} // namespace comptelot::data
