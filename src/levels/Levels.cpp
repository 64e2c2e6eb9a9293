// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/Levels.h"

#include "levels/Level1.h"
#include "levels/Level2.h"
#include "levels/Level3.h"
#include "levels/Level4.h"
#include "levels/Level5.h"
#include "levels/Level6.h"
#include "levels/Level7.h"
#include "state/LevelCatalogue.h"
#include "state/RunState.h"

#include <iterator>

namespace comptelot::levels {

namespace {

// Builds the level window, then runs its opening steps on the controls it made.
template <class T> LevelWindow* build(RunState& main) {
    auto* window = new T(main);
    window->openingSteps();
    return window;
}

using Builder = LevelWindow* (*)(RunState&);

// The window of each level of the catalogue, in its order.
const Builder kBuilders[] = {
    build<Level1Window>, build<Level2Window>, build<Level3Window>, build<Level4Window>,
    build<Level5Window>, build<Level6Window>, build<Level7Window>,
};
static_assert(std::size(kBuilders) == levelCount, "one window per level of the catalogue");

} // namespace

void openLevel(RunState& main, int level) {
    if (!findLevel(level)) {
        return;
    }
    const Builder builder = kBuilders[level - 1];
    main.windows().open<LevelWindow>(LevelWindow::windowName(level), main.dialogParent(),
                                     [&main, builder] { return builder(main); });
}

} // namespace comptelot::levels
