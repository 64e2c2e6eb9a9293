// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/TextFiles.h"

#include <QDate>
#include <QDir>
#include <QStringList>
#include <optional>

// The program's data files in the working folder: the class list CLASSES.txt, one
// pupil list "ELEVES" + class + ".txt" per class, one results file pupil + ".txt"
// per pupil and the default pupil file DEFAUT.txt. Windows-1252, CR LF.
namespace comptelot::data {

// Lines of CLASSES.txt; empty when it is missing.
QStringList LoadClassList(const QDir& folder);
WriteResult SaveClassList(const QDir& folder, const QStringList& classes);

// Lines of the class's pupil list; empty when it is missing or the class name
// cannot name a file.
QStringList LoadPupilList(const QDir& folder, const QString& className);
WriteResult SavePupilList(const QDir& folder, const QString& className, const QStringList& pupils);

struct DefaultPupil {
    QString className;
    QString pupilName;
};
// The two names of DEFAUT.txt when it exists. A missing line reads as an empty name.
std::optional<DefaultPupil> LoadDefaultPupil(const QDir& folder);

// The results line of one finished series, without its line end: the level digit,
// the score, the date and the range text "Nombres inférieurs à " (levels 1 to 3) or
// "Sommes inférieures à " (levels 4 to 7) followed by the limit.
QString resultLine(int level, int score, const QDate& date, int limit);
// Appends the record (results line, line end, empty line) to the pupil's results file.
WriteResult WriteResultLine(const QDir& folder, const QString& pupilName, int level, int score,
                            const QDate& date, int limit);

} // namespace comptelot::data
