// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;

namespace comptelot::app {

// What the program and its tests set up once before any window: the style, the
// font substitutes and the locale.
void setupApplication(QApplication& application);

} // namespace comptelot::app
