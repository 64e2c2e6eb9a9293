// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPoint>

namespace comptelot::levels {

// The places (in twips) of the level windows' common controls that are not the
// same on every level; one row per level. The texts of a level are in the level
// catalogue (state/LevelCatalogue.h).
struct LevelLayout {
    QPoint headingAt;       // Label1, sized to its text
    int pupilNameLeft = 0;  // lblNomElève
    int classNameLeft = 0;  // lblClasse
    QPoint rangeTextAt;     // lblNbInf
    QList<int> rangeLefts;  // NbTot(k), one per range of the level
    int secondWrongTop = 0; // Label4
    int progressTop = 0;    // ProgressBar1
};

// The row of a level (a number out of range is taken as the nearest level).
const LevelLayout& levelLayout(int level);

} // namespace comptelot::levels
