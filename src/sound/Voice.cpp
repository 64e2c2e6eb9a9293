// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/Voice.h"

#include "data/TextFiles.h"

#include <QFile>

namespace comptelot::sound {

// Chooses and checks the sound file that stands in for a built-in recording. soundFor() asks
// readVoiceFile() for the folder's copy, which reads it under a size cap and passes the bytes to
// voiceFileProblem(), and turns to the program's resources unless the result is Valid. The
// expected length comes from the recordings table through slotFrames(), which the size cap and the
// room for speech share, so a changed duration there moves all three. Nothing is cached here: each
// call reads again.
QDir voiceFolder(const QDir& workingFolder) {
    const QString chosen = qEnvironmentVariable(kVoiceFolderVariable);
    if (!chosen.isEmpty() && QDir::isAbsolutePath(chosen)) {
        return QDir(chosen);
    }
    return QDir(workingFolder.filePath(kVoiceFolderName));
}

qint64 slotFrames(const Recording& recording) {
    // Adding 50 before the division rounds to the nearest frame: 231 centiseconds make 50935.5
    // frames, kept as 50936.
    return (qint64(recording.centiseconds) * sampleRate + 50) / 100;
}

qint64 speechFrames(const Recording& recording) {
    // For the same 231 centiseconds, 50936 - 44 - 7056 leaves 43836 frames, just under 2 s.
    return slotFrames(recording) - kLeadInFrames - kTailFrames;
}

qint64 maxVoiceFileBytes(const Recording& recording) {
    return 44 + slotFrames(recording) * recording.channels * (bitsPerSample / 8) + 64 * 1024;
}

QString voiceFileProblem(const QByteArray& bytes, const Recording& recording, Wav* out) {
    const std::optional<Wav> wav = parseWav(bytes);
    if (!wav) {
        return QStringLiteral("ce n'est pas un fichier WAV complet");
    }
    if (wav->formatTag != 1 || wav->sampleRate != sampleRate ||
        wav->bitsPerSample != bitsPerSample || wav->channels != recording.channels) {
        return QStringLiteral("il n'est pas au format des sons de Comptelot 1 (PCM, 22 050 Hz, "
                              "16 bits, %1) : importez-le avec l'outil de voix")
            .arg(recording.channels == 1 ? QStringLiteral("mono") : QStringLiteral("stéréo"));
    }
    const qint64 frameBytes = qint64(recording.channels) * (bitsPerSample / 8);
    // The length must match to the byte, so a file one frame short is refused too. The format test
    // above has to come first, since frameBytes is built from the recording's channel count, not
    // the file's.
    if (wav->data.size() != slotFrames(recording) * frameBytes) {
        return QStringLiteral("il dure %1 s au lieu de %2 s")
            .arg(QLocale(QLocale::French)
                     .toString(double(wav->data.size() / frameBytes) / sampleRate, 'f', 2),
                 QLocale(QLocale::French).toString(recording.centiseconds / 100.0, 'f', 2));
    }
    // The caller's Wav is written only on success; after a refusal it keeps what it held.
    if (out) {
        *out = *wav;
    }
    return QString();
}

VoiceFile readVoiceFile(const QDir& voiceFolder, const Recording& recording) {
    VoiceFile voice;
    const data::FileRead read =
        data::readFile(voiceFolder, recording.file, maxVoiceFileBytes(recording));
    if (read.status == data::ReadStatus::Missing) {
        return voice;
    }
    // Refused is set before the outcome is known, so every exit below keeps it unless the check
    // finds no problem.
    voice.state = VoiceFile::State::Refused;
    if (read.status == data::ReadStatus::Failed) {
        voice.why = read.error;
        return voice;
    }
    voice.why = voiceFileProblem(read.bytes, recording, &voice.wav);
    if (voice.why.isEmpty()) {
        voice.state = VoiceFile::State::Valid;
    }
    return voice;
}

Wav soundFor(const QString& voiceFolderPath, const Recording& recording) {
    if (!voiceFolderPath.isEmpty()) {
        VoiceFile voice = readVoiceFile(QDir(voiceFolderPath), recording);
        if (voice.state == VoiceFile::State::Valid) {
            return std::move(voice.wav);
        }
    }
    QFile in(resourcePath(recording.file));
    if (in.open(QIODevice::ReadOnly)) {
        if (std::optional<Wav> wav = parseWav(in.readAll())) {
            return std::move(*wav);
        }
    }
    // An empty Wav tells the caller that neither source gave a sound; SinkOutput::load() compares
    // the sample rate before it uses the result.
    return Wav();
}

} // namespace comptelot::sound
