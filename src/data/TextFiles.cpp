// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/TextFiles.h"

#include "data/Cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

namespace comptelot::data {

namespace {

constexpr int kLockWaitMs = 5000;

QString lockPath(const QDir& folder, const QString& fileName) {
    return folder.filePath(fileName + QStringLiteral(".lock"));
}

// After a rename the folder entry must reach the disk too.
void syncFolder(const QDir& folder) {
    const QByteArray path = QFile::encodeName(folder.absolutePath());
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

WriteResult failure(const QString& why) {
    return WriteResult{false, why};
}

WriteResult cancel(QSaveFile& file, const QString& why) {
    // The temporary file goes; the old file stays as it was.
    file.cancelWriting();
    file.commit();
    return failure(why.isEmpty() ? QStringLiteral("écriture incomplète") : why);
}

WriteResult writeBytesUnlocked(const QDir& folder, const QString& fileName,
                               const QByteArray& bytes) {
    QSaveFile file(folder.filePath(fileName));
    // Unbuffered, so that each write() count is what reached the file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return failure(file.errorString());
    }
    // On a full disk write() may return a short count without an error: check it,
    // and never let commit() replace the old file with a cut-off one.
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            return cancel(file, file.errorString());
        }
        done += n;
    }
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        return cancel(file, file.errorString());
    }
    if (!file.commit()) {
        return failure(file.errorString());
    }
    syncFolder(folder);
    return WriteResult{};
}

WriteResult lockFailure(const QLockFile& lock) {
    return failure(lock.error() == QLockFile::LockFailedError
                       ? QStringLiteral("le fichier est occupé")
                       : QStringLiteral("le dossier ne peut pas être écrit"));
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

} // namespace

bool fileExists(const QDir& folder, const QString& fileName) {
    return QFileInfo(folder.filePath(fileName)).isFile();
}

std::optional<QByteArray> readBytes(const QDir& folder, const QString& fileName) {
    QFile file(folder.filePath(fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}

QStringList splitLines(const QByteArray& bytes) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char c = bytes.at(i);
        if (c != '\r' && c != '\n') {
            continue;
        }
        lines << decodeCp1252(bytes.mid(start, i - start));
        if (c == '\r' && i + 1 < size && bytes.at(i + 1) == '\n') {
            ++i;
        }
        start = i + 1;
    }
    if (start < size) {
        lines << decodeCp1252(bytes.mid(start));
    }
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
    if (!lock.tryLock(kLockWaitMs)) {
        return lockFailure(lock);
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
    if (!lock.tryLock(kLockWaitMs)) {
        return lockFailure(lock);
    }
    QByteArray content;
    if (fileExists(folder, fileName)) {
        const auto old = readBytes(folder, fileName);
        if (!old) {
            return failure(QStringLiteral("le fichier ne peut pas être lu"));
        }
        content = *old;
    }
    content += bytes;
    return writeBytesUnlocked(folder, fileName, content);
}

WriteResult updateLines(const QDir& folder, const QString& fileName,
                        const std::function<LinesUpdate(const std::optional<QStringList>&)>& edit) {
    QLockFile lock(lockPath(folder, fileName));
    if (!lock.tryLock(kLockWaitMs)) {
        return lockFailure(lock);
    }
    std::optional<QStringList> lines;
    if (fileExists(folder, fileName)) {
        lines = readLines(folder, fileName);
        if (!lines) {
            return failure(QStringLiteral("le fichier ne peut pas être lu"));
        }
    }
    const LinesUpdate update = edit(lines);
    switch (update.action) {
    case LinesUpdate::Action::Leave:
        return WriteResult{};
    case LinesUpdate::Action::Remove:
        return removeFile(folder, fileName) ? WriteResult{}
                                            : failure(QStringLiteral("le fichier ne peut pas "
                                                                     "être effacé"));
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
    const QString path = folder.filePath(fileName);
    if (!QFileInfo::exists(path)) {
        return true;
    }
    const bool removed = QFile::remove(path);
    if (removed) {
        syncFolder(folder);
    }
    return removed;
}

} // namespace comptelot::data
