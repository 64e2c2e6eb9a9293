// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/FolderLock.h"

#include "data/Durable.h"
#include "data/LockWait.h"
#include "data/SystemErrors.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace comptelot::data {

namespace {

// How long an unlock waits for a file that a FUSE share kept (".fuse_hidden…")
// because another program had it open when it was removed.
constexpr int kHiddenFileMs = 2000;

const QByteArray kHeaderName = "holder";
const QByteArray kStagedName = "new";
const QByteArray kRemovedName = "gone";

QByteArray ownPidNamespace() {
    char link[64] = {};
    const ssize_t n = ::readlink("/proc/self/ns/pid", link, sizeof link - 1);
    return n > 0 ? QByteArray(link, n) : QByteArray();
}

bool isToken(const QByteArray& name) {
    return name.size() == 32 && std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

QByteArray child(const QByteArray& folder, const QByteArray& name) {
    return folder + '/' + name;
}

class SystemClock : public LockClock {
public:
    SystemClock() { started_.start(); }
    qint64 steadyMs() override { return started_.elapsed(); }
    qint64 wallSeconds() override { return qint64(std::time(nullptr)); }

private:
    QElapsedTimer started_;
};

thread_local LockClock* installedClock = nullptr;
thread_local FileCalls* installedCalls = nullptr;

} // namespace

// ---- the header

QByteArray LockHeader::format() const {
    return QByteArray::number(pid) + '\n' + program + '\n' + host + '\n' + machine + '\n' + boot +
           '\n' + pidNamespace + ' ' + token + '\n';
}

std::optional<LockHeader> LockHeader::parse(const QByteArray& bytes) {
    if (!bytes.endsWith('\n')) {
        return std::nullopt;
    }
    const QList<QByteArray> lines = bytes.chopped(1).split('\n');
    if (lines.size() != 6) {
        return std::nullopt;
    }
    LockHeader header;
    bool isNumber = false;
    header.pid = lines.at(0).toLongLong(&isNumber);
    const qsizetype space = lines.at(5).lastIndexOf(' ');
    if (!isNumber || header.pid <= 0 || space < 0) {
        return std::nullopt;
    }
    header.program = lines.at(1);
    header.host = lines.at(2);
    header.machine = lines.at(3);
    header.boot = lines.at(4);
    header.pidNamespace = lines.at(5).left(space);
    header.token = lines.at(5).mid(space + 1);
    if (!isToken(header.token)) {
        return std::nullopt;
    }
    return header;
}

LockHeader LockHeader::own(const QByteArray& token) {
    // The process changes in a child after fork(); the rest never changes.
    static const LockHeader machine = [] {
        LockHeader h;
        h.host = QSysInfo::machineHostName().toUtf8();
        h.machine = QSysInfo::machineUniqueId();
        h.boot = QSysInfo::bootUniqueId();
        h.pidNamespace = ownPidNamespace();
        return h;
    }();
    LockHeader header = machine;
    header.pid = qint64(::getpid());
    header.program = QCoreApplication::applicationName().toUtf8();
    header.token = token;
    return header;
}

bool LockHeader::sameProcessSpace(const LockHeader& other) const {
    return !pidNamespace.isEmpty() && host == other.host && machine == other.machine &&
           boot == other.boot && pidNamespace == other.pidNamespace;
}

// ---- the system's file calls

int FileCalls::makeFolder(const QByteArray& path) {
    return ::mkdir(path.constData(), 0777) == 0 ? 0 : errno;
}

int FileCalls::removeFolder(const QByteArray& path) {
    return ::rmdir(path.constData()) == 0 ? 0 : errno;
}

int FileCalls::createNew(const QByteArray& path, const QByteArray& bytes, bool durable) {
    const int fd =
        ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        return errno;
    }
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A full disk may give a short count without an error.
            const int e = n < 0 ? errno : ENOSPC;
            ::close(fd);
            ::unlink(path.constData());
            return e;
        }
        done += n;
    }
    // The data reaches the disk before the file is given its name; a share reports a
    // delayed write failure at fsync or at close.
    if (!durable) {
        return ::close(fd) == 0 ? 0 : errno;
    }
    if (!syncAndClose(fd)) {
        const int e = errno;
        ::unlink(path.constData());
        return e;
    }
    return 0;
}

int FileCalls::remove(const QByteArray& path) {
    return ::unlink(path.constData()) == 0 ? 0 : errno;
}

int FileCalls::rename(const QByteArray& from, const QByteArray& to) {
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

int FileCalls::touch(const QByteArray& path) {
    return ::utimensat(AT_FDCWD, path.constData(), nullptr, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}

std::optional<LockEntry> FileCalls::look(const QByteArray& path) {
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0) {
        return std::nullopt;
    }
    LockEntry entry;
    entry.folder = S_ISDIR(st.st_mode);
    entry.inode = qint64(st.st_ino);
    entry.size = qint64(st.st_size);
    entry.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return entry;
}

std::optional<QByteArray> FileCalls::readStart(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    char buffer[1024];
    struct stat st {};
    const ssize_t n =
        ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? ::read(fd, buffer, sizeof buffer) : -1;
    ::close(fd);
    if (n < 0) {
        return std::nullopt;
    }
    return QByteArray(buffer, n);
}

QList<QByteArray> FileCalls::list(const QByteArray& path, int* error) {
    *error = 0;
    QList<QByteArray> names;
    DIR* dir = ::opendir(path.constData());
    if (!dir) {
        *error = errno;
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..") {
            names << name;
        }
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

FileRead FileCalls::read(const QByteArray& path) {
    const QString name = QFile::decodeName(path);
    const int slash = name.lastIndexOf(QLatin1Char('/'));
    return readFile(QDir(slash < 0 ? QStringLiteral(".") : name.left(slash)), name.mid(slash + 1));
}

WriteResult FileCalls::syncFolder(const QByteArray& path) {
    return comptelot::data::syncFolder(QDir(QFile::decodeName(path)));
}

bool FileCalls::processGone(qint64 pid) {
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

QByteArray FileCalls::newToken() {
    const quint64 token[2] = {QRandomGenerator::system()->generate64(),
                              QRandomGenerator::system()->generate64()};
    return QByteArray(reinterpret_cast<const char*>(token), sizeof token).toHex();
}

LockClock& lockClock() {
    static SystemClock system;
    return installedClock ? *installedClock : system;
}

FileCalls& fileCalls() {
    static FileCalls system;
    return installedCalls ? *installedCalls : system;
}

LockSeams::LockSeams(LockClock* clock, FileCalls* calls)
    : clock_(installedClock), calls_(installedCalls) {
    installedClock = clock;
    installedCalls = calls;
}

LockSeams::~LockSeams() {
    installedClock = clock_;
    installedCalls = calls_;
}

bool refusedForAMoment(int errorNumber) {
    return errorNumber == EACCES || errorNumber == EPERM || errorNumber == EBUSY ||
           errorNumber == ETXTBSY;
}

// ---- the lock

bool FolderLock::Seen::operator==(const Seen& o) const {
    const auto same = [](const LockEntry& a, const LockEntry& b) {
        return a.contents == b.contents && a.inode == b.inode && a.size == b.size &&
               a.modifiedNs == b.modifiedNs;
    };
    if (legacy != o.legacy || names != o.names || headers.size() != o.headers.size()) {
        return false;
    }
    if (legacy && !same(legacyEntry, o.legacyEntry)) {
        return false;
    }
    for (qsizetype i = 0; i < headers.size(); ++i) {
        if (!same(headers.at(i), o.headers.at(i))) {
            return false;
        }
    }
    return true;
}

FolderLock::FolderLock(const QString& filePath)
    : clock_(lockClock()), calls_(fileCalls()), filePath_(QFile::encodeName(filePath)),
      lockPath_(filePath_ + ".lock") {}

FolderLock::~FolderLock() {
    unlock();
}

QByteArray FolderLock::holderPath() const {
    return child(lockPath_, token_);
}

bool FolderLock::tryLock() {
    errorNumber_ = 0;
    for (int round = 0; round < 2; ++round) {
        const int made = calls_.makeFolder(lockPath_);
        if (made == 0) {
            token_ = calls_.newToken();
            const QByteArray holder = holderPath();
            int e = calls_.makeFolder(holder);
            if (e == 0) {
                header_ = LockHeader::own(token_).format();
                e = calls_.createNew(child(holder, kHeaderName), header_, false);
                if (e != 0) {
                    calls_.removeFolder(holder);
                }
            }
            if (e != 0) {
                calls_.removeFolder(lockPath_);
                errorNumber_ = e;
                // The lock folder went meanwhile (cleared as stale): busy.
                error_ = e == ENOENT ? Error::Busy : Error::Other;
                return false;
            }
            // The lock folder may have been cleared as stale and made again by
            // another PC between the two folders: the lock is held only by the one
            // folder in it.
            int listed = 0;
            if (calls_.list(lockPath_, &listed) != QList<QByteArray>{token_} || listed != 0) {
                giveUpOwn();
                error_ = Error::Busy;
                return false;
            }
            held_ = true;
            error_ = Error::None;
            startRefreshing();
            return true;
        }
        errorNumber_ = made;
        // A share may answer a create that loses with EPERM, EACCES or EBUSY instead
        // of EEXIST: a busy lock while something is there or the folder can be
        // written.
        const bool busy =
            made == EEXIST || made == EBUSY || made == ETXTBSY ||
            ((made == EPERM || made == EACCES) &&
             (calls_.look(lockPath_) ||
              ::access(QFile::encodeName(QFileInfo(QFile::decodeName(lockPath_)).absolutePath())
                           .constData(),
                       W_OK) == 0));
        if (!busy) {
            error_ =
                made == EACCES || made == EPERM || made == EROFS ? Error::Permission : Error::Other;
            return false;
        }
        error_ = Error::Busy;
        // Between two looks at who holds it, a waiter only tries to make the lock:
        // a whole class waiting must not flood the share with calls.
        const qint64 nowMs = clock_.steadyMs();
        if (lookedAtMs_ && nowMs - *lookedAtMs_ < kLockLookMs) {
            return false;
        }
        lookedAtMs_ = nowMs;
        const std::optional<Seen> now = look();
        noteHolders(now);
        if (!now || !isStale(*now) || !clearStale(*now)) {
            return false;
        }
    }
    return false;
}

void FolderLock::noteHolders(const std::optional<Seen>& now) {
    // The holders' names (a lock file of an older copy: its inode); not their times,
    // which a live holder renews however long it holds the lock.
    QList<QByteArray> holders;
    if (now) {
        holders = now->legacy ? QList<QByteArray>{QByteArray::number(now->legacyEntry.inode)}
                              : now->names;
    }
    if (!holders_ || *holders_ != holders) {
        holders_ = holders;
        handedOverAtMs_ = clock_.steadyMs();
    }
}

void FolderLock::giveUpOwn() {
    removeHolder(holderPath(), false);
    calls_.removeFolder(lockPath_);
}

std::optional<FolderLock::Seen> FolderLock::look() {
    const std::optional<LockEntry> top = calls_.look(lockPath_);
    if (!top) {
        return std::nullopt;
    }
    Seen seen;
    if (!top->folder) {
        seen.legacy = true;
        seen.legacyEntry = *top;
        seen.legacyEntry.contents = calls_.readStart(lockPath_).value_or(QByteArray());
        return seen;
    }
    int error = 0;
    seen.names = calls_.list(lockPath_, &error);
    if (error != 0) {
        return std::nullopt;
    }
    for (const QByteArray& name : seen.names) {
        const QByteArray path = child(child(lockPath_, name), kHeaderName);
        LockEntry header = calls_.look(path).value_or(LockEntry{});
        if (header.size > 0) {
            // A header never changes but for its time: read once.
            LockEntry& known = headers_[name];
            if (known.inode != header.inode || known.size != header.size ||
                known.contents.isEmpty()) {
                known = header;
                known.contents = calls_.readStart(path).value_or(QByteArray());
            }
            header.contents = known.contents;
        }
        seen.headers << header;
    }
    return seen;
}

bool FolderLock::isStale(const Seen& now) {
    const qint64 nowMs = clock_.steadyMs();
    if (!seen_ || !(*seen_ == now)) {
        seen_ = now;
        seenSinceMs_ = nowMs;
    }
    const QList<LockEntry> headers = now.legacy ? QList<LockEntry>{now.legacyEntry} : now.headers;
    const LockHeader ownSpace = LockHeader::own(QByteArray());
    bool written = !headers.isEmpty();
    qint64 newestSeconds = 0;
    for (const LockEntry& entry : headers) {
        written = written && !entry.contents.isEmpty();
        newestSeconds = std::max(newestSeconds, entry.modifiedNs / 1000000000);
    }
    // A lock of a process of this PC that no longer runs is stale at once.
    if (headers.size() == 1) {
        const auto header = LockHeader::parse(headers.first().contents);
        if (header && ownSpace.sameProcessSpace(*header) && calls_.processGone(header->pid)) {
            return true;
        }
    }
    const int staleMs = written ? kStaleLockMs : kEmptyLockStaleMs;
    const qint64 unchangedMs = nowMs - seenSinceMs_;
    if (unchangedMs >= staleMs) {
        return true;
    }
    // Seen from here, which no clock on another PC can fool; a time already older
    // than the stale time still has to stay unchanged through several renewals.
    const qint64 ageMs = (clock_.wallSeconds() - newestSeconds) * 1000;
    return written && ageMs > staleMs && unchangedMs >= kLockObserveMs;
}

bool FolderLock::clearStale(const Seen& stale) {
    // Only what was seen stale goes, each removal by its name: the header and staged
    // files of each token's folder, that folder once empty, the lock folder once
    // empty. A holder that froze finds its staged change gone and cannot commit.
    const std::optional<Seen> again = look();
    seen_.reset();
    if (!again || !(*again == stale)) {
        return false;
    }
    if (stale.legacy) {
        return calls_.remove(lockPath_) == 0;
    }
    for (const QByteArray& name : stale.names) {
        removeHolder(child(lockPath_, name), false);
    }
    const int e = calls_.removeFolder(lockPath_);
    return e == 0 || e == ENOENT;
}

bool FolderLock::removeHolder(const QByteArray& holder, bool patient) {
    // Each name inside that token's folder is that holder's own: its header, its
    // staged change, and what a FUSE share kept of a file removed while open.
    int lastError = 0;
    const auto clear = [&] {
        int listed = 0;
        for (const QByteArray& name : calls_.list(holder, &listed)) {
            const QByteArray path = child(holder, name);
            if (patient) {
                retryingRemoval(path);
            } else {
                calls_.remove(path);
            }
        }
        const int e = calls_.removeFolder(holder);
        lastError = e;
        return e == 0 || e == ENOENT;
    };
    if (clear() || !patient) {
        return lastError == 0 || lastError == ENOENT;
    }
    // A file kept by a FUSE share goes once the program that has it open closes it.
    const qint64 start = clock_.steadyMs();
    bool gone = false;
    lockWait().repeat(kLockRetryMs, [&] {
        gone = clear();
        return gone || (lastError != ENOTEMPTY && !refusedForAMoment(lastError)) ||
               clock_.steadyMs() - start >= kHiddenFileMs;
    });
    return gone;
}

bool FolderLock::stillOurs() {
    if (!held_) {
        return false;
    }
    return calls_.readStart(child(holderPath(), kHeaderName)) == header_;
}

CommitResult FolderLock::commitBytes(const QByteArray& bytes) {
    const QByteArray staged = child(holderPath(), kStagedName);
    // A rename the share refused is tried again with the bytes staged already.
    if (stagedBytes_ != bytes) {
        calls_.remove(staged);
        stagedBytes_.reset();
        if (const int e = calls_.createNew(staged, bytes, true); e != 0) {
            return {e == ENOENT ? Commit::Lost : Commit::Failed, e};
        }
        stagedBytes_ = bytes;
    }
    // No check before the rename: the rename itself fails (ENOENT) when the lock was
    // cleared as stale, for the staged file went with it.
    const int e = calls_.rename(staged, filePath_);
    if (refusedForAMoment(e)) {
        return {Commit::Refused, e};
    }
    stagedBytes_.reset();
    if (e == 0) {
        return {Commit::Done, 0};
    }
    return {e == ENOENT ? Commit::Lost : Commit::Failed, e};
}

CommitResult FolderLock::commitRemoval() {
    const QByteArray removed = child(holderPath(), kRemovedName);
    const int e = calls_.rename(filePath_, removed);
    if (e == ENOENT) {
        // No file to remove, or no folder of ours to move it into: the lock went.
        return stillOurs() ? CommitResult{Commit::Done, 0} : CommitResult{Commit::Lost, e};
    }
    if (e != 0) {
        return {refusedForAMoment(e) ? Commit::Refused : Commit::Failed, e};
    }
    // The file is gone from the folder; what is left of it is this holder's own.
    return retryingRemoval(removed);
}

CommitResult FolderLock::retryingRemoval(const QByteArray& path) {
    int e = calls_.remove(path);
    if (refusedForAMoment(e)) {
        const qint64 start = clock_.steadyMs();
        lockWait().repeat(kLockRetryMs, [&] {
            e = calls_.remove(path);
            return !refusedForAMoment(e) || clock_.steadyMs() - start >= kLockWaitMs;
        });
    }
    return e == 0 || e == ENOENT ? CommitResult{Commit::Done, 0} : CommitResult{Commit::Failed, e};
}

void FolderLock::startRefreshing() {
    if (!calls_.renewsInBackground()) {
        return;
    }
    stopping_ = false;
    const QByteArray header = child(holderPath(), kHeaderName);
    refresher_ = std::thread([this, header] {
        std::unique_lock<std::mutex> hold(mutex_);
        while (!stop_.wait_for(hold, std::chrono::milliseconds(kLockRefreshMs),
                               [this] { return stopping_; })) {
            calls_.touch(header);
        }
    });
}

void FolderLock::stopRefreshing() {
    if (!refresher_.joinable()) {
        return;
    }
    {
        std::lock_guard<std::mutex> hold(mutex_);
        stopping_ = true;
    }
    stop_.notify_all();
    refresher_.join();
}

void FolderLock::unlock() {
    if (!held_) {
        return;
    }
    stopRefreshing();
    held_ = false;
    // Each removal names this holder's own files: when the lock was cleared as stale
    // meanwhile and another PC holds it now, none of them touches its lock. A file
    // the share refuses to remove for a moment (another PC reading it) is tried
    // again, so that no lock is left behind.
    removeHolder(holderPath(), true);
    // Not empty: a PC that made its folder in it at the same moment clears its own.
    calls_.removeFolder(lockPath_);
}

WriteResult lockFailure(const FolderLock& lock) {
    const int e = lock.errorNumber();
    switch (lock.error()) {
    case FolderLock::Error::Busy:
        // A share may refuse the create of a lock that is being removed; a create
        // refused with no lock there, all through the wait, is refused.
        if ((e == EACCES || e == EPERM) && !fileCalls().look(lock.lockPath())) {
            return WriteResult{false, systemErrorText(EACCES)};
        }
        return WriteResult{false, systemErrorText(EBUSY)};
    case FolderLock::Error::Permission:
        return WriteResult{false, systemErrorText(EACCES)};
    default:
        return WriteResult{false, errorOr(e, QStringLiteral("le dossier ne peut pas être écrit"))};
    }
}

namespace {

// A lock waited for is served in turn: a PC that has to wait leaves a ticket (a file
// named after a random token) in "<file>.wait", and renews its time while it waits.
// A PC that finds tickets there waits behind them: it leaves its own and does not
// try the lock while a ticket it found is still there and fresh, so that a PC that
// saves back to back lets one that waited go first. A ticket unchanged for
// kTicketStaleMs is left by a waiter that stopped or froze and is removed. A PC waits
// behind others for kDeferMs at most while none of them leaves the line, and then
// tries as any other.
//
// A whole class may wait at once: a waiter lists the folder to see who is still
// ahead less often the further back it is (every kLockRetryMs for each waiter
// ahead, every kFarListMs at most) and looks at the time of the tickets ahead of it
// alone, every kTicketRenewMs, so that thirty waiters do not flood the share with
// calls and slow every save.
constexpr int kTicketRenewMs = 500;
constexpr int kTicketStaleMs = 3000;
constexpr int kDeferMs = kLockWaitMs / 2;
constexpr int kFarListMs = 1000;

class Queue {
public:
    Queue(LockClock& clock, FileCalls& calls, const QByteArray& filePath)
        : clock_(clock), calls_(calls), folder_(filePath + ".wait") {}
    ~Queue() { leave(); }
    Queue(const Queue&) = delete;
    Queue& operator=(const Queue&) = delete;

    // True when other PCs wait (one look when none does).
    bool othersWait() {
        if (!calls_.look(folder_)) {
            return false;
        }
        return !others().isEmpty();
    }

    void join() {
        movedAtMs_ = clock_.steadyMs();
        ahead_ = others();
        dropStale();
        token_ = calls_.newToken();
        place();
    }

    // True once every ticket found when joining has gone or turned stale, or this PC
    // has waited behind them long enough while none of them left.
    bool mayTry() {
        const qint64 now = clock_.steadyMs();
        if (!token_.isEmpty() && now - renewedAtMs_ >= kTicketRenewMs) {
            if (calls_.touch(child(folder_, token_)) != 0) {
                place(); // removed as stale while this PC was frozen
            }
            renewedAtMs_ = now;
        }
        if (ahead_.isEmpty() || now - movedAtMs_ >= kDeferMs) {
            return true;
        }
        if (now - listedAtMs_ < std::min<qint64>(kLockRetryMs * ahead_.size(), kFarListMs)) {
            return false;
        }
        const qsizetype before = ahead_.size();
        const QList<QByteArray> present = others();
        ahead_.removeIf([&](const QByteArray& name) { return !present.contains(name); });
        if (now - checkedAtMs_ >= kTicketRenewMs) {
            dropStale();
        }
        if (ahead_.size() < before) {
            movedAtMs_ = now;
        }
        return ahead_.isEmpty();
    }

    // When the line ahead of this PC last moved on (or it joined the line).
    qint64 movedAtMs() const { return movedAtMs_; }

    void leave() {
        if (token_.isEmpty()) {
            return;
        }
        calls_.remove(child(folder_, token_));
        token_.clear();
        calls_.removeFolder(folder_); // only when no other ticket is left
    }

private:
    void place() {
        renewedAtMs_ = clock_.steadyMs();
        for (int tries = 0; tries < 3; ++tries) {
            const int made = calls_.makeFolder(folder_);
            if (made != 0 && made != EEXIST) {
                break; // no ticket: this PC waits as without one
            }
            const int e = calls_.createNew(child(folder_, token_), QByteArray(), false);
            if (e != ENOENT) {
                return; // made, or cannot be: either way the wait goes on
            }
            // The folder was removed by the last waiter meanwhile: make it again.
        }
    }

    // The other waiters' tickets in the folder.
    QList<QByteArray> others() {
        listedAtMs_ = clock_.steadyMs();
        int error = 0;
        QList<QByteArray> names = calls_.list(folder_, &error);
        // What a FUSE share kept of a removed ticket is no ticket.
        names.removeIf([&](const QByteArray& name) { return name == token_ || !isToken(name); });
        return names;
    }

    // Removes the tickets ahead that stayed unchanged for kTicketStaleMs.
    void dropStale() {
        const qint64 now = clock_.steadyMs();
        checkedAtMs_ = now;
        ahead_.removeIf([&](const QByteArray& name) {
            const std::optional<LockEntry> entry = calls_.look(child(folder_, name));
            if (!entry) {
                return true;
            }
            auto& seen = seen_[name];
            if (seen.first != entry->modifiedNs || seen.second == 0) {
                seen = {entry->modifiedNs, now == 0 ? 1 : now};
                return false;
            }
            if (now - seen.second >= kTicketStaleMs) {
                calls_.remove(child(folder_, name));
                return true;
            }
            return false;
        });
    }

    LockClock& clock_;
    FileCalls& calls_;
    QByteArray folder_;
    QByteArray token_;
    QList<QByteArray> ahead_;
    qint64 movedAtMs_ = 0;
    qint64 renewedAtMs_ = 0;
    qint64 listedAtMs_ = 0;
    qint64 checkedAtMs_ = 0;
    std::map<QByteArray, std::pair<qint64, qint64>> seen_; // time seen, since when
};

} // namespace

WriteResult takeLock(FolderLock& lock) {
    LockClock& clock = lockClock();
    FileCalls& calls = fileCalls();
    Queue queue(clock, calls, lock.filePath());
    if (!queue.othersWait()) {
        if (lock.tryLock()) {
            return WriteResult{};
        }
        if (lock.error() != FolderLock::Error::Busy) {
            return lockFailure(lock);
        }
    }
    queue.join();
    const qint64 start = clock.steadyMs();
    bool taken = false;
    bool refused = false;
    lockWait().repeat(kLockRetryMs, [&] {
        // The wait lasts while the lock changes hands and the line moves on: a whole
        // class saving one list at once is served in turn, however slow the share.
        const qint64 now = clock.steadyMs();
        const qint64 moved = std::max({start, queue.movedAtMs(), lock.handedOverAtMs()});
        if (now - moved >= kLockWaitMs || now - start >= kLockWaitLimitMs) {
            return true;
        }
        if (!queue.mayTry()) {
            return false;
        }
        taken = lock.tryLock();
        refused = !taken && lock.error() != FolderLock::Error::Busy;
        return taken || refused;
    });
    if (taken) {
        return WriteResult{};
    }
    if (!refused && lock.error() == FolderLock::Error::None) {
        // Never tried: the turn of the PCs ahead lasted the whole wait.
        return WriteResult{false, systemErrorText(EBUSY)};
    }
    return lockFailure(lock);
}

} // namespace comptelot::data
