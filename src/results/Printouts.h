// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/LinePrinter.h"

#include <QDir>
#include <QString>
#include <QStringList>

// The two printouts of results, built as print steps.
namespace comptelot::results {

// The column heading line, 140 characters, printed in a proportional font.
QString headerLine();

// The numeric value of the text as a lenient reader sees it: leading blanks skipped,
// then a number read as far as it goes; 0 when there is no number in front.
double leadingNumber(const QString& text);

// One pupil's results file, every line as stored.
PrintScript pupilPrintout(const QString& pupilName, const QStringList& resultsLines);

// One level for the whole class: the title, the heading, then each listed pupil with
// the lines of the level.
// Files that could not be read are left out and named in *problems.
PrintScript levelPrintout(const QDir& folder, const QString& className, const QString& levelText,
                          QStringList* problems = nullptr);

} // namespace comptelot::results
