// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAbstractButton;

namespace ui {

// Enter (or the keypad's Enter) presses the button while it has the focus, as Space
// does, in a window that is not a dialog; nothing else about the button changes.
void pressOnEnter(QAbstractButton* button);

} // namespace ui
