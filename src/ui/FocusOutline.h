// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace ui {

// The keyboard focus made visible, as browsers show :focus-visible: once a key has
// been pressed, the control marked here that has the focus is outlined; a mouse
// press hides the outline again until the next key. The outline is drawn inside
// the control, over it, in two rings (black outside, white inside), so it stands
// out at least 3:1 against any colour under it (white, yellow, blue, green, grey)
// and changes no colour of the control: a mouse user's screen stays as it was.
// Once outlineKeyboardFocus() has been called, every control that takes the focus
// is outlined, in every window; showFocusOutline() marks one control on its own.
void outlineKeyboardFocus();
void showFocusOutline(QWidget* control);

// Whether the keyboard has been used since the last mouse press.
bool keyboardInUse();

} // namespace ui
