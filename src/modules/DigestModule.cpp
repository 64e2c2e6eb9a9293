// SPDX-License-Identifier: GPL-3.0-or-later
// The key derivation module: PBKDF2-HMAC-SHA256 through Qt Network's
// QPasswordDigestor. Loaded by the program when a password is first checked or set,
// so that starting the program maps none of the network libraries.
#include "modules/KeyDerivation.h"

#include <QPasswordDigestor>

#include <algorithm>

extern "C" Q_DECL_EXPORT bool comptelot_pbkdf2_sha256(const char* password,
                                                      qsizetype passwordLength, const char* salt,
                                                      qsizetype saltLength, int iterations,
                                                      char* key, int keyLength) {
    QByteArray derived = QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, QByteArray::fromRawData(password, passwordLength),
        QByteArray::fromRawData(salt, saltLength), iterations, quint64(keyLength));
    if (derived.size() != keyLength) {
        return false;
    }
    std::copy(derived.cbegin(), derived.cend(), key);
    derived.fill('\0'); // the caller wipes its own copy
    return true;
}
