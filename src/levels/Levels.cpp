#include "levels/Levels.h"

#include "app/MainWindow.h"
#include "levels/Level2.h"

namespace comptelot::levels {

void openLevel(MainWindow& main, int level) {
    const QString name = LevelWindow::windowName(level);
    switch (level) {
    case 2:
        main.windows().open<Level2Window>(name, &main, [&main] { return new Level2Window(main); });
        break;
    default:
        break;
    }
}

} // namespace comptelot::levels
