// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/NewFiles.h"

#include "data/Durable.h"
#include "data/SystemErrors.h"

#include <QFile>
#include <QTemporaryFile>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace comptelot::data {

namespace {

constexpr int kMaxNameNumber = 999;

// Tries the names in order: claim(path) returns 0 when it made the file under that
// name, EEXIST when the name is taken, another errno when it failed.
NewFile claimFreeName(const QDir& folder, const QString& stem, const QString& suffix,
                      const std::function<int(const QString& path)>& claim) {
    for (int n = 1; n <= kMaxNameNumber; ++n) {
        const QString name =
            n == 1 ? stem + suffix : stem + QStringLiteral(" (%1)").arg(n) + suffix;
        const int failure = claim(folder.filePath(name));
        if (failure == 0) {
            return {name, QString()};
        }
        if (failure != EEXIST) {
            return {QString(), systemErrorText(failure)};
        }
    }
    return {QString(), QStringLiteral("tous les noms de fichier sont déjà pris")};
}

// Renames without replacing anything at the target, a dangling link included.
// Returns 0 or the errno of the failure (EEXIST when the name is taken).
int renameNew(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        return errno;
    }
    // A file system without that rename: a hard link never replaces either.
    if (::link(source.constData(), target.constData()) != 0) {
        return errno;
    }
    ::unlink(source.constData());
    return 0;
}

// Creates the file new: an existing entry, a link that leads nowhere included, is
// EEXIST.
int createNew(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        return errno;
    }
    return syncAndClose(fd) ? 0 : errno;
}

} // namespace

NewFile writeNewFile(const QDir& folder, const QString& stem, const QString& suffix,
                     const QByteArray& bytes) {
    QTemporaryFile temp(folder.filePath(QStringLiteral(".Comptelot1-XXXXXX.tmp")));
    errno = 0;
    if (!temp.open()) {
        return {QString(), errno != 0 ? systemErrorText(errno)
                                      : QStringLiteral("le fichier ne peut pas être créé")};
    }
    if (const auto why = writeDurably(temp, bytes)) {
        return {QString(), *why};
    }
    temp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    const QString tempPath = temp.fileName();
    temp.close();
    NewFile made = claimFreeName(folder, stem, suffix,
                                 [&](const QString& path) { return renameNew(tempPath, path); });
    if (made.fileName.isEmpty()) {
        return made; // the temporary file goes with `temp`
    }
    temp.setAutoRemove(false);
    if (const WriteResult synced = syncFolder(folder); !synced) {
        // The name may not last: take the file back rather than leave it in doubt.
        QFile::remove(folder.filePath(made.fileName));
        return {QString(), synced.error};
    }
    return made;
}

NewFile createNewFile(const QDir& folder, const QString& stem, const QString& suffix) {
    NewFile made = claimFreeName(folder, stem, suffix, createNew);
    if (made.fileName.isEmpty()) {
        return made;
    }
    if (const WriteResult synced = syncFolder(folder); !synced) {
        QFile::remove(folder.filePath(made.fileName));
        return {QString(), synced.error};
    }
    return made;
}

} // namespace comptelot::data
