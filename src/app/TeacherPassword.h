#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

// The teacher's password is a setting, never a literal: the file
// "Comptelot1-MotDePasse.ini" in the working folder holds a random salt and a
// PBKDF2-HMAC-SHA256 hash of it. Without that file the password is the one the
// program has always had, kept here only as its salted hash. The teacher changes it
// with the program "comptelot-motdepasse", run in the working folder.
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
constexpr int kPasswordIterations = 210000;

struct PasswordHash {
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

// The hash the program checks against: the setting's, or the built-in default.
PasswordHash storedPassword(const QDir& folder);

// True when the typed text is the teacher's password.
bool checkPassword(const QDir& folder, const QString& typed);

// Replaces the setting with a fresh salt and the hash of the new password. Returns an
// empty text, or why the setting could not be written.
QString setPassword(const QDir& folder, const QString& password,
                    int iterations = kPasswordIterations);

} // namespace comptelot::app
