// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProductionServices.h"

#include "app/TeacherPassword.h"
#include "sound/SoundOutput.h"
#include "sound/Voice.h"
#include "ui/Dialogs.h"

#include <QDateTime>
#include <QPrinter>
#include <random>

namespace comptelot {

namespace {

class ClockSeededRandom final : public RandomSource {
public:
    ClockSeededRandom()
        : engine_(static_cast<std::mt19937::result_type>(QDateTime::currentMSecsSinceEpoch() ^
                                                         (std::random_device{}() << 1))) {}
    float next() override {
        // 24 random bits give every single-precision fraction of [0, 1) on the grid 2^-24.
        return float(engine_() >> 8) / 16777216.0f;
    }

private:
    std::mt19937 engine_;
};

} // namespace

namespace app {

std::unique_ptr<Services> productionServices() {
    Services::Parts parts;
    parts.folder = QDir(QDir::currentPath());
    const QDir folder = parts.folder;
    parts.dialogs = std::make_unique<ui::QtDialogs>();
    parts.newRandom = [] { return std::make_unique<ClockSeededRandom>(); };
    parts.today = [] { return QDate::currentDate(); };
    // The class's voice, where there is one, in place of the built-in recordings.
    parts.newSoundOutput = [folder] {
        return sound::createOutput(sound::voiceFolder(folder).path());
    };
    parts.newPrinter = [] { return std::make_unique<QPrinter>(QPrinter::HighResolution); };
    parts.systemPasswordFile = kSystemPasswordFile;
    return std::make_unique<Services>(std::move(parts));
}

} // namespace app

} // namespace comptelot
