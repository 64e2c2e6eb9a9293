// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Dialogs.h"

#include <QList>
#include <QQueue>
#include <QString>

// Stands in for the message and input boxes: records every box the program shows
// and answers from a queue (OK, and empty input, when the queue is empty).
class RecordingDialogs final : public ui::Dialogs {
public:
    struct Shown {
        QString text;
        ui::Icon icon;
        ui::Buttons buttons;
        QString title;
        QString parent; // object name of the parent window, if any
    };

    ui::Answer message(QWidget* parent, const QString& text, ui::Icon icon, ui::Buttons buttons,
                       const QString& title) override;
    QString input(QWidget* parent, const QString& prompt, const QString& title) override;

    QList<Shown> messages;
    QList<Shown> inputs; // text holds the prompt
    QQueue<ui::Answer> answers;
    QQueue<QString> typed;

    QStringList texts() const;
    void clear();
};
