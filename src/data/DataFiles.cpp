// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/DataFiles.h"

#include "data/Cp1252.h"
#include "data/Names.h"

namespace comptelot::data {

namespace {
WriteResult refusedName() {
    return WriteResult{false, QStringLiteral("ce nom ne peut pas servir de nom de fichier")};
}
} // namespace

QStringList LoadClassList(const QDir& folder) {
    return readLines(folder, kClassListFile).value_or(QStringList());
}

WriteResult SaveClassList(const QDir& folder, const QStringList& classes) {
    return writeLines(folder, kClassListFile, classes);
}

QStringList LoadPupilList(const QDir& folder, const QString& className) {
    const auto file = pupilListFileName(className);
    if (!file) {
        return {};
    }
    return readLines(folder, *file).value_or(QStringList());
}

WriteResult SavePupilList(const QDir& folder, const QString& className,
                          const QStringList& pupils) {
    const auto file = pupilListFileName(className);
    if (!file) {
        return refusedName();
    }
    return writeLines(folder, *file, pupils);
}

std::optional<DefaultPupil> LoadDefaultPupil(const QDir& folder) {
    if (!fileExists(folder, kDefaultPupilFile)) {
        return std::nullopt;
    }
    const QStringList lines = readLines(folder, kDefaultPupilFile).value_or(QStringList());
    DefaultPupil pupil;
    pupil.className = lines.value(0);
    pupil.pupilName = lines.value(1);
    return pupil;
}

QString resultLine(int level, int score, const QDate& date, int limit) {
    const QString prefix = level <= 3 ? QStringLiteral("Nombres inférieurs à ")
                                      : QStringLiteral("Sommes inférieures à ");
    QString line = QStringLiteral("   ") + QString::number(level) + QString(8, QLatin1Char(' '));
    if (score < 100) {
        line += QLatin1Char(' ');
    }
    line += QString::number(score);
    line += QString(9, QLatin1Char(' '));
    line += date.toString(QStringLiteral("dd/MM/yyyy"));
    line += QString(9, QLatin1Char(' '));
    line += prefix + QString::number(limit);
    return line;
}

WriteResult WriteResultLine(const QDir& folder, const QString& pupilName, int level, int score,
                            const QDate& date, int limit) {
    const auto file = resultsFileName(pupilName);
    if (!file) {
        return refusedName();
    }
    QByteArray record = encodeCp1252(resultLine(level, score, date, limit));
    record += "\r\n\r\n";
    return appendBytes(folder, *file, record);
}

} // namespace comptelot::data
