// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestLockWait.h"
#include "data/FolderLock.h"
#include "data/LockWait.h"

#include <ctime>
#include <functional>

namespace testing {

// A clock that moves only when told: staleness and waits are tested without waiting
// in real time.
class FakeClock : public comptelot::data::LockClock {
public:
    qint64 steadyMs() override { return ms; }
    // The wall clock starts at the system's time (the files' times are the system's).
    qint64 wallSeconds() override { return wallBase + (ms - kStart) / 1000; }
    void advance(qint64 by) { ms += by; }

    static constexpr qint64 kStart = 1000000;
    qint64 ms = kStart;
    qint64 wallBase = qint64(std::time(nullptr));
};

// A lock wait that moves the fake clock by the interval instead of sleeping, and
// counts the tries. Installed, with the clock, for its own life.
class ClockedLockWait : public InstalledLockWait {
public:
    explicit ClockedLockWait(FakeClock& clock, comptelot::data::FileCalls* calls = nullptr)
        : clock_(clock), seams_(&clock, calls) {}

    void repeat(int intervalMs, const std::function<bool()>& retry) override {
        do {
            clock_.advance(intervalMs);
            ++tries;
            if (between) {
                between();
            }
        } while (!retry());
    }

    int tries = 0;
    std::function<void()> between; // runs before each try

private:
    FakeClock& clock_;
    comptelot::data::LockSeams seams_;
};

// The system's file calls with a hook before each one: the hook may fail the call
// (return an error number) or act as another PC at that moment (return 0 to let the
// call go on).
class HookedCalls : public comptelot::data::FileCalls {
public:
    enum class Call { MakeFolder, RemoveFolder, CreateNew, Remove, Rename, Touch, Read, List };
    std::function<int(Call, const QByteArray& path)> before;

    int makeFolder(const QByteArray& path) override {
        return hooked(Call::MakeFolder, path, [&] { return FileCalls::makeFolder(path); });
    }
    int removeFolder(const QByteArray& path) override {
        return hooked(Call::RemoveFolder, path, [&] { return FileCalls::removeFolder(path); });
    }
    int createNew(const QByteArray& path, const QByteArray& bytes, bool durable) override {
        return hooked(Call::CreateNew, path,
                      [&] { return FileCalls::createNew(path, bytes, durable); });
    }
    int remove(const QByteArray& path) override {
        return hooked(Call::Remove, path, [&] { return FileCalls::remove(path); });
    }
    int rename(const QByteArray& from, const QByteArray& to) override {
        return hooked(Call::Rename, from, [&] { return FileCalls::rename(from, to); });
    }
    int touch(const QByteArray& path) override {
        return hooked(Call::Touch, path, [&] { return FileCalls::touch(path); });
    }
    comptelot::data::FileRead read(const QByteArray& path) override {
        if (before) {
            if (const int e = before(Call::Read, path); e != 0) {
                comptelot::data::FileRead failed;
                failed.status = comptelot::data::ReadStatus::Failed;
                failed.error = QStringLiteral("refused");
                return failed;
            }
        }
        return FileCalls::read(path);
    }
    bool renewsInBackground() const override { return false; }

private:
    template <class Call_> int hooked(Call call, const QByteArray& path, const Call_& real) {
        if (before) {
            if (const int e = before(call, path); e != 0) {
                return e;
            }
        }
        return real();
    }
};

} // namespace testing
