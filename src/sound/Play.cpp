// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/Play.h"

#include "state/LevelCatalogue.h"
#include "state/RunState.h"
#include "state/Services.h"

namespace comptelot::sound {

namespace {

// The numbers a level only ever says are heard whatever the sound option.
bool alwaysHeard(const QString& window, const RecordingKey& recording) {
    if (recording.name != RecordingName::CASES) {
        return false;
    }
    for (const LevelInfo& level : kLevels) {
        if (window == level.windowName) {
            return level.exercise == ExerciseKind::ColourHeardNumber;
        }
    }
    return false;
}

} // namespace

void play(RunState& main, const QString& window, const RecordingKey& recording) {
    if (!alwaysHeard(window, recording) && !main.soundOn()) {
        return;
    }
    main.services().sound().play(window, recording.text());
}

} // namespace comptelot::sound
