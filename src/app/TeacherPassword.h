// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

// The teacher's password is a setting, never a literal: a password file holds a
// random salt, an iteration count and a PBKDF2-HMAC-SHA256 hash of it.
//
// Which file: the computer's own, /etc/comptelot1/motdepasse.ini, when it is there
// (written by root with "comptelot-motdepasse --systeme"; pupils cannot remove it);
// else "Comptelot1-MotDePasse.ini" in the working folder; else none, and the password
// is the one the program has always had, kept here only as its salted hash.
//
// A password file that is there but cannot be trusted (a symbolic link, unreadable,
// malformed, an iteration count outside a sane range) is damaged: it matches no
// password, never the starting one.
namespace comptelot::app {

// PBKDF2 (RFC 8018) with HMAC-SHA256 as its pseudo-random function.
QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations,
                        int keyLength);

// Compares two byte strings in a time that does not depend on where they differ.
bool equalInConstantTime(const QByteArray& a, const QByteArray& b);

// Overwrites the characters before the storage is released.
void wipe(QString& text);
void wipe(QByteArray& bytes);

inline const QString kPasswordSettingsFile = QStringLiteral("Comptelot1-MotDePasse.ini");
inline const QString kSystemPasswordFile = QStringLiteral("/etc/comptelot1/motdepasse.ini");
constexpr int kPasswordIterations = 210000;
// The iteration counts a password file may hold. Fewer would make the hash cheap to
// guess; more would make one check take seconds (a file saying 50,000,000 takes over
// a minute), so a file outside this range is damaged.
constexpr int kMinPasswordIterations = 1000;
constexpr int kMaxPasswordIterations = 2'000'000;

struct PasswordHash {
    int iterations = 0; // 0: a damaged file, which no password matches
    QByteArray salt;
    QByteArray hash;
    bool usable() const { return iterations > 0; }
};

// True when something is at the path, a dangling symbolic link included.
bool passwordFilePresent(const QString& path);

// The file that holds the password for this working folder: the system file when it
// is present, else the folder's own (which may not exist).
QString passwordFile(const QDir& folder, const QString& systemFile = kSystemPasswordFile);

// The hash in that file; the built-in starting password when it does not exist.
PasswordHash storedPasswordIn(const QString& file);
PasswordHash storedPassword(const QDir& folder, const QString& systemFile = kSystemPasswordFile);

// True when the typed text is the teacher's password.
bool checkPasswordIn(const QString& file, const QString& typed);
bool checkPassword(const QDir& folder, const QString& typed,
                   const QString& systemFile = kSystemPasswordFile);

// Replaces the file, atomically, with a fresh salt and the hash of the new password.
// Returns an empty text, or why the file could not be written (it is then unchanged).
// A symbolic link is refused, never written through.
QString writePasswordFile(const QString& file, const QString& password,
                          int iterations = kPasswordIterations);
// The same for the working folder's own file.
QString setPassword(const QDir& folder, const QString& password,
                    int iterations = kPasswordIterations);

} // namespace comptelot::app
