// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What assistive technology (a screen reader, through AT-SPI) reads of this layer's
// own controls (announcements are in Announce.h).
namespace ui {

// Makes the accessible interfaces of this layer's own controls (SquareLabel) known
// to Qt; done once, by the first such control.
void installAccessibleInterfaces();

} // namespace ui
