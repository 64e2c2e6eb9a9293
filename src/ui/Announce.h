// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace ui {

// Tells assistive technology a text that has just appeared on the screen (a verdict,
// a result), so that a screen reader says it without the focus moving: the text
// becomes the source's accessible description and an alert is raised on it.
void announce(QWidget* source, const QString& text);

// The text told last (the program's notice's name), for tests and outside tools.
QString lastAnnounced();

} // namespace ui
