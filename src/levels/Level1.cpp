// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/Level1.h"

#include "state/RunState.h"
#include "state/Services.h"
#include "ui/Dialogs.h"

#include <QTimer>

namespace comptelot::levels {

Level1Window::Level1Window(RunState& main) : Level2Window(main, 1) {
    // The numbers are only ever heard: a machine without sound output is told so,
    // once per run, over the window that has just opened.
    QTimer::singleShot(0, this, [this, &main] {
        if (main.services().sound().missingOutputUntold()) {
            main.services().dialogs().message(
                this,
                QStringLiteral("Cet ordinateur n'a pas de sortie son : au niveau 1, les "
                               "nombres sont dits à voix haute et ne pourront pas être "
                               "entendus."),
                ui::Icon::Exclamation, ui::Buttons::Ok, QStringLiteral("Comptelot 1"));
        }
    });
}

} // namespace comptelot::levels
