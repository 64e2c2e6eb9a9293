// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Window.h"

#include <QList>

class QLabel;
class QTimer;

namespace ui {
class Outline;
}

namespace comptelot {
class RunState;
}

namespace comptelot::levels {

// The congratulation screen frmBravo and the end screen frmFin, shown and closed by
// the level windows' timers. Showing one that is open only brings it to the front;
// closing one that is not open does nothing.
void showBravo(RunState& main);
void closeBravo(RunState& main);
void showEnd(RunState& main);
void closeEnd(RunState& main);

// frmBravo: six nested frames appear one by one every 200 ms, then "Bravo !".
class BravoScreen : public ui::Window {
    Q_OBJECT
public:
    explicit BravoScreen(RunState& main);

    static constexpr int kTickMs = 200;
    int ticks() const { return ticks_; }

private:
    void tick();

    QList<ui::Outline*> frames_;
    QLabel* bravoText_ = nullptr;  // Label1, "Bravo !"
    QTimer* frameTimer_ = nullptr; // Timer1, a frame every 200 ms
    int ticks_ = 0;
};

// frmFin: "Fin" on green.
class EndScreen : public ui::Window {
    Q_OBJECT
public:
    explicit EndScreen(RunState& main);
};

} // namespace comptelot::levels
