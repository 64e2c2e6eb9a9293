// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/ClassResults.h"

#include "data/Names.h"
#include "data/TextFiles.h"

namespace comptelot::results {

bool matchesLevel(const QString& line, const QString& levelText) {
    const QStringView fourth = line.size() >= 4 ? QStringView(line).mid(3, 1) : QStringView();
    return fourth == levelText;
}

std::optional<QStringList> classPupils(const QDir& folder, const QString& className) {
    const auto file = data::pupilListFileName(className);
    if (!file) {
        return std::nullopt;
    }
    return data::readLines(folder, *file);
}

std::optional<QStringList> pupilResultsLines(const QDir& folder, const QString& pupilName) {
    const auto file = data::resultsFileName(pupilName);
    if (!file) {
        return std::nullopt;
    }
    return data::readLines(folder, *file);
}

QStringList pupilLevelLines(const QDir& folder, const QString& pupilName,
                            const QString& levelText) {
    QStringList kept;
    const auto lines = pupilResultsLines(folder, pupilName);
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

QStringList classResultRows(const QDir& folder, const QString& className,
                            const QString& levelText) {
    QStringList rows;
    const auto pupils = classPupils(folder, className);
    if (!pupils) {
        return rows;
    }
    for (const QString& pupil : *pupils) {
        rows << pupil;
        rows << pupilLevelLines(folder, pupil, levelText);
        rows << QString();
    }
    return rows;
}

} // namespace comptelot::results
