// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The start-up benchmark's probe, shared by the program's side and the bare window:
// at the first expose of the window it writes, on a pipe, the microseconds from the
// spawn of the process, the CPU microseconds the process (all its threads) has used
// so far and the number of shared libraries it has loaded, then quits.

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <cstdio>
#include <ctime>
#include <string>

#include <link.h>
#include <unistd.h>

namespace bench {

inline long long clockNs(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

inline long long nowNs() {
    return clockNs(CLOCK_MONOTONIC);
}

// The shared objects mapped into the process, the program itself and the vDSO left out.
inline int sharedLibraries() {
    int count = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            if (info->dlpi_name && info->dlpi_name[0] == '/') {
                ++*static_cast<int*>(data);
            }
            return 0;
        },
        &count);
    return count;
}

class ExposeWatch : public QObject {
public:
    ExposeWatch(QWindow* window, long long spawnNs, int fd)
        : window_(window), spawnNs_(spawnNs), fd_(fd) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && watched == window_ && event->type() == QEvent::Expose &&
            window_->isExposed()) {
            done_ = true;
            const long long wallUs = (nowNs() - spawnNs_) / 1000;
            const long long cpuUs = clockNs(CLOCK_PROCESS_CPUTIME_ID) / 1000;
            const std::string line = std::to_string(wallUs) + ' ' + std::to_string(cpuUs) + ' ' +
                                     std::to_string(sharedLibraries()) + '\n';
            if (::write(fd_, line.data(), line.size()) < 0) {
                std::perror("write");
            }
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWindow* window_;
    long long spawnNs_;
    int fd_;
    bool done_ = false;
};

} // namespace bench
