// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "state/RecordingKey.h"

#include <QList>
#include <QString>
#include <optional>

namespace comptelot::sound {

// One recording of one window: the file that holds its sound (several windows may
// share one file), and the format every player and test can rely on.
struct Recording {
    QString window;   // "frmNiveau2"
    QString name;     // "OLE2"
    RecordingKey key; // the name, typed
    QString file;     // "consigne-niveau2.wav", under :/sounds
    int channels = 1; // 1 mono, 2 stereo
    int centiseconds = 0;
};

constexpr int sampleRate = 22050;
constexpr int bitsPerSample = 16;

// Every recording of the program, one row per (window, name): the levels' from the
// recordings their rows of the level catalogue name, step by step, the short
// screens' beside them.
const QList<Recording>& recordings();

// The recording a window holds under that name, if there is one.
std::optional<Recording> findRecording(const QString& window, const QString& name);
std::optional<Recording> findRecording(const QString& window, const RecordingKey& key);

// How many numbers a level whose number is heard can say (CASES1 to CASESn).
int spokenNumberCount();

// The resource path of a recording file (":/sounds/juste.wav"). The files are one
// resource file installed with the program (sounds.rcc), registered at the first
// call.
QString resourcePath(const QString& file);

} // namespace comptelot::sound
