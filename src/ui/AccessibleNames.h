// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

class QLabel;
class QWidget;

namespace ui {

// What a label says, as a name: its text without access-key marks, line breaks or a
// final colon ("Tapez le mot de passe :" names "Tapez le mot de passe").
QString labelName(const QLabel* label);

// Names a control after the label that introduces it, read from the label itself,
// and tells assistive technology which label that is; with a prefix, the name is the
// prefix and the label's text, and the control is related to no label, so that a
// screen reader says the name once.
void nameAfter(QWidget* control, QLabel* label, const QString& prefix = {});

// Describes a window or control with what its labels say, in reading order: a
// screen reader reads it with the window's name.
void describeWith(QWidget* target, const QList<QLabel*>& labels);

// Names a control after several labels (the column headings over a list), in order.
void nameAfter(QWidget* control, const QList<QLabel*>& labels);

} // namespace ui
