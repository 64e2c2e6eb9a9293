// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/TextFiles.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

// The lock that a read-modify-write of one data file holds in a folder that several
// PCs may share, and the file calls and the clock it goes through.
//
// The lock of "<file>" is the folder "<file>.lock", made exclusively. Its holder
// puts in it a folder named after a random token, holding the header file "holder"
// (who holds it, LockHeader). A holder stages its change inside its own token's
// folder and commits it by a rename out of that folder ("new" renamed to the file)
// or into it (the file renamed to "gone"). A lock is cleared, by its holder or by a
// PC that found it stale, only with removals that cannot touch another holder's
// files: a file by its name inside a token's folder, a folder only when it is
// empty. So a holder that froze and whose lock was cleared meanwhile finds its
// staged change gone, or its folder gone, when it wakes: its commit fails
// (ENOENT), and it takes the lock again and starts over from a new read. Nothing
// that another PC saved in the meantime can be renamed over or removed by it.
namespace comptelot::data {

// Who holds a lock: the header file's lines, written and read here alone. The
// process, the program and the host, the machine and its boot (as other Qt
// programs write a lock file), then the process namespace and the random token on
// one line. A lock of an older copy of the program has the same header.
struct LockHeader {
    qint64 pid = 0;
    QByteArray program;
    QByteArray host;
    QByteArray machine;
    QByteArray boot;
    QByteArray pidNamespace;
    QByteArray token; // 32 hexadecimal digits

    QByteArray format() const;
    // nullopt for bytes that are not a whole header.
    static std::optional<LockHeader> parse(const QByteArray& bytes);
    // This process's header with that token.
    static LockHeader own(const QByteArray& token);
    // True when the other header is of a process of this PC's process space (same
    // host, machine, boot and process namespace): its process can be asked about.
    bool sameProcessSpace(const LockHeader& other) const;
    bool operator==(const LockHeader&) const = default;
};

// The lock's clock: a steady time for how long a lock stayed unchanged and how
// long a save waited, and the wall time that a lock file's time is compared with.
class LockClock {
public:
    virtual ~LockClock() = default;
    virtual qint64 steadyMs() = 0;
    virtual qint64 wallSeconds() = 0;
};

// One entry of the folder as the lock sees it.
struct LockEntry {
    bool folder = false;
    qint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0; // the modification time, in nanoseconds since 1970
    QByteArray contents;   // the first kilobyte of a header, once read
};

// The file calls of the lock and of the commits made under it. Each returns 0 or the
// error number of its failure. Tests replace them to play a share that refuses a
// call for a moment, a PC that freezes or is killed at any call.
class FileCalls {
public:
    virtual ~FileCalls() = default;
    virtual int makeFolder(const QByteArray& path);
    virtual int removeFolder(const QByteArray& path);
    // Creates the file new (never replacing anything) with these bytes and closes
    // it; durably (fsynced, a failure at close told) when asked.
    virtual int createNew(const QByteArray& path, const QByteArray& bytes, bool durable);
    virtual int remove(const QByteArray& path);
    virtual int rename(const QByteArray& from, const QByteArray& to);
    // Sets the file's time to now.
    virtual int touch(const QByteArray& path);
    // The entry at the path, without following a link and without opening it;
    // nullopt when there is none.
    virtual std::optional<LockEntry> look(const QByteArray& path);
    // The first kilobyte of a plain file (no link followed); nullopt when it cannot
    // be read. A file is opened only when its bytes are needed: a FUSE share hides a
    // file removed while this PC has it open (".fuse_hidden…") instead of removing it.
    virtual std::optional<QByteArray> readStart(const QByteArray& path);
    // The names in a folder; *error gets the failure.
    virtual QList<QByteArray> list(const QByteArray& path, int* error);
    virtual FileRead read(const QByteArray& path);
    // After a rename or a removal the folder entry must reach the disk too.
    virtual WriteResult syncFolder(const QByteArray& path);
    // True when a process of this PC with that number no longer runs.
    virtual bool processGone(qint64 pid);
    // A new random token, 32 hexadecimal digits.
    virtual QByteArray newToken();
    // Whether the lock keeps its time fresh from a thread of its own while held.
    virtual bool renewsInBackground() const { return true; }
};

// The clock and the file calls of this thread: the system's unless a test installed
// its own (for its own life) with LockSeams.
LockClock& lockClock();
FileCalls& fileCalls();
class LockSeams {
public:
    LockSeams(LockClock* clock, FileCalls* calls);
    ~LockSeams();
    LockSeams(const LockSeams&) = delete;
    LockSeams& operator=(const LockSeams&) = delete;

private:
    LockClock* clock_;
    FileCalls* calls_;
};

// The lock's times. A save holds a lock for a fraction of a second; its time is
// renewed every kLockRefreshMs. A lock that stayed unchanged for kStaleLockMs is
// left by a program that stopped or froze; one whose time is already older than that
// is stale once it stayed unchanged for kLockObserveMs (several renewals). A lock
// folder with no header yet (its maker stopped before writing it) is stale after
// kEmptyLockStaleMs.
inline constexpr int kLockRefreshMs = 1000;
inline constexpr int kLockObserveMs = 3000;
inline constexpr int kLockRetryMs = 50;
// How often a PC that waits looks at who holds the lock (to see it change hands or
// turn stale); between two looks it only tries to make it.
inline constexpr int kLockLookMs = 250;

// What became of a commit made under the lock.
enum class Commit {
    Done,
    Lost,    // the lock was cleared by another PC: nothing was committed
    Refused, // the share refused it for a moment (a file open elsewhere): try again
    Failed,
};
struct CommitResult {
    Commit outcome = Commit::Done;
    int error = 0;
};

// True for the refusals of a share that hold while another PC has the file open.
bool refusedForAMoment(int errorNumber);

class FolderLock {
public:
    // The lock of the file at filePath (its folder's "<file>.lock").
    explicit FolderLock(const QString& filePath);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    enum class Error { None, Busy, Permission, Other };

    // One attempt. A stale lock found on the way is cleared and tried once more.
    bool tryLock();
    Error error() const { return error_; }
    int errorNumber() const { return errorNumber_; }
    // True while the header this holder wrote is still in place.
    bool stillOurs();
    // Stages the file's new bytes in the holder's folder and renames them over the
    // file.
    CommitResult commitBytes(const QByteArray& bytes);
    // Removes the file (renamed into the holder's folder, then removed); a missing
    // file is removed already.
    CommitResult commitRemoval();
    // Clears what this holder made; nothing of another holder's.
    void unlock();
    bool held() const { return held_; }
    // When this PC last saw the lock change hands (its holder came or went, or it
    // was first looked at), by the lock's clock.
    qint64 handedOverAtMs() const { return handedOverAtMs_; }

    // The lock folder's path, and the path of this holder's own folder.
    const QByteArray& lockPath() const { return lockPath_; }
    const QByteArray& filePath() const { return filePath_; }
    QByteArray holderPath() const;

private:
    struct Seen {
        QList<QByteArray> names;
        QList<LockEntry> headers; // one per name, empty contents when there is none
        bool legacy = false;      // a lock file of an older copy of the program
        LockEntry legacyEntry;
        bool operator==(const Seen& o) const;
    };
    std::optional<Seen> look();
    void noteHolders(const std::optional<Seen>& now);
    bool isStale(const Seen& now);
    bool clearStale(const Seen& stale);
    void giveUpOwn();
    // Removes a token folder with whatever it holds; `patient` tries again for a
    // moment while a share keeps a removed file that another program has open.
    bool removeHolder(const QByteArray& holder, bool patient);
    void startRefreshing();
    void stopRefreshing();
    CommitResult retryingRemoval(const QByteArray& path);

    LockClock& clock_;
    FileCalls& calls_;
    QByteArray filePath_;
    QByteArray lockPath_;
    QByteArray token_;
    QByteArray header_;
    bool held_ = false;
    Error error_ = Error::None;
    int errorNumber_ = 0;
    std::map<QByteArray, LockEntry> headers_; // read once per header and file
    std::optional<Seen> seen_;
    qint64 seenSinceMs_ = 0;
    std::optional<QList<QByteArray>> holders_;
    qint64 handedOverAtMs_ = 0;
    std::optional<qint64> lookedAtMs_;
    std::optional<QByteArray> stagedBytes_; // staged by a commit the share refused
    std::thread refresher_;
    std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
};

// Takes the lock. While another PC holds it, it is tried again through the wait
// that the program installed (data/LockWait.h), in turn with the other PCs that wait
// for it ("<file>.wait", in FolderLock.cpp): until the lock stayed with one holder
// and the line ahead stood still for kLockWaitMs, and for kLockWaitLimitMs at most.
WriteResult takeLock(FolderLock& lock);

// The reason told for a lock that could not be taken.
WriteResult lockFailure(const FolderLock& lock);

} // namespace comptelot::data
