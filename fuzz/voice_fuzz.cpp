// SPDX-License-Identifier: GPL-3.0-or-later
// The class's voice files, which come from a shared folder or an import: any bytes,
// read as the voice file of a mono and of a stereo phrase and taken in as an import,
// never crash; a file accepted as a voice file holds exactly its phrase's frames; a
// take that is kept is itself a valid voice file of its phrase.
#include "FuzzSupport.h"
#include "sound/Phrases.h"
#include "sound/Voice.h"
#include "sound/VoiceTake.h"

using namespace comptelot::sound;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Recording mono = recordingsOf(QStringLiteral("cases01.wav")).first();
    static const Recording stereo = recordingsOf(QStringLiteral("juste.wav")).first();
    const QByteArray raw = fuzzing::bytes(data, size);
    for (const Recording& r : {mono, stereo}) {
        Wav wav;
        if (voiceFileProblem(raw, r, &wav).isEmpty()) {
            fuzzing::check(wav.data.size() == slotFrames(r) * r.channels * 2);
        }
        const Take take = makeTake(raw, r);
        if (take.why.isEmpty()) {
            fuzzing::check(voiceFileProblem(take.file, r).isEmpty());
        }
    }
    return 0;
}
