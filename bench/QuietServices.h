// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The seams a benchmark runs the program's windows with: its own folder, message
// boxes that answer OK at once, a fixed date, no sound and no printer.
#include "state/Services.h"
#include "ui/Dialogs.h"

#include <QDate>
#include <QDir>
#include <QPrinter>
#include <memory>

namespace bench {

class SilentDialogs final : public ui::Dialogs {
public:
    ui::Answer message(QWidget*, const QString&, ui::Icon, ui::Buttons, const QString&) override {
        return ui::Answer::Ok;
    }
    QString input(QWidget*, const QString&, const QString&) override { return QString(); }
};

inline comptelot::Services::Parts quietServices(const QDir& folder) {
    comptelot::Services::Parts parts;
    parts.folder = folder;
    parts.dialogs = std::make_unique<SilentDialogs>();
    parts.newRandom = [] { return std::unique_ptr<comptelot::RandomSource>(); };
    parts.today = [] { return QDate(2007, 3, 5); };
    parts.newSoundOutput = [] { return std::unique_ptr<comptelot::SoundOutput>(); };
    parts.newPrinter = [] { return std::unique_ptr<QPrinter>(); };
    return parts;
}

} // namespace bench
