// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/Play.h"

#include "state/LevelCatalogue.h"
#include "state/RunState.h"
#include "state/Services.h"

namespace comptelot::sound {

void play(RunState& main, const QString& window, const QString& recording) {
    const bool alwaysHeard =
        window == levelInfo(1).windowName && recording.startsWith(QStringLiteral("CASES"));
    if (!alwaysHeard && !main.soundOn()) {
        return;
    }
    main.services().sound().play(window, recording);
}

} // namespace comptelot::sound
