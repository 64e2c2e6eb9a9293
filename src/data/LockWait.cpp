// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/LockWait.h"

#include <QThread>

namespace comptelot::data {

namespace {

// Keeps the one wait that the whole program shares: the installed one, which is not owned here, or
// a sleeping one when none is set.
class SleepingWait : public LockWait {
public:
    void repeat(int intervalMs, const std::function<bool()>& retry) override {
        // The first retry comes only after one full interval has passed.
        do {
            QThread::msleep(static_cast<unsigned long>(intervalMs));
        } while (!retry());
    }
};

LockWait* installed = nullptr;

} // namespace

LockWait& sleepingWait() {
    static SleepingWait wait;
    return wait;
}

void setLockWait(LockWait* wait) {
    installed = wait;
}

LockWait& lockWait() {
    return installed ? *installed : sleepingWait();
}

} // namespace comptelot::data
