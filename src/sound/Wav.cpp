// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/Wav.h"

#include <QtEndian>

namespace comptelot::sound {

namespace {

// The bytes are read as little-endian whatever the machine's own order, and p need not be aligned.
// The caller makes sure that four bytes are there.
quint32 u32(const char* p) {
    return qFromLittleEndian<quint32>(p);
}

quint16 u16(const char* p) {
    return qFromLittleEndian<quint16>(p);
}

} // namespace

std::optional<Wav> parseWav(const QByteArray& bytes) {
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
        return std::nullopt;
    }
    Wav wav;
    bool haveFormat = false;
    bool haveData = false;
    qsizetype pos = 12;
    // Chunks may come in either order and unknown ones are stepped over. Fewer than 8 bytes left
    // cannot hold a chunk header, so they end the walk.
    while (pos + 8 <= bytes.size()) {
        const char* header = bytes.constData() + pos;
        // Held in 64 bits so that a size field above 0x7FFFFFFF stays positive in the comparison
        // below.
        const qint64 size = u32(header + 4);
        const qsizetype body = pos + 8;
        if (size > bytes.size() - body) {
            return std::nullopt;
        }
        const QByteArray id = bytes.mid(pos, 4);
        if (id == "fmt ") {
            if (size < 16) {
                return std::nullopt;
            }
            const char* f = bytes.constData() + body;
            wav.formatTag = u16(f);
            wav.channels = u16(f + 2);
            wav.sampleRate = int(u32(f + 4));
            wav.bitsPerSample = u16(f + 14);
            // WAVE_FORMAT_EXTENSIBLE names its format in the first two bytes of its
            // sub-format.
            if (wav.formatTag == 0xFFFE && size >= 26) {
                wav.formatTag = u16(f + 24);
            }
            haveFormat = true;
        } else if (id == "data") {
            wav.data = bytes.mid(body, size);
            haveData = true;
        }
        // A 5-byte chunk whose body starts at 20 puts the next header at 26. When the last padding
        // byte is absent, pos passes the end and the loop stops.
        pos = body + size + (size & 1); // chunks are padded to an even size
    }
    if (!haveFormat || !haveData) {
        return std::nullopt;
    }
    return wav;
}

} // namespace comptelot::sound
