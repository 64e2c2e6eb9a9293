// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/TextFiles.h"

#include "data/Cp1252.h"
#include "data/Durable.h"
#include "data/LockWait.h"
#include "data/SystemErrors.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSysInfo>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace comptelot::data {

namespace {

constexpr int kLockRetryMs = 50;
// A held lock's time is renewed this often; a lock found older than the stale time
// is taken for stale only after it stayed unchanged this long (several renewals).
constexpr int kLockRefreshMs = 1000;
constexpr int kLockObserveMs = 3000;
// How many times a save whose lock was taken from it retakes it and starts again.
constexpr int kLockRetakes = 5;

QString lockPath(const QDir& folder, const QString& fileName) {
    return folder.filePath(fileName + QStringLiteral(".lock"));
}

WriteResult failure(const QString& why) {
    return WriteResult{false, why};
}

// A name that exists but is not a plain file (a symbolic link, a folder, a pipe)
// is never written through or over.
std::optional<QString> refusedTarget(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
        return std::nullopt; // missing: it will be created new
    }
    if (S_ISLNK(st.st_mode)) {
        return QStringLiteral("le fichier est un lien symbolique");
    }
    if (!S_ISREG(st.st_mode)) {
        return QStringLiteral("ce n'est pas un fichier ordinaire");
    }
    return std::nullopt;
}

bool isTemporarySuffix(QStringView suffix) {
    if (suffix.size() != 6) {
        return false;
    }
    for (QChar c : suffix) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z'))) {
            return false;
        }
    }
    return true;
}

// A save that was killed leaves its temporary file (the file's name, a dot and six
// letters or digits) where the folder cannot hold unnamed files. Another PC may be
// in the middle of a save, so only files left for an hour go.
void removeAbandonedTemporaries(const QDir& folder, const QString& fileName) {
    const QString prefix = fileName + QLatin1Char('.');
    const QStringList names = folder.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    const std::time_t now = std::time(nullptr);
    for (const QString& name : names) {
        if (!name.startsWith(prefix) || !isTemporarySuffix(QStringView(name).mid(prefix.size()))) {
            continue;
        }
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        struct stat st {};
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) &&
            now - st.st_mtime > kAbandonedTemporarySecs) {
            ::unlink(path.constData());
        }
    }
}

WriteResult cancel(QSaveFile& file, const QString& why) {
    // The temporary file goes; the old file stays as it was.
    file.cancelWriting();
    file.commit();
    return failure(why);
}

// A change made under the lock checks, just before it commits (the rename or the
// removal), that the lock is still its own; when it is not, nothing is committed
// and the change starts again under a new lock, from a new read.
struct Held {
    std::function<bool()> stillOurs;
    bool lost = false;   // the lock was taken from it
    int commitError = 0; // errno of a commit that failed
};

WriteResult writeBytesUnlocked(const QDir& folder, const QString& fileName, const QByteArray& bytes,
                               Held* held = nullptr) {
    const QString path = folder.filePath(fileName);
    if (const auto refused = refusedTarget(path)) {
        return failure(*refused);
    }
    removeAbandonedTemporaries(folder, fileName);
    const QString cannotWrite = QStringLiteral("le fichier ne peut pas être écrit");
    QSaveFile file(path);
    errno = 0;
    // Unbuffered, so that each write() count is what reached the file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return failure(errorOr(errno, cannotWrite));
    }
    // A short or failed write cancels the save: commit() never replaces the old
    // file with a cut-off one.
    if (const auto why = writeDurably(file, bytes)) {
        return cancel(file, *why);
    }
    if (held && !held->stillOurs()) {
        held->lost = true;
        return cancel(file, systemErrorText(EBUSY));
    }
    errno = 0;
    if (!file.commit()) {
        if (held) {
            held->commitError = errno;
        }
        return failure(errorOr(errno, cannotWrite));
    }
    return syncFolder(folder);
}

// The lock of a read-modify-write: "<file>.lock", created exclusively in the
// folder, which a share may hold open on another PC. It needs neither hard nor
// symbolic links, which many shares refuse. It holds who took it: the process,
// the program, the host, the machine and boot (as other Qt programs write a lock
// file), then the process namespace and a random token that tells this holder
// from any other. While held, its time is renewed every kLockRefreshMs from a
// thread of its own, so that no PC ever takes a live lock for a stale one, however
// long a save takes; before a save commits, the holder checks that the file is
// still its own (another PC may have removed it). A share may answer an exclusive
// create that loses with EPERM, EACCES or EBUSY instead of EEXIST: any of them is
// a busy lock while the folder can be written.
//
// A lock is stale when its holder is gone: at once when it was a process of this
// PC that no longer runs; otherwise when it has not changed for the stale time
// (seen from here, which no clock on another PC can fool), or when its time is
// older than that and it stays unchanged for kLockObserveMs (several renewals).
// A stale lock is removed under a guard ("<lock>.rmlock"), after checking that it
// is still the one found stale. error() tells the outcome of the last attempt as
// QLockFile would.
class FolderLock {
public:
    explicit FolderLock(const QString& path) : path_(path), native_(QFile::encodeName(path)) {}
    ~FolderLock() { unlock(); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    const QString& fileName() const { return path_; }
    QLockFile::LockError error() const { return error_; }
    bool lockFileExists() const {
        struct stat st {};
        return ::lstat(native_.constData(), &st) == 0;
    }

    // One attempt; *errorNumber gets the error of the create that failed, if any.
    bool tryLock(int* errorNumber);
    // True when the lock file is still the one this holder created.
    bool stillOurs() const;
    void unlock();

private:
    struct Seen {
        QByteArray contents;
        struct stat st {};
        bool operator==(const Seen& o) const {
            return contents == o.contents && st.st_ino == o.st.st_ino &&
                   st.st_size == o.st.st_size && st.st_mtim.tv_sec == o.st.st_mtim.tv_sec &&
                   st.st_mtim.tv_nsec == o.st.st_mtim.tv_nsec;
        }
    };
    static std::optional<Seen> look(const QByteArray& path);
    bool isStale(const Seen& now);
    bool removeStale(const Seen& stale);
    void startRefreshing();

    QString path_;
    QByteArray native_;
    QByteArray contents_;
    int fd_ = -1;
    QLockFile::LockError error_ = QLockFile::NoError;
    std::optional<Seen> seen_;
    QElapsedTimer seenSince_;
    std::thread refresher_;
    std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
};

QByteArray ownPidNamespace() {
    char link[64] = {};
    const ssize_t n = ::readlink("/proc/self/ns/pid", link, sizeof link - 1);
    return n > 0 ? QByteArray(link, n) : QByteArray();
}

QByteArray ownLockHeader() {
    // The process changes in a child after fork(); the rest never changes.
    static const QByteArray machine = QSysInfo::machineHostName().toUtf8() + '\n' +
                                      QSysInfo::machineUniqueId() + '\n' +
                                      QSysInfo::bootUniqueId() + '\n';
    return QByteArray::number(qint64(::getpid())) + '\n' +
           QCoreApplication::applicationName().toUtf8() + '\n' + machine + ownPidNamespace();
}

bool FolderLock::tryLock(int* errorNumber) {
    *errorNumber = 0;
    for (int round = 0; round < 2; ++round) {
        const int fd =
            ::open(native_.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            const quint64 token[2] = {QRandomGenerator::system()->generate64(),
                                      QRandomGenerator::system()->generate64()};
            contents_ = ownLockHeader() + ' ' +
                        QByteArray(reinterpret_cast<const char*>(token), sizeof token).toHex() +
                        '\n';
            if (::write(fd, contents_.constData(), size_t(contents_.size())) != contents_.size()) {
                *errorNumber = errno;
                ::close(fd);
                ::unlink(native_.constData());
                error_ = QLockFile::UnknownError;
                return false;
            }
            fd_ = fd;
            error_ = QLockFile::NoError;
            startRefreshing();
            return true;
        }
        const int e = errno;
        *errorNumber = e;
        const bool busy =
            e == EEXIST || e == EBUSY || e == ETXTBSY ||
            ((e == EPERM || e == EACCES) &&
             (lockFileExists() ||
              ::access(QFile::encodeName(QFileInfo(path_).absolutePath()).constData(), W_OK) == 0));
        if (!busy) {
            error_ = e == EACCES || e == EPERM || e == EROFS ? QLockFile::PermissionError
                                                             : QLockFile::UnknownError;
            return false;
        }
        error_ = QLockFile::LockFailedError;
        const std::optional<Seen> now = look(native_);
        if (!now || !isStale(*now) || !removeStale(*now)) {
            return false;
        }
    }
    return false;
}

std::optional<FolderLock::Seen> FolderLock::look(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    Seen seen;
    char buffer[1024];
    const ssize_t n = ::fstat(fd, &seen.st) == 0 && S_ISREG(seen.st.st_mode)
                          ? ::read(fd, buffer, sizeof buffer)
                          : -1;
    ::close(fd);
    if (n < 0) {
        return std::nullopt;
    }
    seen.contents = QByteArray(buffer, n);
    return seen;
}

bool FolderLock::isStale(const Seen& now) {
    if (!seen_ || !(*seen_ == now)) {
        seen_ = now;
        seenSince_.start();
    }
    const QList<QByteArray> lines = now.contents.split('\n');
    if (lines.size() >= 6) {
        const QByteArray own = ownLockHeader();
        const QList<QByteArray> ours = own.split('\n');
        const QByteArray pidNamespace = lines.at(5).split(' ').value(0);
        bool isNumber = false;
        const qint64 pid = lines.at(0).toLongLong(&isNumber);
        if (isNumber && pid > 0 && lines.at(2) == ours.at(2) && lines.at(3) == ours.at(3) &&
            lines.at(4) == ours.at(4) && pidNamespace == ours.at(5) && !pidNamespace.isEmpty() &&
            ::kill(pid_t(pid), 0) != 0 && errno == ESRCH) {
            return true; // a process of this PC that stopped
        }
    }
    const int staleMs = now.contents.isEmpty() ? kEmptyLockStaleMs : kStaleLockMs;
    const qint64 unchangedMs = seenSince_.elapsed();
    if (unchangedMs >= staleMs) {
        return true;
    }
    const qint64 ageMs =
        (qint64(std::time(nullptr)) - qint64(now.st.st_mtim.tv_sec)) * 1000; // whole seconds
    return ageMs > staleMs && unchangedMs >= kLockObserveMs;
}

bool FolderLock::removeStale(const Seen& stale) {
    const QByteArray guardPath = native_ + ".rmlock";
    const int guard =
        ::open(guardPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (guard < 0) {
        // A guard is held for a moment: one left by a program that stopped goes.
        struct stat st {};
        if (::lstat(guardPath.constData(), &st) == 0 && S_ISREG(st.st_mode) &&
            std::time(nullptr) - st.st_mtime > kStaleLockMs / 1000) {
            ::unlink(guardPath.constData());
        }
        return false;
    }
    bool removed = false;
    const std::optional<Seen> again = look(native_);
    if (again && again->contents == stale.contents && again->st.st_ino == stale.st.st_ino) {
        removed = ::unlink(native_.constData()) == 0;
    }
    ::close(guard);
    ::unlink(guardPath.constData());
    seen_.reset();
    return removed;
}

void FolderLock::startRefreshing() {
    stopping_ = false;
    refresher_ = std::thread([this] {
        std::unique_lock<std::mutex> hold(mutex_);
        while (!stop_.wait_for(hold, std::chrono::milliseconds(kLockRefreshMs),
                               [this] { return stopping_; })) {
            ::futimens(fd_, nullptr);
        }
    });
}

bool FolderLock::stillOurs() const {
    if (fd_ < 0) {
        return false;
    }
    const std::optional<Seen> now = look(native_);
    return now && now->contents == contents_;
}

void FolderLock::unlock() {
    if (fd_ < 0) {
        return;
    }
    {
        std::lock_guard<std::mutex> hold(mutex_);
        stopping_ = true;
    }
    stop_.notify_all();
    refresher_.join();
    // Another PC may have taken the lock after finding it stale: leave its own.
    if (stillOurs()) {
        ::unlink(native_.constData());
    }
    ::close(fd_);
    fd_ = -1;
}

WriteResult lockFailure(const FolderLock& lock, int errorNumber) {
    switch (lock.error()) {
    case QLockFile::LockFailedError:
        // A share may refuse the create of a lock file that is being removed; a
        // create refused with no lock file there, all through the wait, is refused.
        if ((errorNumber == EACCES || errorNumber == EPERM) && !lock.lockFileExists()) {
            return failure(systemErrorText(EACCES));
        }
        return failure(systemErrorText(EBUSY));
    case QLockFile::PermissionError:
        return failure(systemErrorText(EACCES));
    default:
        return failure(errorOr(errorNumber, QStringLiteral("le dossier ne peut pas être écrit")));
    }
}

bool tryLockOnce(FolderLock& lock, int* errorNumber) {
    return lock.tryLock(errorNumber);
}

// Takes the lock. While another PC holds it, it is tried again through the wait
// that the program installed (data/LockWait.h) for up to kLockWaitMs. A lock left
// by a program that stopped is stale after kStaleLockMs (at once on this PC).
WriteResult takeLock(FolderLock& lock) {
    int errorNumber = 0;
    if (tryLockOnce(lock, &errorNumber)) {
        return WriteResult{};
    }
    if (lock.error() != QLockFile::LockFailedError) {
        return lockFailure(lock, errorNumber);
    }
    QElapsedTimer waited;
    waited.start();
    bool taken = false;
    lockWait().repeat(kLockRetryMs, [&] {
        taken = tryLockOnce(lock, &errorNumber);
        return taken || lock.error() != QLockFile::LockFailedError ||
               waited.elapsed() >= kLockWaitMs;
    });
    return taken ? WriteResult{} : lockFailure(lock, errorNumber);
}

// Every line followed by CR LF; nullopt when a line cannot be stored in Windows-1252.
std::optional<QByteArray> encodeLines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bool ok = false;
        bytes += encodeCp1252(line, &ok);
        if (!ok) {
            return std::nullopt;
        }
        bytes += "\r\n";
    }
    return bytes;
}

WriteResult unstorable() {
    return failure(QStringLiteral("un nom contient un caractère qui ne peut pas être enregistré"));
}

WriteResult removeUnlocked(const QDir& folder, const QString& fileName, Held* held = nullptr) {
    const QByteArray path = QFile::encodeName(folder.filePath(fileName));
    if (held && !held->stillOurs()) {
        held->lost = true;
        return failure(systemErrorText(EBUSY));
    }
    if (::unlink(path.constData()) != 0) {
        if (held) {
            held->commitError = errno;
        }
        return errno == ENOENT ? WriteResult{} : failure(systemErrorText(errno));
    }
    return syncFolder(folder);
}

std::atomic<int> lostLocks{0};

// A share refuses for a moment to replace or remove a file another PC holds open.
bool refusedWhileOpenElsewhere(int errorNumber) {
    return errorNumber == EACCES || errorNumber == EPERM || errorNumber == EBUSY ||
           errorNumber == ETXTBSY;
}

// Commits under the held lock, again while the share refuses it for a file open
// elsewhere, up to the lock's wait; between two tries it waits as for the lock, through
// the wait the program installed (the windows keep painting).
template <typename Commit> WriteResult commitRetrying(Held& held, const Commit& commit) {
    QElapsedTimer waited;
    waited.start();
    WriteResult done;
    const auto tryCommit = [&] {
        held.commitError = 0;
        done = commit();
        return done || held.lost || !refusedWhileOpenElsewhere(held.commitError) ||
               waited.elapsed() >= kLockWaitMs;
    };
    if (!tryCommit()) {
        lockWait().repeat(kLockRetryMs, tryCommit);
    }
    return done;
}

// Runs one read-modify-write under the file's lock; when the lock was taken from
// it before its commit, it takes the lock again and starts over.
template <typename Step>
WriteResult underLock(const QDir& folder, const QString& fileName, const Step& step) {
    for (int round = 0;; ++round) {
        FolderLock lock(lockPath(folder, fileName));
        if (WriteResult locked = takeLock(lock); !locked) {
            return locked;
        }
        Held held;
        held.stillOurs = [&lock] { return lock.stillOurs(); };
        WriteResult done = step(held);
        if (held.lost) {
            lostLocks.fetch_add(1, std::memory_order_relaxed);
        }
        if (!held.lost || round == kLockRetakes) {
            return done;
        }
    }
}

} // namespace

int locksLostBeforeCommit() {
    return lostLocks.load(std::memory_order_relaxed);
}

WriteResult writeBytes(const QDir& folder, const QString& fileName, const QByteArray& bytes) {
    return underLock(folder, fileName, [&](Held& held) {
        return commitRetrying(held,
                              [&] { return writeBytesUnlocked(folder, fileName, bytes, &held); });
    });
}

WriteResult writeLines(const QDir& folder, const QString& fileName, const QStringList& lines) {
    const auto bytes = encodeLines(lines);
    if (!bytes) {
        return unstorable();
    }
    return writeBytes(folder, fileName, *bytes);
}

WriteResult appendBytes(const QDir& folder, const QString& fileName, const QByteArray& bytes) {
    // A single append can be torn by a crash; the file is short, so it is rewritten
    // whole with the record at its end. The bytes on disk are those of an append.
    return underLock(folder, fileName, [&](Held& held) {
        return commitRetrying(held, [&] {
            FileRead old = readFile(folder, fileName);
            if (old.status == ReadStatus::Failed) {
                return failure(old.error);
            }
            old.bytes += bytes;
            return writeBytesUnlocked(folder, fileName, old.bytes, &held);
        });
    });
}

WriteResult deleteFile(const QDir& folder, const QString& fileName) {
    return underLock(folder, fileName, [&](Held& held) {
        return commitRetrying(held, [&] { return removeUnlocked(folder, fileName, &held); });
    });
}

WriteResult updateLines(const QDir& folder, const QString& fileName,
                        const std::function<LinesUpdate(const std::optional<QStringList>&)>& edit) {
    return underLock(folder, fileName, [&](Held& held) {
        const LinesRead read = readFileLines(folder, fileName);
        if (read.status == ReadStatus::Failed) {
            return failure(read.error);
        }
        std::optional<QStringList> lines;
        if (read.status == ReadStatus::Ok) {
            lines = read.lines;
        }
        const LinesUpdate update = edit(lines);
        switch (update.action) {
        case LinesUpdate::Action::Leave:
            return WriteResult{};
        case LinesUpdate::Action::Remove:
            return commitRetrying(held, [&] { return removeUnlocked(folder, fileName, &held); });
        case LinesUpdate::Action::Rewrite:
            break;
        }
        const auto bytes = encodeLines(update.lines);
        if (!bytes) {
            return unstorable();
        }
        return commitRetrying(held,
                              [&] { return writeBytesUnlocked(folder, fileName, *bytes, &held); });
    });
}

bool removeFile(const QDir& folder, const QString& fileName) {
    return bool(removeUnlocked(folder, fileName));
}

} // namespace comptelot::data
