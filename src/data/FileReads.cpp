// SPDX-License-Identifier: GPL-3.0-or-later
// The reading half of TextFiles.h: a file read whole without following a link or
// blocking on a pipe, and cut into lines.
#include "data/Cp1252.h"
#include "data/Lines.h"
#include "data/SystemErrors.h"
#include "data/TextFiles.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace comptelot::data {

namespace {

// The division drops any fraction: a limit of 65536 bytes reads as 64 Ko, and one of 1572864 as 1
// Mo.
QString tooLarge(qint64 maxBytes) {
    if (maxBytes >= 1024 * 1024) {
        return QStringLiteral("le fichier est trop grand (plus de %1 Mo)")
            .arg(maxBytes / (1024 * 1024));
    }
    return QStringLiteral("le fichier est trop grand (plus de %1 Ko)").arg(maxBytes / 1024);
}

} // namespace

bool fileExists(const QDir& folder, const QString& fileName) {
    return QFileInfo(folder.filePath(fileName)).isFile();
}

FileRead readFile(const QDir& folder, const QString& fileName, qint64 maxBytes) {
    FileRead read;
    const QByteArray path = QFile::encodeName(folder.filePath(fileName));
    // No link is followed, and a pipe never blocks the reader.
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        // The result is returned untouched, not marked Failed, so callers can tell a missing file
        // from an unreadable one.
        if (e == ENOENT) {
            return read;
        }
        read.status = ReadStatus::Failed;
        read.error = systemErrorText(e);
        return read;
    }
    // Failed is assumed from here on, and only reaching the end of the file turns it into Ok, so
    // no early exit can pass for a full read.
    read.status = ReadStatus::Failed;
    struct stat st {};
    // The checks use the open descriptor, so they hold for the very file that is read, even if its
    // name is given to another meanwhile.
    if (::fstat(fd, &st) != 0) {
        read.error = systemErrorText(errno);
    } else if (!S_ISREG(st.st_mode)) {
        read.error = QStringLiteral("ce n'est pas un fichier ordinaire");
    } else if (st.st_size > maxBytes) {
        read.error = tooLarge(maxBytes);
    } else {
        // Read up to one byte past the limit, in case the file grows meanwhile.
        QByteArray bytes(qsizetype(st.st_size) + 1, Qt::Uninitialized);
        qsizetype have = 0;
        for (;;) {
            // The spare byte lets a file of unchanged size reach its end without growing the
            // buffer. With a limit of 100 and a file of 60, the buffer starts at 61 and grows to
            // 101 at most; filling all 101 proves the file too large.
            if (have == bytes.size()) {
                if (bytes.size() > maxBytes) {
                    break;
                }
                bytes.resize(std::min<qsizetype>(bytes.size() * 2, qsizetype(maxBytes) + 1));
            }
            const ssize_t n = ::read(fd, bytes.data() + have, size_t(bytes.size() - have));
            // A signal interrupted the read before any byte came, so it is simply tried again.
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                read.error = systemErrorText(errno);
                break;
            }
            if (n == 0) {
                // Cuts off the tail of the buffer, which was never initialised.
                bytes.truncate(have);
                read.status = ReadStatus::Ok;
                read.bytes = std::move(bytes);
                break;
            }
            have += n;
        }
        // Read errors have set their own text, so an empty one here means that the loop stopped at
        // the size limit.
        if (read.status != ReadStatus::Ok && read.error.isEmpty()) {
            read.error = tooLarge(maxBytes);
        }
    }
    ::close(fd);
    return read;
}

// The lines stay empty unless the read succeeded; status and error are passed on as they are.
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

// Missing and unreadable files both give nullopt here; use readFile when the difference matters.
std::optional<QByteArray> readBytes(const QDir& folder, const QString& fileName) {
    FileRead file = readFile(folder, fileName);
    if (file.status != ReadStatus::Ok) {
        return std::nullopt;
    }
    return std::move(file.bytes);
}

QStringList splitLines(const QByteArray& bytes, qsizetype maxLineChars) {
    QStringList lines;
    // One byte is one character in Windows-1252: the whole file is decoded at once
    // (one decoder, however many lines a file holds) and cut at the same places.
    const QString text = decodeCp1252(bytes);
    // Byte offsets are valid in the decoded text only if the lengths agree. Otherwise each line is
    // decoded on its own.
    const bool oneForOne = text.size() == bytes.size();
    forEachLine(QByteArrayView(bytes), [&](QByteArrayView line) {
        // This subtraction needs forEachLine to hand out views into bytes itself, not into a copy.
        const qsizetype start = line.data() - bytes.constData();
        // A limit of zero or less means no cut. With a limit of 5, "François" becomes "Franç…":
        // the ellipsis comes on top of the limit, so a cut line is one character longer.
        const qsizetype shown =
            maxLineChars > 0 ? std::min(line.size(), maxLineChars) : line.size();
        QString decoded =
            oneForOne ? text.mid(start, shown) : decodeCp1252(line.first(shown).toByteArray());
        if (shown < line.size()) {
            decoded += QChar(0x2026);
        }
        lines << decoded;
    });
    return lines;
}

// An empty file still gives a list; nullopt means that the file is missing or could not be read.
std::optional<QStringList> readLines(const QDir& folder, const QString& fileName) {
    const auto bytes = readBytes(folder, fileName);
    if (!bytes) {
        return std::nullopt;
    }
    return splitLines(*bytes);
}

} // namespace comptelot::data
