// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

// The plain colours several windows use, by name. A shade that one window alone uses
// is named there, by its role.
namespace ui {

inline const QColor kRed(0xFF, 0x00, 0x00);
inline const QColor kYellow(0xFF, 0xFF, 0x00);
inline const QColor kBlue(0x00, 0x00, 0xFF);
inline const QColor kPurple(0x80, 0x00, 0x80);

} // namespace ui
