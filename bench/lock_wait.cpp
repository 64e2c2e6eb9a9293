// SPDX-License-Identifier: GPL-3.0-or-later
// Figures for waiting in turn: a deletion of a pupil's results, as the teacher makes
// it, racing another "PC" (a child process) that appends to that file 100 times a
// second. Prints the deletions' longest and median wait, and how many gave up,
// against the floor of the same deletion with nothing racing it, in the same run.
//
//   bench_lock_wait [FOLDER [ROUNDS]]   FOLDER: where to race (a share's mount point
//                                       too), a temporary folder by default
#include "data/TextFiles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

using namespace comptelot::data;

namespace {

const QString kFile = QStringLiteral("Tom.txt");
const QByteArray kRecord =
    "   2          84         05/03/2007         Nombres inf\xe9rieurs \xe0 20\r\n\r\n";

// Appends 100 times a second until killed.
[[noreturn]] void appendForever(const QDir& folder) {
    QElapsedTimer clock;
    clock.start();
    for (qint64 n = 1;; ++n) {
        appendBytes(folder, kFile, kRecord);
        const qint64 due = n * 10;
        if (clock.elapsed() < due) {
            QThread::msleep(static_cast<unsigned long>(due - clock.elapsed()));
        }
    }
}

struct Figures {
    qint64 longestMs = 0;
    qint64 medianMs = 0;
    int refused = 0;
};

Figures deletions(const QDir& folder, int rounds) {
    QList<qint64> waits;
    Figures f;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (!deleteFile(folder, kFile)) {
            ++f.refused;
        }
        waits << timer.elapsed();
        QThread::msleep(20); // the teacher's next deletion
    }
    std::sort(waits.begin(), waits.end());
    f.longestMs = waits.last();
    f.medianMs = waits.at(waits.size() / 2);
    return f;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir scratch;
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : scratch.path());
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 300;

    appendBytes(folder, kFile, kRecord);
    const Figures alone = deletions(folder, rounds);

    const pid_t appender = ::fork();
    if (appender == 0) {
        appendForever(folder);
    }
    QThread::msleep(200);
    const Figures raced = deletions(folder, rounds);
    ::kill(appender, SIGKILL);
    ::waitpid(appender, nullptr, 0);

    std::printf("deletion alone (floor):        longest %5lld ms, median %3lld ms, %d refused "
                "of %d\n",
                qlonglong(alone.longestMs), qlonglong(alone.medianMs), alone.refused, rounds);
    std::printf("deletion racing 100 appends/s: longest %5lld ms, median %3lld ms, %d refused "
                "of %d\n",
                qlonglong(raced.longestMs), qlonglong(raced.medianMs), raced.refused, rounds);
    return 0;
}
