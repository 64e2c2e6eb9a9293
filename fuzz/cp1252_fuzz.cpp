// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows-1252 codec: every byte string decodes and encodes back to itself;
// a text the encoder takes decodes back to itself; one it refuses is not storable.
#include "FuzzSupport.h"
#include "data/Cp1252.h"

#include <cstring>

using namespace comptelot::data;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray raw = fuzzing::bytes(data, size);
    bool ok = false;
    const QString decoded = decodeCp1252(raw);
    fuzzing::check(decoded.size() == raw.size());
    fuzzing::check(encodeCp1252(decoded, &ok) == raw && ok);

    QString text(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(text.data(), data, size / 2 * 2);
    const QByteArray encoded = encodeCp1252(text, &ok);
    fuzzing::check(ok == storableInCp1252(text));
    if (ok) {
        fuzzing::check(decodeCp1252(encoded) == text);
    }
    return 0;
}
