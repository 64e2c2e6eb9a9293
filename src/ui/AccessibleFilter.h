// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace ui {

// The program's own step between its widgets and assistive technology. Once a box
// has been marked here, every accessibility event of the program passes through a
// filter before it goes on, unchanged, to the update handler installed before the
// filter if there is one, else to the desktop's bridge. The filter leaves out:
//
// - the text changes of a box kept secret (keepSecret). Qt's line edit reports every
//   change of its text (a key, a paste, Backspace, the text cleared) as an event that
//   carries the characters themselves, whatever its echo mode, and a screen reader
//   speaks them; the box's accessible text and value are already empty or stars.
// - the caret and selection moves of a box marked with caretFollowsFocus() while it
//   has no focus or is receiving it (setArriving). Qt's line edit reports them
//   before the focus itself (and when a box about to take the focus is cleared), and
//   a screen reader that sees the caret move first takes the box as focused without
//   saying so; the focus event that follows then finds nothing new to say.
// - the focus of a control that passes it on (passFocusOn): a control that tells
//   assistive technology of another object's focus in its place.
void keepSecret(QWidget* box);
void caretFollowsFocus(QWidget* box);
void setArriving(QWidget* box, bool arriving);
void passFocusOn(QWidget* control);

} // namespace ui
