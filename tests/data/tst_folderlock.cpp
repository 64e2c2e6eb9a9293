// SPDX-License-Identifier: GPL-3.0-or-later
// The folder lock as a unit: its header, when a lock is stale (on a fake clock),
// the commits a share refuses for a moment, and a holder that freezes at each step
// of its save while another PC clears its lock and saves.
#include "data/DataFiles.h"
#include "data/FolderLock.h"
#include "data/SystemErrors.h"
#include "data/TextFiles.h"
#include "support/LockFakes.h"
#include "support/TestHelpers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace comptelot::data;
using testing::ClockedLockWait;
using testing::FakeClock;
using testing::fileBytes;
using testing::HookedCalls;

namespace {

using Call = HookedCalls::Call;

void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

LockHeader otherPc() {
    LockHeader h;
    h.pid = 4242;
    h.program = "comptelot";
    h.host = "autre-poste";
    h.machine = "abcdef";
    h.boot = "123456";
    h.pidNamespace = "pid:[4026531836]";
    h.token = QByteArray(32, 'a');
    return h;
}

// Everything the folder holds beside the data files: lock folders and their files.
QStringList leftovers(const QDir& folder, const QStringList& keep) {
    QStringList names =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : keep) {
        names.removeAll(name);
    }
    return names;
}

const QByteArray kRecord =
    "   2          84         05/03/2007         Nombres inférieurs à 20\r\n\r\n";

} // namespace

class TestFolderLock : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The header written and read in one place: what one copy writes another reads
    // back the same, and the bytes an older copy wrote parse to the same fields.
    void headerRoundTrips() {
        const LockHeader mine = LockHeader::own(QByteArray(32, '7'));
        QCOMPARE(LockHeader::parse(mine.format()), std::optional<LockHeader>(mine));
        const QByteArray older = "4242\ncomptelot\nautre-poste\nabcdef\n123456\npid:[4026531836] " +
                                 QByteArray(32, 'a') + "\n";
        const auto parsed = LockHeader::parse(older);
        QVERIFY(parsed);
        QCOMPARE(*parsed, otherPc());
        QCOMPARE(parsed->format(), older);
        QVERIFY(mine.sameProcessSpace(LockHeader::own(QByteArray(32, '1'))));
        QVERIFY(!mine.sameProcessSpace(otherPc()));
    }

    void headerRefusesWhatIsNotOne_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray whole = otherPc().format();
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut before its end") << whole.chopped(1);
        QTest::newRow("one line short") << whole.mid(whole.indexOf('\n') + 1);
        QTest::newRow("pid not a number") << "x" + whole;
        QTest::newRow("pid zero") << "0" + whole.mid(4);
        QTest::newRow("no token") << whole.left(whole.lastIndexOf(' ')) + "\n";
        QTest::newRow("token not hexadecimal") << QByteArray(whole).replace("aaaa", "zzzz");
        QTest::newRow("a line more") << whole + "x\n";
    }
    void headerRefusesWhatIsNotOne() {
        QFETCH(QByteArray, bytes);
        QVERIFY(!LockHeader::parse(bytes));
    }

    // When a lock found in the folder is stale, on the lock's clock: never before
    // its time, at once for a process of this PC that stopped.
    void staleness_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("staleAfterMs"); // -1: never while it is renewed
        QTest::newRow("another PC's holder") << "holder" << kStaleLockMs;
        QTest::newRow("lock folder left empty") << "empty" << kEmptyLockStaleMs;
        QTest::newRow("holder folder without its header") << "headerless" << kEmptyLockStaleMs;
        QTest::newRow("a process of this PC that stopped") << "dead" << 0;
        QTest::newRow("lock file of an older copy") << "legacy" << kStaleLockMs;
        QTest::newRow("an empty lock file") << "legacy-empty" << kEmptyLockStaleMs;
        QTest::newRow("another PC's holder, renewed") << "renewed" << -1;
    }
    void staleness() {
        QFETCH(QString, kind);
        QFETCH(int, staleAfterMs);
        QTemporaryDir dir;
        const QDir folder(dir.path());
        const QString file = folder.filePath("CLASSES.txt");
        const QString lock = file + ".lock";
        LockHeader holder = otherPc();
        if (kind == "dead") {
            // A child of this test that has ended: this PC, no process.
            const pid_t child = ::fork();
            if (child == 0) {
                ::_exit(0);
            }
            QVERIFY(child > 0);
            int status = 0;
            ::waitpid(child, &status, 0);
            holder = LockHeader::own(QByteArray(32, 'b'));
            holder.pid = child;
        }
        const QString holderFolder = lock + "/" + QString::fromLatin1(holder.token);
        if (kind.startsWith("legacy")) {
            put(lock, kind == "legacy" ? holder.format() : QByteArray());
        } else {
            QVERIFY(QDir().mkpath(kind == "empty" ? lock : holderFolder));
            if (kind != "empty" && kind != "headerless") {
                put(holderFolder + "/holder", holder.format());
            }
        }
        FakeClock clock;
        ClockedLockWait wait(clock);
        FolderLock taker(file);
        if (staleAfterMs == 0) {
            QVERIFY(taker.tryLock());
            return;
        }
        const auto renew = [&] {
            static qint64 second = 1;
            QFile header(holderFolder + "/holder");
            QVERIFY(header.open(QIODevice::ReadWrite));
            QVERIFY(header.setFileTime(QDateTime::fromSecsSinceEpoch(++second * 1000),
                                       QFileDevice::FileModificationTime));
        };
        for (qint64 waited = 0;; waited += 500) {
            if (staleAfterMs > 0 && waited >= staleAfterMs) {
                QVERIFY(taker.tryLock());
                QVERIFY(taker.stillOurs());
                taker.unlock();
                QCOMPARE(leftovers(folder, {}), QStringList());
                return;
            }
            if (waited > 20000) {
                return;
            }
            QVERIFY2(!taker.tryLock(), qPrintable(QStringLiteral("taken at %1 ms").arg(waited)));
            QCOMPARE(taker.error(), FolderLock::Error::Busy);
            clock.advance(500);
            if (staleAfterMs < 0) {
                renew();
            }
        }
    }

    // The commit and the removal that a share refuses while another PC has the file
    // open are tried again under the lock, through the installed wait: a save goes
    // through on the n-th try, and a share that keeps refusing is told after the
    // lock's wait, the file as it was and no lock left behind.
    void refusedCommitsAreTriedAgain_data() {
        QTest::addColumn<int>("call");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("refusals"); // -1: all through the wait
        QTest::addColumn<bool>("removal");
        const struct {
            const char* name;
            int error;
        } errors[] = {{"EACCES", EACCES}, {"EPERM", EPERM}, {"EBUSY", EBUSY}, {"ETXTBSY", ETXTBSY}};
        for (const auto& e : errors) {
            QTest::addRow("rename %s, then saved", e.name)
                << int(Call::Rename) << e.error << 3 << false;
            QTest::addRow("rename %s, always", e.name)
                << int(Call::Rename) << e.error << -1 << false;
            QTest::addRow("deletion %s, then deleted", e.name)
                << int(Call::Rename) << e.error << 5 << true;
            QTest::addRow("removal of the deleted file %s, then removed", e.name)
                << int(Call::Remove) << e.error << 4 << true;
        }
        QTest::newRow("lock's header EBUSY, then cleared")
            << int(Call::Remove) << EBUSY << 2 << false;
        QTest::newRow("deletion EACCES, always") << int(Call::Rename) << EACCES << -1 << true;
    }
    void refusedCommitsAreTriedAgain() {
        QFETCH(int, call);
        QFETCH(int, error);
        QFETCH(int, refusals);
        QFETCH(bool, removal);
        QTemporaryDir dir;
        const QDir folder(dir.path());
        const QByteArray old = kRecord;
        put(folder.filePath("Tom.txt"), old);
        HookedCalls calls;
        int refused = 0;
        calls.before = [&](Call c, const QByteArray& path) {
            const bool aimed = c == Call(call) &&
                               (c != Call::Remove || path.endsWith(removal ? "/gone" : "/holder"));
            if (aimed && (refusals < 0 || refused < refusals)) {
                ++refused;
                return error;
            }
            return 0;
        };
        FakeClock clock;
        ClockedLockWait wait(clock, &calls);
        const qint64 start = clock.ms;
        const WriteResult result =
            removal ? deleteFile(folder, "Tom.txt") : appendBytes(folder, "Tom.txt", kRecord);
        if (refusals < 0) {
            QVERIFY(!result);
            QCOMPARE(result.error, systemErrorText(error));
            QCOMPARE(fileBytes(folder, "Tom.txt"), old);
            QVERIFY(clock.ms - start >= kLockWaitMs);
        } else {
            QVERIFY2(result, qPrintable(result.error));
            QCOMPARE(refused, refusals);
            QCOMPARE(wait.tries, refusals);
            if (removal) {
                QVERIFY(!QFile::exists(folder.filePath("Tom.txt")));
            } else {
                QCOMPARE(fileBytes(folder, "Tom.txt"), old + kRecord);
            }
        }
        QCOMPARE(leftovers(folder, {"Tom.txt"}), QStringList());
    }

    // A holder that freezes at any step of its save, for longer than the stale time:
    // another PC clears its lock, appends and is told its result is saved. When the
    // frozen holder wakes, its commit finds its staged change gone and it starts over
    // from a new read: the other PC's result stays, and its own is added once.
    void frozenHolderNeverLosesAnotherSave_data() {
        QTest::addColumn<int>("call");
        QTest::addColumn<QByteArray>("pathEnd");
        QTest::newRow("before its read") << int(Call::Read) << QByteArray("Tom.txt");
        QTest::newRow("before staging") << int(Call::CreateNew) << QByteArray("/new");
        QTest::newRow("after its check, at its rename") << int(Call::Rename) << QByteArray("/new");
        QTest::newRow("at its unlock") << int(Call::Remove) << QByteArray("/holder");
    }
    void frozenHolderNeverLosesAnotherSave() {
        QFETCH(int, call);
        QFETCH(QByteArray, pathEnd);
        QTemporaryDir dir;
        const QDir folder(dir.path());
        put(folder.filePath("Tom.txt"), kRecord);
        const QByteArray mine = QByteArray(kRecord).replace("84", "96");
        const QByteArray theirs = QByteArray(kRecord).replace("84", "60");
        FakeClock clock;
        HookedCalls frozen;
        FileCalls plain;
        bool froze = false;
        bool otherSaved = false;
        frozen.before = [&](Call c, const QByteArray& path) {
            if (froze || c != Call(call) || !path.endsWith(pathEnd)) {
                return 0;
            }
            froze = true;
            // Frozen: meanwhile another PC waits, finds the lock stale and appends.
            LockSeams other(&clock, &plain);
            otherSaved = bool(appendBytes(folder, "Tom.txt", theirs));
            if (c == Call::Remove) {
                // At the holder's unlock, that PC holds the lock again: the holder's
                // unlock leaves its lock alone.
                keptLock_ = std::make_unique<FolderLock>(folder.filePath("Tom.txt"));
                otherSaved = otherSaved && keptLock_->tryLock();
            }
            return 0;
        };
        ClockedLockWait wait(clock, &frozen);
        const int lostBefore = locksLostBeforeCommit();
        QVERIFY(appendBytes(folder, "Tom.txt", mine));
        QVERIFY(froze);
        QVERIFY(otherSaved);
        if (keptLock_) {
            QVERIFY(keptLock_->stillOurs());
            keptLock_.reset();
            QCOMPARE(fileBytes(folder, "Tom.txt"), kRecord + mine + theirs);
        } else {
            QCOMPARE(fileBytes(folder, "Tom.txt"), kRecord + theirs + mine);
            QCOMPARE(locksLostBeforeCommit(), lostBefore + 1);
        }
        QCOMPARE(leftovers(folder, {"Tom.txt"}), QStringList());
    }

    // The same for a deletion that froze at its commit: the result saved meanwhile
    // is deleted only by the deletion's own new round, never by the frozen one.
    void frozenDeletionStartsOver() {
        QTemporaryDir dir;
        const QDir folder(dir.path());
        put(folder.filePath("Tom.txt"), kRecord);
        FakeClock clock;
        HookedCalls frozen;
        FileCalls plain;
        int renames = 0;
        bool otherSaved = false;
        frozen.before = [&](Call c, const QByteArray& path) {
            if (c == Call::Rename && path.endsWith("Tom.txt") && ++renames == 1) {
                LockSeams other(&clock, &plain);
                otherSaved = bool(appendBytes(folder, "Tom.txt", kRecord));
            }
            return 0;
        };
        ClockedLockWait wait(clock, &frozen);
        QVERIFY(deleteFile(folder, "Tom.txt"));
        QVERIFY(otherSaved);
        QCOMPARE(renames, 2);
        QVERIFY(!QFile::exists(folder.filePath("Tom.txt")));
        QCOMPARE(leftovers(folder, {}), QStringList());
    }

    // A lock of an older copy of the program (a lock file, as QLockFile makes) is
    // waited for like any other.
    void olderCopysLockFileIsWaitedFor() {
        QTemporaryDir dir;
        const QDir folder(dir.path());
        QLockFile other(folder.filePath("CLASSES.txt.lock"));
        QVERIFY(other.tryLock(0));
        FakeClock clock;
        ClockedLockWait wait(clock);
        wait.between = [&] {
            if (wait.tries == 3) {
                other.unlock();
            }
        };
        QVERIFY(SaveClassList(folder, {"CP"},
                              [](const QString& a, const QString& b) { return a < b; }));
        QCOMPARE(wait.tries, 3);
        QCOMPARE(fileBytes(folder, "CLASSES.txt"), QByteArray("CP\r\n"));
    }

    // A PC that finds another waiting lets it go first, even with the lock free: it
    // tries once that ticket has gone, once it turned stale (its waiter stopped or
    // froze), or after waiting behind it for half its wait.
    void waitersAreServedInTurn_data() {
        QTest::addColumn<QString>("other");
        QTest::addColumn<int>("firstTryAfterMs");
        QTest::newRow("the other waiter is served and leaves") << "leaves" << 250;
        QTest::newRow("the other waiter stopped") << "stopped" << 3000;
        QTest::newRow("the other waiter never leaves") << "stays" << kLockWaitMs / 2;
    }
    void waitersAreServedInTurn() {
        QFETCH(QString, other);
        QFETCH(int, firstTryAfterMs);
        QTemporaryDir dir;
        const QDir folder(dir.path());
        const QString ticket = folder.filePath("Tom.txt.wait/") + QString(32, 'e');
        QVERIFY(QDir().mkpath(folder.filePath("Tom.txt.wait")));
        put(ticket, QByteArray());
        FakeClock clock;
        HookedCalls calls;
        qint64 firstTry = -1;
        calls.before = [&](Call c, const QByteArray& path) {
            if (c == Call::MakeFolder && path.endsWith("Tom.txt.lock") && firstTry < 0) {
                firstTry = clock.ms;
            }
            return 0;
        };
        ClockedLockWait wait(clock, &calls);
        const qint64 start = clock.ms;
        qint64 second = 1;
        wait.between = [&] {
            if (other == "leaves" && clock.ms - start >= 250) {
                QFile::remove(ticket);
            } else if (other == "stays") {
                QFile file(ticket);
                QVERIFY(file.open(QIODevice::ReadWrite));
                QVERIFY(file.setFileTime(QDateTime::fromSecsSinceEpoch(++second),
                                         QFileDevice::FileModificationTime));
            }
        };
        QVERIFY(appendBytes(folder, "Tom.txt", kRecord));
        QVERIFY(firstTry >= 0);
        QVERIFY2(firstTry - start >= firstTryAfterMs && firstTry - start < firstTryAfterMs + 200,
                 qPrintable(QString::number(firstTry - start)));
        QCOMPARE(fileBytes(folder, "Tom.txt"), kRecord);
        QCOMPARE(QFileInfo::exists(ticket), other == "stays");
        QFile::remove(ticket);
        QDir().rmdir(folder.filePath("Tom.txt.wait"));
        QCOMPARE(leftovers(folder, {"Tom.txt"}), QStringList());
    }

    // A save waits while the lock changes hands (a whole class saving one list in
    // turn), and is told the file is busy once the lock stayed with one live holder
    // for the whole wait, or after the longest wait however busy the file stays.
    void waitLastsWhileTheLockChangesHands_data() {
        QTest::addColumn<int>("handOverEveryMs"); // 0: one holder that only renews
        QTest::addColumn<int>("holdersForMs");    // -1: forever
        QTest::addColumn<int>("refusedAfterMs");  // -1: the save is done
        QTest::newRow("one live holder") << 0 << -1 << kLockWaitMs;
        QTest::newRow("holders taking turns for 40 s") << 2000 << 40000 << -1;
        QTest::newRow("holders taking turns forever") << 2000 << -1 << kLockWaitLimitMs;
    }
    void waitLastsWhileTheLockChangesHands() {
        QFETCH(int, handOverEveryMs);
        QFETCH(int, holdersForMs);
        QFETCH(int, refusedAfterMs);
        QTemporaryDir dir;
        const QDir folder(dir.path());
        const QString lock = folder.filePath("CLASSES.txt.lock");
        LockHeader holder = otherPc();
        const auto hold = [&] {
            QVERIFY(QDir().mkpath(lock + "/" + QString::fromLatin1(holder.token)));
            put(lock + "/" + QString::fromLatin1(holder.token) + "/holder", holder.format());
        };
        hold();
        FakeClock clock;
        ClockedLockWait wait(clock);
        const qint64 start = clock.ms;
        qint64 heldSince = start;
        qint64 second = 1;
        int turn = 0;
        wait.between = [&] {
            const QString folderOf = lock + "/" + QString::fromLatin1(holder.token);
            if (holdersForMs >= 0 && clock.ms - start >= holdersForMs) {
                QFile::remove(folderOf + "/holder");
                QDir().rmdir(folderOf);
                QDir().rmdir(lock);
            } else if (handOverEveryMs > 0 && clock.ms - heldSince >= handOverEveryMs) {
                QFile::remove(folderOf + "/holder");
                QDir().rmdir(folderOf);
                holder.token = QByteArray::number(++turn).rightJustified(32, 'b');
                hold();
                heldSince = clock.ms;
            } else {
                QFile header(folderOf + "/holder");
                QVERIFY(header.open(QIODevice::ReadWrite));
                QVERIFY(header.setFileTime(QDateTime::fromSecsSinceEpoch(++second * 1000),
                                           QFileDevice::FileModificationTime));
            }
        };
        const WriteResult saved =
            SaveClassList(folder, {"CP"}, [](const QString& a, const QString& b) { return a < b; });
        if (refusedAfterMs < 0) {
            QVERIFY2(saved, qPrintable(saved.error));
            QVERIFY(clock.ms - start >= holdersForMs);
            QCOMPARE(fileBytes(folder, "CLASSES.txt"), QByteArray("CP\r\n"));
        } else {
            QVERIFY(!saved);
            QCOMPARE(saved.error, systemErrorText(EBUSY));
            QVERIFY2(clock.ms - start >= refusedAfterMs && clock.ms - start < refusedAfterMs + 1000,
                     qPrintable(QString::number(clock.ms - start)));
            QVERIFY(!QFile::exists(folder.filePath("CLASSES.txt")));
        }
    }

private:
    std::unique_ptr<FolderLock> keptLock_;
};

COMPTELOT_TEST_MAIN(TestFolderLock)
#include "tst_folderlock.moc"
