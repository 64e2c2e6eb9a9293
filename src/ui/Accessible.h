// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class QWidget;

// What assistive technology (a screen reader, through AT-SPI) is told beyond what Qt
// tells by itself.
namespace ui {

// Tells assistive technology that the control has just appeared or changed, so a
// screen reader says it without the focus moving there: a name change and an
// alert on it. With a text, the control is named by that text first (an addition
// shown in several labels is said whole by the first one).
void announce(QWidget* control, const QString& text = {});

// Tells of every announcement as it is made (the events themselves go only to an
// assistive technology that listens): for tests and tools that follow what a
// screen reader is told.
class Announcer : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void announced(QWidget* control);
};
Announcer& announcer();

// Makes the accessible interfaces of this layer's own controls (SquareLabel) known
// to Qt; done once, by the first such control.
void installAccessibleInterfaces();

} // namespace ui
