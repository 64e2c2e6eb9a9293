// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/LockWait.h"

namespace comptelot::app {

// The program's wait for a file lock held elsewhere: the tries run from a local
// event loop that leaves user input for later, so the windows repaint and their
// timers run, and after half a second the pointer shows that the program is busy.
// Off the user-interface thread it sleeps between tries.
class EventLoopWait : public data::LockWait {
public:
    static constexpr int kWaitCursorMs = 500;

    void repeat(int intervalMs, const std::function<bool()>& retry) override;
};

// The wait that setupApplication() installs for the whole run.
EventLoopWait& eventLoopWait();

} // namespace comptelot::app
