// SPDX-License-Identifier: GPL-3.0-or-later
// One "PC" writing into a shared folder through the program's own writers, for the
// share tests and for measuring the locks under load. Prints one line of figures:
// the saves done and refused ("busy": refused after the whole wait for a lock), the
// saves that had to wait for a lock or for a share that refused a commit for a
// moment ("waited"), the longest save in milliseconds, the locks taken from this PC
// before its commit.
//
//   share_writer append FOLDER PUPIL TAG COUNT   COUNT series results, each naming
//                                                TAG and its number in its range
//   share_writer names FOLDER TAG COUNT          COUNT classes and COUNT pupils of
//                                                class "CP", as the dialogs save them
//   share_writer delete FOLDER PUPIL COUNT       deletes the results file COUNT
//                                                times, as the teacher does, and
//                                                checks no deleted result comes back
//   share_writer rewrite FOLDER                  rewrites a long class list until
//                                                it is killed
//
// SHARE_WRITER_PAUSE_MS=N pauses up to N ms between two writes, as a pupil would;
// without it the writes follow each other at once (the hardest case for the locks).
// SHARE_WRITER_ACKNOWLEDGE=1 prints "saved N" (a result's number) or "saved NAME" as
// each save is told done.
// SHARE_WRITER_START_AT=T (milliseconds since 1970) waits until then before the
// first write, so that many PCs started one after the other save at one moment.
#include "data/DataFiles.h"
#include "data/LockWait.h"
#include "data/SystemErrors.h"
#include "data/TextFiles.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

#include <cstdio>
#include <functional>

using namespace comptelot::data;

namespace {

bool byText(const QString& a, const QString& b) {
    return a < b;
}

// The tags' numbers in a results file: "Sommes inférieures à " + TAG * 100000 + i.
QList<qint64> resultNumbers(const QDir& folder, const QString& pupil) {
    QList<qint64> numbers;
    static const QRegularExpression limit(QStringLiteral("à (\\d+)$"));
    for (const QString& line :
         readLines(folder, pupil + QStringLiteral(".txt")).value_or(QStringList())) {
        const auto match = limit.match(line);
        if (match.hasMatch()) {
            numbers << match.captured(1).toLongLong();
        }
    }
    return numbers;
}

// The program's wait without windows, counting the saves that had to wait.
class CountingWait : public LockWait {
public:
    void repeat(int intervalMs, const std::function<bool()>& retry) override {
        waited = true;
        sleepingWait().repeat(intervalMs, retry);
    }
    bool waited = false;
};

struct Tally {
    int done = 0;
    int refused = 0;
    int busy = 0; // refused as busy: the wait for the lock ran out
    int waited = 0;
    qint64 longestMs = 0;
    QString firstError;
};

void report(const char* what, const Tally& t, const char* extra = "") {
    std::printf("%s ok=%d refused=%d busy=%d waited=%d longest_ms=%lld lost_locks=%d%s%s%s\n", what,
                t.done, t.refused, t.busy, t.waited, qlonglong(t.longestMs),
                locksLostBeforeCommit(), extra,
                t.firstError.isEmpty() ? "" : " first_error=", qPrintable(t.firstError));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    const QDir folder(args.value(2));
    Tally tally;
    CountingWait wait;
    setLockWait(&wait);
    const int pauseMs = qEnvironmentVariableIntValue("SHARE_WRITER_PAUSE_MS");
    const qint64 startAt = qEnvironmentVariable("SHARE_WRITER_START_AT").toLongLong();
    if (const qint64 early = startAt - QDateTime::currentMSecsSinceEpoch(); early > 0) {
        QThread::msleep(static_cast<unsigned long>(early));
    }
    // One save, timed and counted.
    const auto count = [&](const std::function<WriteResult()>& save) {
        wait.waited = false;
        QElapsedTimer took;
        took.start();
        const WriteResult r = save();
        tally.longestMs = std::max(tally.longestMs, took.elapsed());
        tally.waited += wait.waited ? 1 : 0;
        if (pauseMs > 0) {
            QThread::msleep(QRandomGenerator::global()->bounded(pauseMs + 1));
        }
        if (r) {
            ++tally.done;
        } else {
            ++tally.refused;
            tally.busy += r.error == systemErrorText(EBUSY) ? 1 : 0;
            if (tally.firstError.isEmpty()) {
                tally.firstError = r.error;
            }
        }
        return bool(r);
    };
    const bool acknowledge = qEnvironmentVariableIntValue("SHARE_WRITER_ACKNOWLEDGE") == 1;
    if (mode == QLatin1String("append") && args.size() == 6) {
        const QString pupil = args.at(3);
        const qint64 tag = args.at(4).toLongLong();
        const int n = args.at(5).toInt();
        for (int i = 0; i < n; ++i) {
            const int number = int(tag * 100000 + i);
            if (count([&] {
                    return WriteResultLine(folder, pupil, 4 + i % 4, i % 101, QDate(2007, 3, 5),
                                           number);
                }) &&
                acknowledge) {
                // Told saved: the test checks that this one is never lost.
                std::printf("saved %d\n", number);
                std::fflush(stdout);
            }
        }
        report("append", tally);
        return 0;
    }
    if (mode == QLatin1String("names") && args.size() == 5) {
        const QString tag = args.at(3);
        const int n = args.at(4).toInt();
        for (int i = 0; i < n; ++i) {
            const QString name = QStringLiteral("%1-%2").arg(tag).arg(i);
            const QString klass = QStringLiteral("Classe ") + name;
            const QString pupil = QStringLiteral("Élève ") + name;
            const auto told = [&](const QString& saved) {
                if (acknowledge) {
                    std::printf("saved %s\n", qPrintable(saved));
                    std::fflush(stdout);
                }
            };
            if (count([&] { return SaveClassList(folder, {klass}, byText); })) {
                told(klass);
            }
            if (count(
                    [&] { return SavePupilList(folder, QStringLiteral("CP"), {pupil}, byText); })) {
                told(pupil);
            }
        }
        report("names", tally);
        return 0;
    }
    if (mode == QLatin1String("delete") && args.size() == 5) {
        const QString pupil = args.at(3);
        const int n = args.at(4).toInt();
        int undone = 0;
        for (int i = 0; i < n; ++i) {
            const QList<qint64> before = resultNumbers(folder, pupil);
            const qint64 seen =
                before.isEmpty() ? -1 : *std::max_element(before.begin(), before.end());
            const bool removed =
                count([&] { return deleteFile(folder, pupil + QStringLiteral(".txt")); });
            QThread::msleep(20);
            if (removed) {
                for (qint64 number : resultNumbers(folder, pupil)) {
                    if (number <= seen) {
                        ++undone;
                        break;
                    }
                }
            }
        }
        const QByteArray extra = " undone=" + QByteArray::number(undone);
        report("delete", tally, extra.constData());
        return 0;
    }
    if (mode == QLatin1String("rewrite") && args.size() == 3) {
        QStringList lines;
        for (int i = 0; i < 20000; ++i) {
            lines << QStringLiteral("Classe %1").arg(i, 5, 10, QLatin1Char('0'));
        }
        std::printf("rewriting\n");
        std::fflush(stdout);
        for (;;) {
            count([&] { return writeLines(folder, QStringLiteral("CLASSES.txt"), lines); });
        }
    }
    std::fprintf(stderr, "usage: see the head of share_writer.cpp\n");
    return 2;
}
