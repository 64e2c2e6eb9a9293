// SPDX-License-Identifier: GPL-3.0-or-later
// The writes of TextFiles.h: each one a read-modify-write under the file's lock
// (data/FolderLock.h), committed by the lock.
#include "data/TextFiles.h"

#include "data/Cp1252.h"
#include "data/FolderLock.h"
#include "data/LockWait.h"
#include "data/SystemErrors.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

namespace comptelot::data {

namespace {

// How many times a save whose lock was taken from it retakes it and starts again.
constexpr int kLockRetakes = 5;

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

// A folder in the place of a file is never moved or removed by a deletion.
bool isFolder(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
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

std::atomic<int> lostLocks{0};

// Commits under the held lock, again while the share refuses it for a file open
// elsewhere, up to the lock's wait; between two tries it waits as for the lock,
// through the wait the program installed (the windows keep painting). *lost tells
// that the lock was cleared by another PC before the commit: nothing was committed.
WriteResult commitRetrying(const QDir& folder, const std::function<CommitResult()>& commit,
                           bool* lost) {
    LockClock& clock = lockClock();
    const qint64 start = clock.steadyMs();
    CommitResult done = commit();
    if (done.outcome == Commit::Refused) {
        lockWait().repeat(kLockRetryMs, [&] {
            done = commit();
            return done.outcome != Commit::Refused || clock.steadyMs() - start >= kLockWaitMs;
        });
    }
    switch (done.outcome) {
    case Commit::Done:
        return fileCalls().syncFolder(QFile::encodeName(folder.absolutePath()));
    case Commit::Lost:
        *lost = true;
        return failure(systemErrorText(EBUSY));
    case Commit::Refused:
    case Commit::Failed:
        break;
    }
    return failure(errorOr(done.error, QStringLiteral("le fichier ne peut pas être écrit")));
}

// What a step under the lock does with the file: nothing, its new bytes, or remove it.
struct Change {
    enum class Kind { Leave, Write, Remove, Fail };
    Kind kind = Kind::Leave;
    QByteArray bytes;
    WriteResult failed; // for Fail
};

// Runs one read-modify-write under the file's lock: step() reads the file and says
// what becomes of it, then the change is committed. When the lock was cleared by
// another PC before the commit (this PC froze meanwhile), nothing was committed: it
// takes the lock again and starts over from a new read.
WriteResult underLock(const QDir& folder, const QString& fileName,
                      const std::function<Change()>& step) {
    const QString path = folder.filePath(fileName);
    for (int round = 0;; ++round) {
        FolderLock lock(path);
        if (WriteResult locked = takeLock(lock); !locked) {
            return locked;
        }
        const Change change = step();
        bool lost = false;
        WriteResult done;
        switch (change.kind) {
        case Change::Kind::Leave:
            return WriteResult{};
        case Change::Kind::Fail:
            return change.failed;
        case Change::Kind::Write:
            if (const auto refused = refusedTarget(path)) {
                return failure(*refused);
            }
            removeAbandonedTemporaries(folder, fileName);
            done = commitRetrying(
                folder, [&] { return lock.commitBytes(change.bytes); }, &lost);
            break;
        case Change::Kind::Remove:
            if (isFolder(path)) {
                return failure(systemErrorText(EISDIR));
            }
            done = commitRetrying(
                folder, [&] { return lock.commitRemoval(); }, &lost);
            break;
        }
        if (lost) {
            lostLocks.fetch_add(1, std::memory_order_relaxed);
        }
        if (!lost || round == kLockRetakes) {
            return done;
        }
    }
}

FileRead readUnderLock(const QDir& folder, const QString& fileName) {
    return fileCalls().read(QFile::encodeName(folder.filePath(fileName)));
}

} // namespace

int locksLostBeforeCommit() {
    return lostLocks.load(std::memory_order_relaxed);
}

WriteResult writeBytes(const QDir& folder, const QString& fileName, const QByteArray& bytes) {
    return underLock(folder, fileName, [&] { return Change{Change::Kind::Write, bytes, {}}; });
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
    return underLock(folder, fileName, [&] {
        FileRead old = readUnderLock(folder, fileName);
        if (old.status == ReadStatus::Failed) {
            return Change{Change::Kind::Fail, {}, failure(old.error)};
        }
        return Change{Change::Kind::Write, old.bytes + bytes, {}};
    });
}

WriteResult deleteFile(const QDir& folder, const QString& fileName) {
    return underLock(folder, fileName, [] { return Change{Change::Kind::Remove, {}, {}}; });
}

WriteResult updateLines(const QDir& folder, const QString& fileName,
                        const std::function<LinesUpdate(const std::optional<QStringList>&)>& edit) {
    return underLock(folder, fileName, [&] {
        const FileRead read = readUnderLock(folder, fileName);
        if (read.status == ReadStatus::Failed) {
            return Change{Change::Kind::Fail, {}, failure(read.error)};
        }
        std::optional<QStringList> lines;
        if (read.status == ReadStatus::Ok) {
            lines = splitLines(read.bytes);
        }
        const LinesUpdate update = edit(lines);
        switch (update.action) {
        case LinesUpdate::Action::Leave:
            return Change{};
        case LinesUpdate::Action::Remove:
            return Change{Change::Kind::Remove, {}, {}};
        case LinesUpdate::Action::Rewrite:
            break;
        }
        const auto bytes = encodeLines(update.lines);
        if (!bytes) {
            return Change{Change::Kind::Fail, {}, unstorable()};
        }
        return Change{Change::Kind::Write, *bytes, {}};
    });
}

bool removeFile(const QDir& folder, const QString& fileName) {
    const int e = fileCalls().remove(QFile::encodeName(folder.filePath(fileName)));
    return e == 0 || e == ENOENT;
}

} // namespace comptelot::data
