// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ui {

// The windows name the faces "Times New Roman", "Arial", "Courier New" and
// "MS Sans Serif"; they are drawn with installed faces of the same metrics.
void installFontSubstitutes();

} // namespace ui
