// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

namespace comptelot::levels {

// What differs between the level windows' common controls: their fixed texts and
// the places (in twips) that are not the same on every level. One row per level.
struct LevelLayout {
    QString caption;              // the window's title
    QString heading;              // Label1, sized to its text
    QString instruction;          // lblConsDép
    QString rangePrefix;          // lblNbInf: "Nombres inférieurs à" or "Sommes inférieures à"
    QStringList rangeLabels;      // captions of NbTot(k)
    QString secondWrongMessage;   // Label4
    QString secondWrongRecording; // OLE7, or OLE6 on level 5
    bool sums = false;            // an exercise adds two numbers (levels 4 to 7)

    QPoint headingAt;       // Label1
    int pupilNameLeft = 0;  // lblNomElève
    int classNameLeft = 0;  // lblClasse
    QPoint rangeTextAt;     // lblNbInf
    QList<int> rangeLefts;  // NbTot(k)
    int secondWrongTop = 0; // Label4
    int progressTop = 0;    // ProgressBar1
};

// The row of a level 1 to 7 (a number out of range is taken as the nearest level).
const LevelLayout& levelLayout(int level);

} // namespace comptelot::levels
