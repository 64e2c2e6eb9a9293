// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/Levels.h"

#include "levels/Level1.h"
#include "levels/Level2.h"
#include "levels/Level3.h"
#include "levels/Level4.h"
#include "levels/Level5.h"
#include "levels/Level6.h"
#include "levels/Level7.h"
#include "state/RunState.h"

#include <functional>

namespace comptelot::levels {

namespace {

// Builds the level window, then runs its opening steps on the controls it made.
template <class T> LevelWindow* build(RunState& main) {
    auto* window = new T(main);
    window->openingSteps();
    return window;
}

using Builder = std::function<LevelWindow*(RunState&)>;

// The window of each level, by its number.
Builder builderOf(int level) {
    switch (level) {
    case 1:
        return build<Level1Window>;
    case 2:
        return build<Level2Window>;
    case 3:
        return build<Level3Window>;
    case 4:
        return build<Level4Window>;
    case 5:
        return build<Level5Window>;
    case 6:
        return build<Level6Window>;
    case 7:
        return build<Level7Window>;
    default:
        return {};
    }
}

} // namespace

void openLevel(RunState& main, int level) {
    const Builder builder = builderOf(level);
    if (!builder) {
        return;
    }
    main.windows().open<LevelWindow>(LevelWindow::windowName(level), main.dialogParent(),
                                     [&main, &builder] { return builder(main); });
}

} // namespace comptelot::levels
