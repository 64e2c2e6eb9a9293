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

namespace comptelot::levels {

namespace {

template <class T> void openOne(RunState& main, int level) {
    main.windows().open<T>(LevelWindow::windowName(level), main.dialogParent(),
                           [&main] { return new T(main); });
}

} // namespace

void openLevel(RunState& main, int level) {
    switch (level) {
    case 1:
        openOne<Level1Window>(main, level);
        break;
    case 2:
        openOne<Level2Window>(main, level);
        break;
    case 3:
        openOne<Level3Window>(main, level);
        break;
    case 4:
        openOne<Level4Window>(main, level);
        break;
    case 5:
        openOne<Level5Window>(main, level);
        break;
    case 6:
        openOne<Level6Window>(main, level);
        break;
    case 7:
        openOne<Level7Window>(main, level);
        break;
    default:
        break;
    }
}

} // namespace comptelot::levels
