// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Plain 8-bit text files in the working folder, which several PCs may share: read
// line by line or whole, rewrite as a whole, append one record. A rewrite never
// leaves a half-written file, an append never a torn record, and a
// read-modify-write holds a lock file so that copies of the program sharing one
// folder never lose each other's records. No file is read or written through a
// symbolic link, and no file too large to be one of the program's is loaded.
namespace comptelot::data {

// The largest data file read: a class list of a few hundred names takes a few
// kilobytes, a results file of ten years of series well under a megabyte.
inline constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;
// The longest line shown or printed; a longer line is cut and ends with "…".
inline constexpr qsizetype kMaxShownLineChars = 1024;
// A lock file older than this is left by a program that stopped: a save holds it
// for a fraction of a second.
inline constexpr int kStaleLockMs = 8000;
// An empty lock file (its writer stopped before writing into it) older than this
// is stale: the writer fills it right after creating it.
inline constexpr int kEmptyLockStaleMs = 2000;
// How long a save waits for a lock held elsewhere before it is told as failed:
// longer than kStaleLockMs, so that a dead lock is cleared within one wait.
inline constexpr int kLockWaitMs = 10000;
// How long a save waits at most while the lock keeps changing hands (a whole class
// saving one list at once on a slow share is served within it).
inline constexpr int kLockWaitLimitMs = 60000;
// A temporary file of a save older than this was left by a save that was killed.
inline constexpr qint64 kAbandonedTemporarySecs = 3600;

struct WriteResult {
    bool ok = true;
    QString error; // what went wrong, in French, for the message that tells the user
    explicit operator bool() const { return ok; }
};

bool fileExists(const QDir& folder, const QString& fileName);

// A whole file as read. Missing is the normal state of a file not created yet;
// Failed is a file that is there but cannot be read (an input/output error, no
// access, a symbolic link, not a plain file, too large).
enum class ReadStatus { Ok, Missing, Failed };
struct FileRead {
    ReadStatus status = ReadStatus::Missing;
    QByteArray bytes;
    QString error; // for Failed, in French
};
// A file larger than maxBytes is refused by its size before any byte is read.
FileRead readFile(const QDir& folder, const QString& fileName, qint64 maxBytes = kMaxFileBytes);

struct LinesRead {
    ReadStatus status = ReadStatus::Missing;
    QStringList lines;
    QString error;
};
// maxLineChars > 0 cuts longer lines for showing them.
LinesRead readFileLines(const QDir& folder, const QString& fileName, qsizetype maxLineChars = 0);

// Lines of a file: CR LF, LF or CR end a line; a final line end gives no extra
// item; an empty line gives an empty item. nullopt when the file is missing or
// cannot be read.
std::optional<QStringList> readLines(const QDir& folder, const QString& fileName);
std::optional<QByteArray> readBytes(const QDir& folder, const QString& fileName);
// maxLineChars > 0 cuts a longer line to that many characters followed by "…".
QStringList splitLines(const QByteArray& bytes, qsizetype maxLineChars = 0);

// Whole-file rewrite: every line followed by CR LF.
WriteResult writeLines(const QDir& folder, const QString& fileName, const QStringList& lines);
// Replaces the file with exactly these bytes, atomically.
WriteResult writeBytes(const QDir& folder, const QString& fileName, const QByteArray& bytes);
// Adds bytes at the end of the file (creating it), as one atomic step under the lock.
WriteResult appendBytes(const QDir& folder, const QString& fileName, const QByteArray& bytes);
// Deletes the file, if it exists, under its lock (the one appendBytes takes), so an
// append either lands before the deletion or goes into a new file.
WriteResult deleteFile(const QDir& folder, const QString& fileName);
// Deletes the file if it exists, without the lock; true when it is gone.
bool removeFile(const QDir& folder, const QString& fileName);

// One read-modify-write of a list file, holding the file's lock from the read to the
// write. edit() gets the file's lines (nullopt when the file is missing) and says
// what becomes of the file. A file that exists but cannot be read is never edited.
struct LinesUpdate {
    enum class Action { Leave, Rewrite, Remove };
    Action action = Action::Leave;
    QStringList lines; // for Rewrite
};
WriteResult updateLines(const QDir& folder, const QString& fileName,
                        const std::function<LinesUpdate(const std::optional<QStringList>&)>& edit);

// How many times a change made by this process found, just before its commit, that
// its lock had been taken from it (it then started again under a new lock): a
// figure for the measuring tools.
int locksLostBeforeCommit();

} // namespace comptelot::data
