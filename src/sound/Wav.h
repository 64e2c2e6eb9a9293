// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <optional>

namespace comptelot::sound {

// The PCM content of a RIFF WAVE file: its format and its interleaved samples.
struct Wav {
    int formatTag = 0; // 1 for PCM
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    QByteArray data; // the "data" chunk, little-endian samples

    int frames() const {
        const int frameBytes = channels * bitsPerSample / 8;
        return frameBytes > 0 ? int(data.size() / frameBytes) : 0;
    }
};

// Reads a RIFF WAVE file from its bytes; nullopt when it is not one (no RIFF/WAVE
// header, no fmt or data chunk, a chunk that runs past the end).
std::optional<Wav> parseWav(const QByteArray& bytes);

} // namespace comptelot::sound
