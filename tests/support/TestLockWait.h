// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/LockWait.h"

#include <QCoreApplication>
#include <QThread>

namespace testing {

// A lock wait for the data tests: sleeps between tries, then runs what is pending
// (timers, deferred deletions), and counts the tries. It is installed for its own
// life and the previous wait comes back after it.
class CountingLockWait : public comptelot::data::LockWait {
public:
    CountingLockWait() : previous_(&comptelot::data::lockWait()) {
        comptelot::data::setLockWait(this);
    }
    ~CountingLockWait() override { comptelot::data::setLockWait(previous_); }
    CountingLockWait(const CountingLockWait&) = delete;
    CountingLockWait& operator=(const CountingLockWait&) = delete;

    void repeat(int intervalMs, const std::function<bool()>& retry) override {
        do {
            QThread::msleep(static_cast<unsigned long>(intervalMs));
            QCoreApplication::processEvents();
            ++tries;
        } while (!retry());
    }

    int tries = 0;

private:
    comptelot::data::LockWait* previous_;
};

} // namespace testing
