// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The password's key derivation lives in a module of its own (DigestModule.cpp,
// comptelot-digest.so, linked with Qt Network), loaded when a password is first
// checked or set: starting the program loads none of the network libraries.

#include <QtGlobal>

namespace comptelot::app {

// PBKDF2-HMAC-SHA256 of the password and salt, `keyLength` bytes written to `key`.
using Pbkdf2Sha256 = bool (*)(const char* password, qsizetype passwordLength, const char* salt,
                              qsizetype saltLength, int iterations, char* key, int keyLength);
constexpr char pbkdf2Sha256Symbol[] = "comptelot_pbkdf2_sha256";

} // namespace comptelot::app
