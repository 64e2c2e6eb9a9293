// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/Deletion.h"

#include "data/Names.h"
#include "data/TextFiles.h"

namespace comptelot::results {

namespace {

enum class Removal { Missing, Kept, Emptied, Failed };

// Drops every line equal to the name and rewrites the file whole; deletes it when no
// line is left. A missing file stays missing.
Removal removeName(const QDir& folder, const QString& fileName, const QString& name,
                   QString* error) {
    Removal outcome = Removal::Missing;
    const data::WriteResult written =
        data::updateLines(folder, fileName, [&](const std::optional<QStringList>& lines) {
            data::LinesUpdate update;
            if (!lines) {
                outcome = Removal::Missing;
                return update;
            }
            for (const QString& line : *lines) {
                if (line != name) {
                    update.lines << line;
                }
            }
            outcome = update.lines.isEmpty() ? Removal::Emptied : Removal::Kept;
            update.action = update.lines.isEmpty() ? data::LinesUpdate::Action::Remove
                                                   : data::LinesUpdate::Action::Rewrite;
            return update;
        });
    if (!written) {
        *error = QStringLiteral("%1 : %2").arg(fileName, written.error);
        return Removal::Failed;
    }
    return outcome;
}

bool removeResultsFile(const QDir& folder, const QString& pupilName, QString* error) {
    const auto file = data::resultsFileName(pupilName);
    if (!file) {
        return true; // such a name never named a results file
    }
    if (!data::removeFile(folder, *file)) {
        *error = QStringLiteral("%1 : le fichier ne peut pas être effacé").arg(*file);
        return false;
    }
    return true;
}

} // namespace

PupilDeletion deletePupilFiles(const QDir& folder, const QString& className,
                               const QString& pupilName) {
    PupilDeletion result;
    if (!removeResultsFile(folder, pupilName, &result.error)) {
        return result;
    }
    const auto listFile = data::pupilListFileName(className);
    if (!listFile) {
        return result;
    }
    if (removeName(folder, *listFile, pupilName, &result.error) != Removal::Emptied) {
        return result;
    }
    result.classEmptied = true;
    removeName(folder, data::kClassListFile, className, &result.error);
    return result;
}

ClassDeletion deleteClassFiles(const QDir& folder, const QString& className) {
    ClassDeletion result;
    const auto listFile = data::pupilListFileName(className);
    if (!listFile || !data::fileExists(folder, *listFile)) {
        return result;
    }
    result.listFound = true;
    const auto pupils = data::readLines(folder, *listFile);
    if (!pupils) {
        result.error = QStringLiteral("%1 : le fichier ne peut pas être lu").arg(*listFile);
        return result;
    }
    for (const QString& pupil : *pupils) {
        if (!removeResultsFile(folder, pupil, &result.error)) {
            return result;
        }
    }
    if (!data::removeFile(folder, *listFile)) {
        result.error = QStringLiteral("%1 : le fichier ne peut pas être effacé").arg(*listFile);
        return result;
    }
    removeName(folder, data::kClassListFile, className, &result.error);
    return result;
}

} // namespace comptelot::results
