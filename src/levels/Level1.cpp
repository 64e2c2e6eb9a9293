// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/Level1.h"

#include <QLabel>

namespace comptelot::levels {

Level1Window::Level1Window(MainWindow& main) : Level2Window(main, 1) {
    open();
}

void Level1Window::presentTarget() {
    questionLabel()->clear();
    play(QStringLiteral("CASES%1").arg(target()));
}

void Level1Window::revealQuestion() {
    questionLabel()->setText(QString::number(target()));
}

} // namespace comptelot::levels
