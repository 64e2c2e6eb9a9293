// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/DataFiles.h"

#include "data/Names.h"
#include "data/ResultLine.h"

#include <QSet>
#include <algorithm>

namespace comptelot::data {

namespace {
WriteResult refusedName() {
    return WriteResult{false, QStringLiteral("ce nom ne peut pas servir de nom de fichier")};
}

QStringList loadList(const QDir& folder, const QString& fileName, QString* error) {
    LinesRead read = readFileLines(folder, fileName, kMaxShownLineChars);
    if (read.status == ReadStatus::Failed && error) {
        *error = read.error;
    }
    return std::move(read.lines);
}

// The names of `names` that the lines do not hold yet, each once. A name the lines
// hold with another case (another PC added "LÉA" while this one added "Léa") is
// held: a case-blind server keeps one file for both.
QStringList missingNames(const QStringList& lines, const QStringList& names) {
    QSet<QString> held(lines.begin(), lines.end());
    QSet<QString> heldKeys;
    for (const QString& line : lines) {
        heldKeys.insert(nameKey(line));
    }
    QStringList missing;
    for (const QString& name : names) {
        if (held.contains(name)) {
            continue;
        }
        const QString key = nameKey(name);
        if (!heldKeys.contains(key)) {
            heldKeys.insert(key);
            missing << name;
        }
    }
    return missing;
}

// Each name as the lines hold it: itself, or the line that is the same name.
QStringList asListed(const QStringList& lines, const QStringList& names) {
    QStringList listed;
    for (const QString& name : names) {
        listed << (lines.contains(name) ? name : listedSameName(lines, name).value_or(name));
    }
    return listed;
}

WriteResult addToList(const QDir& folder, const QString& fileName, const QStringList& names,
                      const NameOrder& order, QStringList* listedAs) {
    // Most choices add nothing: a file that holds every name is left alone, and
    // no lock is taken, so a folder that cannot be written still lets a pupil
    // choose a listed name.
    const LinesRead now = readFileLines(folder, fileName);
    if (now.status == ReadStatus::Failed) {
        return WriteResult{false, now.error};
    }
    if (missingNames(now.lines, names).isEmpty()) {
        if (listedAs) {
            *listedAs = asListed(now.lines, names);
        }
        return WriteResult{};
    }
    QStringList saved;
    const WriteResult written =
        updateLines(folder, fileName, [&](const std::optional<QStringList>& lines) {
            LinesUpdate update;
            update.lines = lines.value_or(QStringList());
            const QStringList missing = missingNames(update.lines, names);
            if (missing.isEmpty()) {
                saved = update.lines;
                return update;
            }
            // The list keeps the dialog's order: a file put out of order elsewhere is
            // sorted once, then each new name goes to its place.
            if (!std::is_sorted(update.lines.begin(), update.lines.end(), order)) {
                std::stable_sort(update.lines.begin(), update.lines.end(), order);
            }
            for (const QString& name : missing) {
                const auto at =
                    std::upper_bound(update.lines.begin(), update.lines.end(), name, order);
                update.lines.insert(at, name);
            }
            update.action = LinesUpdate::Action::Rewrite;
            saved = update.lines;
            return update;
        });
    if (written && listedAs) {
        *listedAs = asListed(saved, names);
    }
    return written;
}

} // namespace

QStringList LoadClassList(const QDir& folder, QString* error) {
    return loadList(folder, kClassListFile, error);
}

WriteResult SaveClassList(const QDir& folder, const QStringList& names, const NameOrder& order,
                          QStringList* listedAs) {
    return addToList(folder, kClassListFile, names, order, listedAs);
}

QStringList LoadPupilList(const QDir& folder, const QString& className, QString* error) {
    const auto file = pupilListFileName(className);
    if (!file) {
        return {};
    }
    return loadList(folder, *file, error);
}

WriteResult SavePupilList(const QDir& folder, const QString& className, const QStringList& names,
                          const NameOrder& order, QStringList* listedAs) {
    const auto file = pupilListFileName(className);
    if (!file) {
        return refusedName();
    }
    return addToList(folder, *file, names, order, listedAs);
}

std::optional<DefaultPupil> LoadDefaultPupil(const QDir& folder, QString* error) {
    const FileRead read = readFile(folder, kDefaultPupilFile);
    if (read.status != ReadStatus::Ok) {
        if (read.status == ReadStatus::Failed && error) {
            *error = read.error;
        }
        return std::nullopt;
    }
    return parseDefaultPupil(read.bytes);
}

DefaultPupil parseDefaultPupil(const QByteArray& bytes) {
    const QStringList lines = splitLines(bytes, kMaxShownLineChars);
    DefaultPupil pupil;
    pupil.className = lines.value(0);
    pupil.pupilName = lines.value(1);
    return pupil;
}

QString defaultPupilProblem(const DefaultPupil& pupil) {
    if (pupil.className.isEmpty()) {
        return QStringLiteral("le fichier %1 ne donne aucune classe").arg(kDefaultPupilFile);
    }
    if (checkName(NameKind::Class, pupil.className) != NameProblem::None) {
        return QStringLiteral("le nom de classe « %1 » ne peut pas servir de nom de fichier")
            .arg(pupil.className);
    }
    if (!pupil.pupilName.isEmpty() &&
        checkName(NameKind::Pupil, pupil.pupilName) != NameProblem::None) {
        return QStringLiteral("le nom d'élève « %1 » ne peut pas servir de nom de fichier")
            .arg(pupil.pupilName);
    }
    return QString();
}

WriteResult WriteResultLine(const QDir& folder, const QString& pupilName, int level, int score,
                            const QDate& date, int limit) {
    // No file is ever named ".txt": a default pupil file may name the class alone.
    if (pupilName.isEmpty()) {
        return WriteResult{false, QStringLiteral("aucun élève n'est choisi")};
    }
    const auto file = resultsFileName(pupilName);
    if (!file) {
        return refusedName();
    }
    return appendBytes(folder, *file, resultRecord(level, score, date, limit));
}

} // namespace comptelot::data
