// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/Recordings.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace comptelot::sound {

// One sound file of the program as the teacher sees it in the voice tool: what it
// says and when it is heard. Several recordings of the table may play one phrase.
struct Phrase {
    QString file;   // "faux-aide.wav", as in the recordings table
    QString text;   // the words, or what a chime is for
    QString moment; // "première réponse fausse"
    bool chime = false;
};

// Every sound file the program plays, in the order the voice tool lists them.
const QList<Phrase>& phrases();

// The recording rows that play this file (one row gives the slot's length and its
// channel count: every row of one file has the same).
QList<Recording> recordingsOf(const QString& file);

// Where a phrase is heard, in French: "Niveaux 1, 2 et 5 : deuxième réponse fausse".
QString whereHeard(const Phrase& phrase);

} // namespace comptelot::sound
