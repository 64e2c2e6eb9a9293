// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Plain 8-bit text files in the working folder: read line by line or whole, rewrite
// as a whole, append one record. A rewrite never leaves a half-written file, an
// append never a torn record, and a read-modify-write holds a lock file so that
// copies of the program sharing one folder never lose each other's records.
namespace comptelot::data {

struct WriteResult {
    bool ok = true;
    QString error; // what went wrong, for the message that tells the user
    explicit operator bool() const { return ok; }
};

bool fileExists(const QDir& folder, const QString& fileName);

// Lines of a file: CR LF, LF or CR end a line; a final line end gives no extra
// item; an empty line gives an empty item. nullopt when the file is missing or
// cannot be read.
std::optional<QStringList> readLines(const QDir& folder, const QString& fileName);
std::optional<QByteArray> readBytes(const QDir& folder, const QString& fileName);
QStringList splitLines(const QByteArray& bytes);

// Whole-file rewrite: every line followed by CR LF.
WriteResult writeLines(const QDir& folder, const QString& fileName, const QStringList& lines);
// Replaces the file with exactly these bytes, atomically.
WriteResult writeBytes(const QDir& folder, const QString& fileName, const QByteArray& bytes);
// Adds bytes at the end of the file (creating it), as one atomic step under the lock.
WriteResult appendBytes(const QDir& folder, const QString& fileName, const QByteArray& bytes);
// Deletes the file if it exists; true when it is gone.
bool removeFile(const QDir& folder, const QString& fileName);

// One read-modify-write of a list file, holding the file's lock from the read to the
// write. edit() gets the file's lines (nullopt when the file is missing) and says
// what becomes of the file.
struct LinesUpdate {
    enum class Action { Leave, Rewrite, Remove };
    Action action = Action::Leave;
    QStringList lines; // for Rewrite
};
WriteResult updateLines(const QDir& folder, const QString& fileName,
                        const std::function<LinesUpdate(const std::optional<QStringList>&)>& edit);

} // namespace comptelot::data
