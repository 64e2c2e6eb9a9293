// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/Durable.h"

#include "data/SystemErrors.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace comptelot::data {

namespace {

int realClose(int fd) {
    return ::close(fd);
}

} // namespace

// The one table is shared by the whole program and returned by reference, so a pointer replaced by
// a test stays replaced until it is put back.
SyncCalls& syncCalls() {
    static SyncCalls calls{&::fsync, &realClose};
    return calls;
}

bool syncAndClose(int fd) {
    SyncCalls& calls = syncCalls();
    if (calls.fsync(fd) != 0) {
        // Closing may change errno, and callers build their message from the fsync failure.
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return false;
    }
    return calls.close(fd) == 0;
}

WriteResult syncFolder(const QDir& folder) {
    const QByteArray path = QFile::encodeName(folder.absolutePath());
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || !syncAndClose(fd)) {
        return WriteResult{false, systemErrorText(errno)};
    }
    return WriteResult{};
}

std::optional<QString> writeDurably(QFileDevice& file, const QByteArray& bytes) {
    const QString cannotWrite = QStringLiteral("le fichier ne peut pas être écrit");
    qint64 done = 0;
    while (done < bytes.size()) {
        // Cleared so that a value left by an earlier call is not reported as the cause of this
        // failure.
        errno = 0;
        // A short count is resumed: if 6 of 10 bytes are taken, the next call offers the 4 bytes
        // from offset 6. A count of zero ends the loop as a failure, or it could spin forever.
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            return errorOr(errno, QStringLiteral("écriture incomplète"));
        }
        done += n;
    }
    errno = 0;
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        return errorOr(errno, cannotWrite);
    }
    // The data reaches the disk before the file is given its name.
    const int copy = ::dup(file.handle());
    // Closing the duplicate brings out a delayed write error while the caller's file stays open.
    if (copy < 0 || !syncAndClose(copy)) {
        return errorOr(errno, cannotWrite);
    }
    return std::nullopt;
}

} // namespace comptelot::data
