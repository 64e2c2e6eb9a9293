// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/RecordingDialogs.h"

#include <QWidget>

// Each call appends what was asked to a list, then takes its reply from the front of a queue, so a
// test queues replies before it triggers the code that asks. The parent is recorded as the name of
// its whole window, whichever control was passed.
ui::Answer RecordingDialogs::message(QWidget* parent, const QString& text, ui::Icon icon,
                                     ui::Buttons buttons, const QString& title) {
    messages.append(
        {text, icon, buttons, title, parent ? parent->window()->objectName() : QString()});
    return answers.isEmpty() ? ui::Answer::Ok : answers.dequeue();
}

QString RecordingDialogs::input(QWidget* parent, const QString& prompt, const QString& title) {
    inputs.append({prompt, ui::Icon::None, ui::Buttons::OkCancel, title,
                   parent ? parent->window()->objectName() : QString()});
    return typed.isEmpty() ? QString() : typed.dequeue();
}

QStringList RecordingDialogs::texts() const {
    QStringList out;
    for (const auto& m : messages) {
        out << m.text;
    }
    return out;
}

// Unused replies go too, so queue new ones after this call.
void RecordingDialogs::clear() {
    messages.clear();
    inputs.clear();
    answers.clear();
    typed.clear();
}
