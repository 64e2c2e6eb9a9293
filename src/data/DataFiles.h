// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/TextFiles.h"

#include <QDate>
#include <QDir>
#include <QStringList>
#include <functional>
#include <optional>

// The program's data files in the working folder: the class list CLASSES.txt, one
// pupil list "ELEVES" + class + ".txt" per class, one results file pupil + ".txt"
// per pupil and the default pupil file DEFAUT.txt. Windows-1252, CR LF.
namespace comptelot::data {

// The order of a list: a dialog's alphabetical order.
using NameOrder = std::function<bool(const QString&, const QString&)>;

// Lines of CLASSES.txt as shown (an over-long line cut); empty when it is missing.
// When the file is there but cannot be read, the list is empty and *error says why.
QStringList LoadClassList(const QDir& folder, QString* error = nullptr);
// Adds the names to CLASSES.txt under its lock. Names are only ever added by the
// dialogs, so the file is read again and every line it holds now stays: a class
// that another PC added meanwhile is kept. Each name that it does not hold yet is
// inserted at its place in `order` (a file out of that order is sorted first). A
// file that already holds every name is not rewritten (and needs no lock), so a
// listed class can be chosen in a folder that cannot be written. A file that
// cannot be read is never written over.
// *listedAs, when given, gets each of `names` as the file holds it after the save:
// the name itself, or the same name another PC listed in another case meanwhile.
WriteResult SaveClassList(const QDir& folder, const QStringList& names, const NameOrder& order,
                          QStringList* listedAs = nullptr);

// Lines of the class's pupil list, as LoadClassList; empty when it is missing or
// the class name cannot name a file.
QStringList LoadPupilList(const QDir& folder, const QString& className, QString* error = nullptr);
// Adds the names to the class's pupil list, as SaveClassList does.
WriteResult SavePupilList(const QDir& folder, const QString& className, const QStringList& names,
                          const NameOrder& order, QStringList* listedAs = nullptr);

struct DefaultPupil {
    QString className;
    QString pupilName;
};
// The two names of DEFAUT.txt when it exists. A missing line reads as an empty name.
// A file that is there but cannot be read gives nullopt and says why in *error.
std::optional<DefaultPupil> LoadDefaultPupil(const QDir& folder, QString* error = nullptr);
// The two names of DEFAUT.txt's bytes.
DefaultPupil parseDefaultPupil(const QByteArray& bytes);
// Why a default pupil cannot be used at start (no class, or a name that cannot name
// a file), as the end of a sentence; empty when it can. A class with no pupil name
// is used: the levels open and the pupil chooses a name before the results can go.
QString defaultPupilProblem(const DefaultPupil& pupil);

// Appends the record of one finished series (data/ResultLine.h: the results line,
// a line end and an empty line) to the pupil's results file.
WriteResult WriteResultLine(const QDir& folder, const QString& pupilName, int level, int score,
                            const QDate& date, int limit);

} // namespace comptelot::data
