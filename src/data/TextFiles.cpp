// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/TextFiles.h"

#include "data/Cp1252.h"
#include "data/Lines.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLockFile>
#include <QSaveFile>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace comptelot::data {

namespace {

constexpr int kLockRetryMs = 50;
constexpr int kWaitCursorMs = 500;

QString lockPath(const QDir& folder, const QString& fileName) {
    return folder.filePath(fileName + QStringLiteral(".lock"));
}

WriteResult failure(const QString& why) {
    return WriteResult{false, why};
}

QString errorOr(int errorNumber, const QString& fallback) {
    return errorNumber != 0 ? systemErrorText(errorNumber) : fallback;
}

// The calls that make a save durable, checked; false with errno set when one fails.
bool syncAndClose(int fd) {
    SyncCalls& calls = syncCalls();
    if (calls.fsync(fd) != 0) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return false;
    }
    return calls.close(fd) == 0;
}

// After a rename or a removal the folder entry must reach the disk too.
WriteResult syncFolder(const QDir& folder) {
    const QByteArray path = QFile::encodeName(folder.absolutePath());
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || !syncAndClose(fd)) {
        return failure(systemErrorText(errno));
    }
    return WriteResult{};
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
    // On a full disk write() may return a short count without an error: check it,
    // and never let commit() replace the old file with a cut-off one.
    qint64 done = 0;
    while (done < bytes.size()) {
        errno = 0;
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            return cancel(file, errorOr(errno, QStringLiteral("écriture incomplète")));
        }
        done += n;
    }
    errno = 0;
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        return cancel(file, errorOr(errno, cannotWrite));
    }
    // The data reaches the disk before the rename; a share that keeps a write back
    // tells it at fsync or at the close of a descriptor of the file.
    const int copy = ::dup(file.handle());
    if (copy < 0 || !syncAndClose(copy)) {
        return cancel(file, errorOr(errno, cannotWrite));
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

// Takes the lock. While another PC holds it the wait runs from the event loop: the
// windows repaint and their timers run (user input waits for the end), and after
// half a second the pointer shows that the program is busy. A lock left by a
// program that stopped is stale after kStaleLockMs (at once on this PC).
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
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        while (!taken && lock.error() == QLockFile::LockFailedError &&
               waited.elapsed() < kLockWaitMs) {
            QThread::msleep(kLockRetryMs);
            taken = tryLockOnce(lock, &errorNumber);
        }
    } else {
        QEventLoop loop;
        QTimer retry;
        bool busyCursor = false;
        QObject::connect(&retry, &QTimer::timeout, &loop, [&] {
            taken = tryLockOnce(lock, &errorNumber);
            if (taken || lock.error() != QLockFile::LockFailedError ||
                waited.elapsed() >= kLockWaitMs) {
                loop.quit();
                return;
            }
            if (!busyCursor && waited.elapsed() >= kWaitCursorMs &&
                qobject_cast<QGuiApplication*>(app)) {
                QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
                busyCursor = true;
            }
        });
        retry.start(kLockRetryMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (busyCursor) {
            QGuiApplication::restoreOverrideCursor();
        }
    }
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

int realClose(int fd) {
    return ::close(fd);
}

WriteResult removeUnlocked(const QDir& folder, const QString& fileName) {
    const QByteArray path = QFile::encodeName(folder.filePath(fileName));
    if (::unlink(path.constData()) != 0) {
        return errno == ENOENT ? WriteResult{} : failure(systemErrorText(errno));
    }
    return syncFolder(folder);
}

} // namespace

SyncCalls& syncCalls() {
    static SyncCalls calls{&::fsync, &realClose};
    return calls;
}

QString systemErrorText(int errorNumber) {
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("le disque est plein");
    case EACCES:
    case EPERM:
        return QStringLiteral("l'accès est refusé");
    case EROFS:
        return QStringLiteral("le disque est protégé contre l'écriture");
    case EBUSY:
    case ETXTBSY:
    case EAGAIN:
        return QStringLiteral("le fichier est occupé");
    case EIO:
        return QStringLiteral("erreur d'entrée-sortie sur le disque");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("le dossier ou le fichier est introuvable");
    case ELOOP:
        return QStringLiteral("le fichier est un lien symbolique");
    case EISDIR:
        return QStringLiteral("ce n'est pas un fichier ordinaire");
    case ENAMETOOLONG:
        return QStringLiteral("le nom du fichier est trop long");
    case EFBIG:
        return QStringLiteral("le fichier est trop grand");
    case EEXIST:
        return QStringLiteral("le fichier existe déjà");
    case EMFILE:
    case ENFILE:
    case ENOMEM:
        return QStringLiteral("le système manque de ressources");
    case ETIMEDOUT:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case ESTALE:
    case ECONNRESET:
    case ECONNABORTED:
        return QStringLiteral("le partage réseau ne répond pas");
    default:
        return QStringLiteral("erreur du système (code %1)").arg(errorNumber);
    }
}

bool fileExists(const QDir& folder, const QString& fileName) {
    return QFileInfo(folder.filePath(fileName)).isFile();
}

FileRead readFile(const QDir& folder, const QString& fileName) {
    FileRead read;
    const QByteArray path = QFile::encodeName(folder.filePath(fileName));
    // No link is followed, and a pipe never blocks the reader.
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        if (e == ENOENT) {
            return read;
        }
        read.status = ReadStatus::Failed;
        read.error = systemErrorText(e);
        return read;
    }
    read.status = ReadStatus::Failed;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        read.error = systemErrorText(errno);
    } else if (!S_ISREG(st.st_mode)) {
        read.error = QStringLiteral("ce n'est pas un fichier ordinaire");
    } else if (st.st_size > kMaxFileBytes) {
        read.error = QStringLiteral("le fichier est trop grand (plus de %1 Mo)")
                         .arg(kMaxFileBytes / (1024 * 1024));
    } else {
        // Read up to one byte past the limit, in case the file grows meanwhile.
        QByteArray bytes(qsizetype(st.st_size) + 1, Qt::Uninitialized);
        qsizetype have = 0;
        for (;;) {
            if (have == bytes.size()) {
                if (bytes.size() > kMaxFileBytes) {
                    break;
                }
                bytes.resize(std::min<qsizetype>(bytes.size() * 2, kMaxFileBytes + 1));
            }
            const ssize_t n = ::read(fd, bytes.data() + have, size_t(bytes.size() - have));
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                read.error = systemErrorText(errno);
                break;
            }
            if (n == 0) {
                bytes.truncate(have);
                read.status = ReadStatus::Ok;
                read.bytes = std::move(bytes);
                break;
            }
            have += n;
        }
        if (read.status != ReadStatus::Ok && read.error.isEmpty()) {
            read.error = QStringLiteral("le fichier est trop grand (plus de %1 Mo)")
                             .arg(kMaxFileBytes / (1024 * 1024));
        }
    }
    ::close(fd);
    return read;
}

LinesRead readFileLines(const QDir& folder, const QString& fileName, qsizetype maxLineChars) {
    FileRead file = readFile(folder, fileName);
    LinesRead read;
    read.status = file.status;
    read.error = file.error;
    if (file.status == ReadStatus::Ok) {
        read.lines = splitLines(file.bytes, maxLineChars);
    }
    return read;
}

std::optional<QByteArray> readBytes(const QDir& folder, const QString& fileName) {
    FileRead file = readFile(folder, fileName);
    if (file.status != ReadStatus::Ok) {
        return std::nullopt;
    }
    return std::move(file.bytes);
}

QStringList splitLines(const QByteArray& bytes, qsizetype maxLineChars) {
    QStringList lines;
    forEachLine(QByteArrayView(bytes), [&](QByteArrayView line) {
        // One byte is one character in Windows-1252: only what is shown is decoded.
        if (maxLineChars > 0 && line.size() > maxLineChars) {
            lines << decodeCp1252(line.first(maxLineChars).toByteArray()) + QChar(0x2026);
        } else {
            lines << decodeCp1252(line.toByteArray());
        }
    });
    return lines;
}

std::optional<QStringList> readLines(const QDir& folder, const QString& fileName) {
    const auto bytes = readBytes(folder, fileName);
    if (!bytes) {
        return std::nullopt;
    }
    return splitLines(*bytes);
}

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
