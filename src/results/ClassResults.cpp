// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/ClassResults.h"

#include "data/Names.h"
#include "data/ResultLine.h"
#include "data/TextFiles.h"

namespace comptelot::results {

// Reads a class's results from text files and turns them into rows to show. The class name leads
// to a list file of pupils, each pupil name leads to a results file, and the level text filters
// its lines. Both kinds of file pass through one reader, so a missing file and an unreadable one
// both give nullopt, and only the unreadable one is added to the caller's problems. Nothing is
// remembered between calls: each one reads the files again.
bool matchesLevel(const QString& line, const QString& levelText) {
    return data::levelField(line) == levelText;
}

namespace {

std::optional<QStringList> shownLines(const QDir& folder, const std::optional<QString>& file,
                                      ReadProblems* problems) {
    if (!file) {
        return std::nullopt;
    }
    data::LinesRead read = data::readFileLines(folder, *file, data::kMaxShownLineChars);
    if (read.status == data::ReadStatus::Failed) {
        addReadProblem(problems, *file, read.error);
    }
    if (read.status != data::ReadStatus::Ok) {
        return std::nullopt;
    }
    return std::move(read.lines);
}

} // namespace

std::optional<QStringList> classPupils(const QDir& folder, const QString& className,
                                       ReadProblems* problems) {
    return shownLines(folder, data::pupilListFileName(className), problems);
}

std::optional<QStringList> pupilResultsLines(const QDir& folder, const QString& pupilName,
                                             ReadProblems* problems) {
    return shownLines(folder, data::resultsFileName(pupilName), problems);
}

QStringList pupilLevelLines(const QDir& folder, const QString& pupilName, const QString& levelText,
                            ReadProblems* problems) {
    QStringList kept;
    const auto lines = pupilResultsLines(folder, pupilName, problems);
    if (!lines) {
        return kept;
    }
    for (const QString& line : *lines) {
        if (matchesLevel(line, levelText)) {
            kept << line;
        }
    }
    return kept;
}

QStringList classResultRows(const QDir& folder, const QString& className, const QString& levelText,
                            ReadProblems* problems, QStringList* spoken) {
    QStringList rows;
    const auto pupils = classPupils(folder, className, problems);
    if (!pupils) {
        return rows;
    }
    QStringList names;
    for (const QString& pupil : *pupils) {
        const QStringList lines = pupilLevelLines(folder, pupil, levelText, problems);
        // Rows and names must grow in step, since a spoken text is matched to its row by position.
        // A pupil with two lines for the level adds four of each: name, two lines, closing empty
        // row.
        rows << pupil << lines << QString();
        names << QString();
        for (const QString& line : lines) {
            names << (line.isEmpty() ? QStringLiteral("%1 : ligne vide").arg(pupil) : QString());
        }
        const QString level = levelText.trimmed();
        // The three values go through one arg() call, so a "%1" inside a pupil's name is not
        // replaced in its turn.
        names << QStringLiteral("%1%2 : %3")
                     .arg(pupil, level.isEmpty() ? QString() : QStringLiteral(", niveau ") + level,
                          lines.isEmpty() ? QStringLiteral("pas encore joué")
                                          : QStringLiteral("fin des résultats"));
    }
    // Appended, so texts already in the caller's list stay. Without a class list the early return
    // leaves it untouched.
    if (spoken) {
        *spoken << names;
    }
    return rows;
}

void addReadProblem(ReadProblems* problems, const QString& fileName, const QString& error) {
    if (problems) {
        *problems << QStringLiteral("%1 : %2").arg(fileName, error);
    }
}

QString readProblemsText(const ReadProblems& problems) {
    return QStringLiteral("Des fichiers de résultats n'ont pas pu être lus (%1).")
        .arg(problems.join(QStringLiteral(" ; ")));
}

} // namespace comptelot::results
