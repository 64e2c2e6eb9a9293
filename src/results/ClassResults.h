// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QString>
#include <QStringList>
#include <optional>

// Reading a class's results for one level, as the results list and the printout do.
namespace comptelot::results {

// A results line is kept when its 4th character (the empty text for a shorter
// line) equals the whole typed level text: "4" selects level 4, "04" or " 4" nothing.
bool matchesLevel(const QString& line, const QString& levelText);

// Files that are there but could not be read, each as "file : reason", for the one
// message that tells them. Lines longer than data::kMaxShownLineChars come cut.
using ReadProblems = QStringList;

// The pupils of the class's list file, in file order; nullopt when the class has
// no list file (or its name cannot name one, or the file cannot be read).
std::optional<QStringList> classPupils(const QDir& folder, const QString& className,
                                       ReadProblems* problems = nullptr);

// The lines of a pupil's results file; nullopt when the pupil has none (or the name
// cannot name one, or the file cannot be read).
std::optional<QStringList> pupilResultsLines(const QDir& folder, const QString& pupilName,
                                             ReadProblems* problems = nullptr);

// The lines of a pupil's results file that match the level; empty when the pupil
// has no results file.
QStringList pupilLevelLines(const QDir& folder, const QString& pupilName, const QString& levelText,
                            ReadProblems* problems = nullptr);

// The rows one press of Afficher adds: for each listed pupil its name, its results
// lines for the level, then an empty row. With `spoken`, it also gets what assistive
// technology reads for each row, where it differs from what the row shows: an empty
// row is named by the pupil and the level ("Léa, niveau 3 : pas encore joué" when
// the pupil has no line for it, else "Léa, niveau 3 : fin des résultats"; an empty
// line of the file "Léa : ligne vide"); other rows get an empty text.
QStringList classResultRows(const QDir& folder, const QString& className, const QString& levelText,
                            ReadProblems* problems = nullptr, QStringList* spoken = nullptr);

// Adds "file : reason" to the problems (when they are kept).
void addReadProblem(ReadProblems* problems, const QString& fileName, const QString& error);

// The "Erreur" text for files that could not be read.
QString readProblemsText(const ReadProblems& problems);

} // namespace comptelot::results
