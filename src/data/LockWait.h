// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

// How a save waits for a file lock that another PC holds. The data layer only says
// how often to try again and when to stop; what happens between two tries belongs
// to the program above it: the program's windows keep painting while a save waits
// (app/EventLoopWait), where a program without windows simply sleeps.
namespace comptelot::data {

class LockWait {
public:
    virtual ~LockWait() = default;
    // Calls retry() every intervalMs until it returns true.
    virtual void repeat(int intervalMs, const std::function<bool()>& retry) = 0;
};

// The wait that every save uses from now on; nullptr puts back sleepingWait().
void setLockWait(LockWait* wait);
LockWait& lockWait();

// The wait of a program without windows: it sleeps between tries.
LockWait& sleepingWait();

} // namespace comptelot::data
