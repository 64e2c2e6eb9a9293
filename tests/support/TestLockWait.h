// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/LockWait.h"

#include <QCoreApplication>
#include <QThread>

namespace testing {

// A lock wait installed for its own life: the previous wait comes back after it.
class InstalledLockWait : public comptelot::data::LockWait {
public:
    InstalledLockWait() : previous_(&comptelot::data::lockWait()) {
        comptelot::data::setLockWait(this);
    }
    ~InstalledLockWait() override { comptelot::data::setLockWait(previous_); }
    InstalledLockWait(const InstalledLockWait&) = delete;
    InstalledLockWait& operator=(const InstalledLockWait&) = delete;

private:
    comptelot::data::LockWait* previous_;
};

// A lock wait for the data tests: sleeps between tries, then runs what is pending
// (timers, deferred deletions), and counts the tries.
class CountingLockWait : public InstalledLockWait {
public:
    void repeat(int intervalMs, const std::function<bool()>& retry) override {
        do {
            QThread::msleep(static_cast<unsigned long>(intervalMs));
            QCoreApplication::processEvents();
            ++tries;
        } while (!retry());
    }

    int tries = 0;
};

} // namespace testing
