// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/Cp1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace comptelot::data {

namespace {
constexpr const char* kCodec = "windows-1252";
}

// Looks the codec up by name in both directions, since reading needs the decoder and saving the
// encoder.
bool cp1252Available() {
    return QStringDecoder(kCodec).isValid() && QStringEncoder(kCodec).isValid();
}

QString decodeCp1252(const QByteArray& bytes) {
    QStringDecoder decoder(kCodec, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

QByteArray encodeCp1252(const QString& text, bool* ok) {
    QStringEncoder encoder(kCodec, QStringConverter::Flag::Stateless);
    // The type must be spelled out: encode returns a lazy object that converts when it becomes a
    // QByteArray, and hasError below means nothing before that.
    QByteArray out = encoder.encode(text);
    if (ok) {
        *ok = !encoder.hasError();
    }
    return out;
}

// Encodes and drops the bytes: "é" passes, "Ж" does not.
bool storableInCp1252(const QString& text) {
    bool ok = false;
    encodeCp1252(text, &ok);
    return ok;
}

} // namespace comptelot::data
