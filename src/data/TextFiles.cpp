// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/TextFiles.h"

#include "data/Cp1252.h"
#include "data/Durable.h"
#include "data/LockWait.h"
#include "data/SystemErrors.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

#include <cerrno>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

namespace comptelot::data {

namespace {

constexpr int kLockRetryMs = 50;

QString lockPath(const QDir& folder, const QString& fileName) {
    return folder.filePath(fileName + QStringLiteral(".lock"));
}

WriteResult failure(const QString& why) {
    return WriteResult{false, why};
}

QString errorOr(int errorNumber, const QString& fallback) {
    return errorNumber != 0 ? systemErrorText(errorNumber) : fallback;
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

WriteResult writeBytesUnlocked(const QDir& folder, const QString& fileName,
                               const QByteArray& bytes) {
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
    errno = 0;
    if (!file.commit()) {
        return failure(errorOr(errno, cannotWrite));
    }
    return syncFolder(folder);
}

// A lock file left empty by a program stopped between creating and filling it
// carries no process to ask about: it is stale once it is a little old.
void clearEmptyLock(const QString& path) {
    struct stat st {};
    const QByteArray native = QFile::encodeName(path);
    if (::lstat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != 0) {
        return;
    }
    const qint64 ageMs = QFileInfo(path).lastModified().msecsTo(QDateTime::currentDateTimeUtc());
    if (qAbs(ageMs) <= kEmptyLockStaleMs) {
        return;
    }
    // The same guard QLockFile takes, so that two PCs never remove a new lock.
    QLockFile guard(path + QStringLiteral(".rmlock"));
    if (!guard.tryLock(0)) {
        return;
    }
    if (::lstat(native.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0) {
        ::unlink(native.constData());
    }
}

WriteResult lockFailure(const QLockFile& lock, int errorNumber) {
    switch (lock.error()) {
    case QLockFile::LockFailedError:
        return failure(systemErrorText(EBUSY));
    case QLockFile::PermissionError:
        return failure(systemErrorText(EACCES));
    default:
        return failure(errorOr(errorNumber, QStringLiteral("le dossier ne peut pas être écrit")));
    }
}

bool tryLockOnce(QLockFile& lock, int* errorNumber) {
    clearEmptyLock(lock.fileName());
    errno = 0;
    const bool taken = lock.tryLock(0);
    *errorNumber = errno;
    return taken;
}

// Takes the lock. While another PC holds it, it is tried again through the wait
// that the program installed (data/LockWait.h) for up to kLockWaitMs. A lock left
// by a program that stopped is stale after kStaleLockMs (at once on this PC).
WriteResult takeLock(QLockFile& lock) {
    lock.setStaleLockTime(kStaleLockMs);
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

WriteResult removeUnlocked(const QDir& folder, const QString& fileName) {
    const QByteArray path = QFile::encodeName(folder.filePath(fileName));
    if (::unlink(path.constData()) != 0) {
        return errno == ENOENT ? WriteResult{} : failure(systemErrorText(errno));
    }
    return syncFolder(folder);
}

} // namespace

WriteResult writeBytes(const QDir& folder, const QString& fileName, const QByteArray& bytes) {
    QLockFile lock(lockPath(folder, fileName));
    if (WriteResult locked = takeLock(lock); !locked) {
        return locked;
    }
    return writeBytesUnlocked(folder, fileName, bytes);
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
    QLockFile lock(lockPath(folder, fileName));
    if (WriteResult locked = takeLock(lock); !locked) {
        return locked;
    }
    FileRead old = readFile(folder, fileName);
    if (old.status == ReadStatus::Failed) {
        return failure(old.error);
    }
    old.bytes += bytes;
    return writeBytesUnlocked(folder, fileName, old.bytes);
}

WriteResult deleteFile(const QDir& folder, const QString& fileName) {
    QLockFile lock(lockPath(folder, fileName));
    if (WriteResult locked = takeLock(lock); !locked) {
        return locked;
    }
    return removeUnlocked(folder, fileName);
}

WriteResult updateLines(const QDir& folder, const QString& fileName,
                        const std::function<LinesUpdate(const std::optional<QStringList>&)>& edit) {
    QLockFile lock(lockPath(folder, fileName));
    if (WriteResult locked = takeLock(lock); !locked) {
        return locked;
    }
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
        return removeUnlocked(folder, fileName);
    case LinesUpdate::Action::Rewrite:
        break;
    }
    const auto bytes = encodeLines(update.lines);
    if (!bytes) {
        return unstorable();
    }
    return writeBytesUnlocked(folder, fileName, *bytes);
}

bool removeFile(const QDir& folder, const QString& fileName) {
    return bool(removeUnlocked(folder, fileName));
}

} // namespace comptelot::data
