// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Window.h"

namespace comptelot::tools {

// frmNombres: a fixed chart of numbers in digits beside the same numbers in French
// words, with a note on hyphens and plurals.
class NamesWindow : public ui::Window {
    Q_OBJECT
public:
    NamesWindow();

private:
    void setupChart();
    void setupNote();
};

} // namespace comptelot::tools
