// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/Recordings.h"
#include "sound/Wav.h"

#include <QByteArray>
#include <QDir>
#include <QString>

// The class's own voice: a folder of WAV files named as the program's recordings,
// each played in place of the built-in one when it is there and valid. The folder is
// "Voix" in the working folder, unless the launcher names another one (the setting
// "voix" of comptelot1.conf) in the environment variable below. The files are
// written by the voice tool exactly as the built-in ones are made; a file that is not
// is never played (the built-in recording is), and the voice tool says why.
namespace comptelot::sound {

inline const QString kVoiceFolderName = QStringLiteral("Voix");
inline constexpr char kVoiceFolderVariable[] = "COMPTELOT1_VOIX";

// The voice folder for a working folder: the launcher's choice (an absolute path in
// COMPTELOT1_VOIX), else "Voix" in the working folder.
QDir voiceFolder(const QDir& workingFolder);

// The exact length of a recording's file in sample frames.
qint64 slotFrames(const Recording& recording);
// The room a voice file's format leaves for speech: the slot without its lead-in and
// the silence after it.
qint64 speechFrames(const Recording& recording);
// The largest voice file read for a recording: its samples and the header, with room
// for a few chunks of tags that other programs add.
qint64 maxVoiceFileBytes(const Recording& recording);

// Lead-in before the sound and silence after it, as the built-in recordings have.
inline constexpr int kLeadInFrames = 44; // 2 ms
inline constexpr int kTailFrames = 7056; // 0.32 s
inline constexpr double kTargetLoudnessDb = -19.0;

// A voice file for one recording, as read from the folder.
struct VoiceFile {
    enum class State { Absent, Valid, Refused };
    State state = State::Absent;
    QString why; // for Refused: in French, why it is not played
    Wav wav;     // for Valid
};

// Why these bytes are not a voice file for the recording (an empty text when they
// are one): RIFF WAVE, PCM, 22,050 Hz, 16 bits, the recording's channel count and
// its exact length in frames.
QString voiceFileProblem(const QByteArray& bytes, const Recording& recording, Wav* wav = nullptr);

// Reads the recording's file from the voice folder: never through a symbolic link,
// never a file larger than maxVoiceFileBytes(), never anything but a plain file.
VoiceFile readVoiceFile(const QDir& voiceFolder, const Recording& recording);

// The sound a recording plays: the voice folder's file when it is valid, else the
// built-in one (an empty voice folder path: always the built-in one).
Wav soundFor(const QString& voiceFolderPath, const Recording& recording);

} // namespace comptelot::sound
