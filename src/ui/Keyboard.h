// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAbstractButton;
class QWidget;

namespace ui {

// Enter (or the keypad's Enter) presses the button while it has the focus, as Space
// does, in a window that is not a dialog; nothing else about the button changes.
void pressOnEnter(QAbstractButton* button);

// Enter (or the keypad's Enter) in the control presses the button, while the button
// is shown and enabled (a level's answer box and its cmdValider); otherwise the key
// goes on as before.
void pressOnEnter(QWidget* control, QAbstractButton* button);

} // namespace ui
