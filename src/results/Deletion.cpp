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

// Under the results file's lock, the one a level's append takes: an append in
// flight lands before the deletion (and goes with the file) or after it (into a new
// file), and never writes the deleted records back.
bool removeResultsFile(const QDir& folder, const QString& pupilName, QString* error) {
    const auto file = data::resultsFileName(pupilName);
    if (!file) {
        return true; // such a name never named a results file
    }
    const data::WriteResult removed = data::deleteFile(folder, *file);
    if (!removed) {
        *error = QStringLiteral("%1 : %2").arg(*file, removed.error);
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
    // The list stays locked from its reading to its removal, so a pupil that
    // another PC adds meanwhile is either deleted with the class or added after.
    bool removed = false;
    const data::WriteResult written =
        data::updateLines(folder, *listFile, [&](const std::optional<QStringList>& pupils) {
            data::LinesUpdate update;
            if (!pupils) {
                return update;
            }
            for (const QString& pupil : *pupils) {
                if (!removeResultsFile(folder, pupil, &result.error)) {
                    return update;
                }
            }
            removed = true;
            update.action = data::LinesUpdate::Action::Remove;
            return update;
        });
    if (!written) {
        result.error = QStringLiteral("%1 : %2").arg(*listFile, written.error);
        return result;
    }
    if (removed) {
        removeName(folder, data::kClassListFile, className, &result.error);
    }
    return result;
}

} // namespace comptelot::results
