// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TeacherPassword.h"

#include "modules/KeyDerivation.h"
#include "state/Installed.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSettings>

namespace comptelot::app {

namespace {

// The password of a new installation, as its hash only.
constexpr int kDefaultIterations = 210000;
// These two and kDefaultIterations belong together: changing one alone leaves a new installation
// with no password that matches. The salt is 32 hex digits for 16 bytes, the hash 64 digits for 32
// bytes.
const char* const kDefaultSaltHex = "2a91c0ceb7747afe7fbbb914bd606c69";
const char* const kDefaultHashHex =
    "e552de1523c79913b78d06dac78ccd68444c8f1ef78346dc079428c8bb601382";

// Must stay a multiple of four, because the salt is filled as 32-bit words: 16 / 4 = 4 words.
constexpr int kSaltLength = 16;
constexpr int kHashLength = 32;

// writePasswordFile() and storedPasswordIn() share these names. Renaming one makes files already
// written count as damaged, and their password is then refused.
const QString kGroup = QStringLiteral("MotDePasse");
const QString kAlgorithmKey = QStringLiteral("algorithme");
const QString kAlgorithm = QStringLiteral("PBKDF2-HMAC-SHA256");
const QString kIterationsKey = QStringLiteral("iterations");
const QString kSaltKey = QStringLiteral("sel");
const QString kHashKey = QStringLiteral("empreinte");

QString settingsPath(const QDir& folder) {
    return folder.filePath(kPasswordSettingsFile);
}

} // namespace

// The derivation itself runs in a module looked up by name. An empty result stands for failure,
// whether from a count or length below 1, a missing function or a derivation that failed, so
// callers must check the size.
QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations,
                        int keyLength) {
    if (iterations < 1 || keyLength < 1) {
        return {};
    }
    // Looked up once, at the first call with valid numbers. A failed lookup is kept as well, until
    // the process ends.
    static const auto derive = reinterpret_cast<Pbkdf2Sha256>(
        moduleFunction(QStringLiteral("comptelot-digest"), pbkdf2Sha256Symbol));
    QByteArray key(keyLength, Qt::Uninitialized);
    if (!derive || !derive(password.constData(), password.size(), salt.constData(), salt.size(),
                           iterations, key.data(), keyLength)) {
        return {};
    }
    return key;
}

// Differences are gathered with OR, so one differing byte leaves diff nonzero to the end: 0x41 ^
// 0x43 = 0x02 stays set. Only the length can end it early. Two empty arrays compare equal, so a
// caller must rule out an empty stored hash.
bool equalInConstantTime(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) {
        return false;
    }
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return diff == 0;
}

void wipe(QString& text) {
    if (!text.isEmpty() && !text.isDetached()) {
        // Another copy still holds the characters; this one only lets go of them.
        text.clear();
        return;
    }
    // The volatile pointer keeps the compiler from dropping writes to storage that is about to be
    // released.
    volatile char16_t* p = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < text.size(); ++i) {
        p[i] = u' ';
    }
    text.clear();
}

void wipe(QByteArray& bytes) {
    if (!bytes.isEmpty() && !bytes.isDetached()) {
        bytes.clear();
        return;
    }
    volatile char* p = bytes.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        p[i] = 0;
    }
    bytes.clear();
}

// exists() follows a link and answers for its target, hence the second test.
bool passwordFilePresent(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Presence alone decides. A damaged system file is still chosen, and the folder's own file does
// not take its place.
QString passwordFile(const QDir& folder, const QString& systemFile) {
    if (!systemFile.isEmpty() && passwordFilePresent(systemFile)) {
        return systemFile;
    }
    return settingsPath(folder);
}

// Has three outcomes: no file gives the built-in hash, a file that cannot be used gives iterations
// 0, and a good one gives its own values.
PasswordHash storedPasswordIn(const QString& file) {
    if (!passwordFilePresent(file)) {
        return PasswordHash{kDefaultIterations, QByteArray::fromHex(kDefaultSaltHex),
                            QByteArray::fromHex(kDefaultHashHex)};
    }
    // A file that is there but cannot be used matches no password: falling back to the
    // default would let anyone who spoils or replaces the file reopen the teacher's
    // menus. A symbolic link could point anywhere the pupil likes.
    const QFileInfo info(file);
    if (info.isSymLink() || !info.isFile() || !info.isReadable()) {
        return PasswordHash{};
    }
    QSettings settings(file, QSettings::IniFormat);
    settings.beginGroup(kGroup);
    PasswordHash stored;
    bool ok = false;
    const int iterations = settings.value(kIterationsKey).toInt(&ok);
    // A missing or non-numeric count leaves ok false. Both limits are accepted: 1000 passes and
    // 999 does not.
    if (settings.status() != QSettings::NoError ||
        settings.value(kAlgorithmKey).toString() != kAlgorithm || !ok ||
        iterations < kMinPasswordIterations || iterations > kMaxPasswordIterations) {
        return stored;
    }
    stored.iterations = iterations;
    stored.salt = QByteArray::fromBase64(settings.value(kSaltKey).toString().toLatin1());
    stored.hash = QByteArray::fromBase64(settings.value(kHashKey).toString().toLatin1());
    // The count is already set in stored, so usable() would say true; a fresh PasswordHash is
    // returned instead. The salt may have any length but zero.
    if (stored.salt.isEmpty() || stored.hash.size() != kHashLength) {
        return PasswordHash{};
    }
    return stored;
}

PasswordHash storedPassword(const QDir& folder, const QString& systemFile) {
    return storedPasswordIn(passwordFile(folder, systemFile));
}

// Reads the file at each check, so a changed password counts at once. A failed derivation gives an
// empty hash, which differs in size from the stored 32 bytes and is refused. Only the copies made
// here are wiped; the typed text is the caller's to wipe.
bool checkPasswordIn(const QString& file, const QString& typed) {
    const PasswordHash stored = storedPasswordIn(file);
    if (!stored.usable()) {
        return false;
    }
    QByteArray bytes = typed.toUtf8();
    QByteArray hash = pbkdf2Sha256(bytes, stored.salt, stored.iterations, kHashLength);
    wipe(bytes);
    const bool same = equalInConstantTime(hash, stored.hash);
    wipe(hash);
    return same;
}

bool checkPassword(const QDir& folder, const QString& typed, const QString& systemFile) {
    return checkPasswordIn(passwordFile(folder, systemFile), typed);
}

QString writePasswordFile(const QString& file, const QString& password, int iterations) {
    if (iterations < kMinPasswordIterations || iterations > kMaxPasswordIterations) {
        return QStringLiteral("paramètres de calcul incorrects");
    }
    if (QFileInfo(file).isSymLink()) {
        return QStringLiteral("le fichier %1 est un lien symbolique, il est refusé").arg(file);
    }
    QByteArray salt(kSaltLength, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()),
                                          kSaltLength / int(sizeof(quint32)));
    QByteArray bytes = password.toUtf8();
    const QByteArray hash = pbkdf2Sha256(bytes, salt, iterations, kHashLength);
    wipe(bytes);
    // A failed derivation ends here, before the old file is touched.
    if (hash.size() != kHashLength) {
        return QStringLiteral("paramètres de calcul incorrects");
    }

    // Written whole and renamed into place: an old file, even a malformed one, is
    // replaced or left as it was, and the answer says which.
    const QByteArray text = "[" + kGroup.toLatin1() + "]\n" + kAlgorithmKey.toLatin1() + "=" +
                            kAlgorithm.toLatin1() + "\n" + kIterationsKey.toLatin1() + "=" +
                            QByteArray::number(iterations) + "\n" + kSaltKey.toLatin1() + "=" +
                            salt.toBase64() + "\n" + kHashKey.toLatin1() + "=" + hash.toBase64() +
                            "\n";
    QSaveFile out(file);
    // The tests run in order and stop at the first failure. Without a successful commit(),
    // QSaveFile drops its temporary file and the old one stays.
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit()) {
        return QStringLiteral("le fichier %1 ne peut pas être écrit (%2)")
            .arg(file, out.errorString());
    }
    return QString();
}

// Writes the folder's file even when the system file is present; checkPassword() then goes on
// using the system file.
QString setPassword(const QDir& folder, const QString& password, int iterations) {
    return writePasswordFile(settingsPath(folder), password, iterations);
}

} // namespace comptelot::app
