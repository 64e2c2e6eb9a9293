// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/ClassOverview.h"

#include "data/Names.h"
#include "data/ResultLine.h"
#include "data/TextFiles.h"
#include "results/ClassResults.h"
#include "state/LevelCatalogue.h"

#include <QHash>
#include <algorithm>

namespace comptelot::results {

namespace {

// Reads a class's results files into records and turns them into the table of last scores, the
// curve points, the printout and the CSV bytes. The model keeps the records and summarizes each
// pupil once when they are set, so that painting a cell only looks values up; the printout makes
// its own summaries from the same records. Summaries and curve lines index their arrays with level
// - 1, so a record's level must lie between 1 and levelCount. Records are taken in list order, and
// the last one of a level counts as the latest whatever its date.
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

} // namespace

QList<PupilRecords> readClassRecords(const QDir& folder, const QString& className,
                                     ReadProblems* problems) {
    QList<PupilRecords> pupils;
    const auto names = classPupils(folder, className, problems);
    if (!names) {
        return pupils;
    }
    for (const QString& name : *names) {
        const auto file = data::resultsFileName(name);
        if (!file) {
            continue;
        }
        PupilRecords pupil;
        pupil.name = name;
        const data::FileRead read = data::readFile(folder, *file);
        // Only a failed read is reported. Any other status leaves the records empty without a
        // word, and the pupil is listed in each case.
        if (read.status == data::ReadStatus::Ok) {
            pupil.records = data::parseResultsFile(read.bytes);
        } else if (read.status == data::ReadStatus::Failed) {
            addReadProblem(problems, *file, read.error);
        }
        pupils << std::move(pupil);
    }
    return pupils;
}

// One pass, in which each record overwrites the last score and date of its level. Scores 70, 90
// and 80 at level 2 leave levels[1] with count 3, last 80 and best 90.
std::array<LevelSummary, levelCount> summarize(const QList<ResultRecord>& records) {
    std::array<LevelSummary, levelCount> levels{};
    for (const ResultRecord& record : records) {
        LevelSummary& level = levels[record.level - 1];
        level.best = level.count ? std::max(level.best, record.score) : record.score;
        ++level.count;
        level.last = record.score;
        level.lastDate = record.date;
    }
    return levels;
}

QString summaryTooltip(const LevelSummary& summary) {
    return QStringLiteral("%1 série(s), la dernière le %2, meilleur score %3")
        .arg(summary.count)
        .arg(summary.lastDate.toString(kDateFormat))
        .arg(summary.best);
}

// 92 is already high and 60 is still plain: 91 and 60 give no colour, 59 gives the low one.
std::optional<QColor> scoreColour(int score) {
    if (score >= 92) {
        return kHighScoreColour;
    }
    if (score < 60) {
        return kLowScoreColour;
    }
    return std::nullopt;
}

QColor levelColour(int level) {
    return QColor::fromRgb(levelInfo(level).curveColour);
}

void ClassOverviewModel::setPupils(QList<PupilRecords> pupils) {
    beginResetModel();
    pupils_ = std::move(pupils);
    // summaries_ runs parallel to pupils_, one entry per row. Both change inside the same model
    // reset, so a view never reads one against the other's old rows.
    summaries_.clear();
    summaries_.reserve(pupils_.size());
    for (const PupilRecords& pupil : pupils_) {
        summaries_ << summarize(pupil.records);
    }
    endResetModel();
}

// A table's cells have no children, so a valid parent has to answer 0, here and for the columns.
int ClassOverviewModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(pupils_.size());
}

int ClassOverviewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1 + levelCount;
}

QVariant ClassOverviewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= pupils_.size()) {
        return {};
    }
    if (index.column() == 0) {
        return role == Qt::DisplayRole ? QVariant(pupils_[index.row()].name) : QVariant();
    }
    // Column 0 is the name, so level n sits in column n and at index n - 1.
    const LevelSummary& level = summaries_[index.row()][index.column() - 1];
    if (level.count == 0) {
        // An empty cell is named for assistive technology, which would say "vide".
        return role == Qt::AccessibleTextRole
                   ? QVariant(QStringLiteral("%1, niveau %2 : pas encore joué")
                                  .arg(pupils_[index.row()].name)
                                  .arg(index.column()))
                   : QVariant();
    }
    switch (role) {
    case Qt::DisplayRole:
        return QString::number(level.last);
    case Qt::BackgroundRole:
        if (const auto colour = scoreColour(level.last)) {
            return *colour;
        }
        return {};
    case Qt::ToolTipRole:
        return summaryTooltip(level);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

QVariant ClassOverviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // levelCount itself is a valid section, because the name column shifts the levels by one.
    if (orientation != Qt::Horizontal || section < 0 || section > levelCount) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return section == 0 ? QStringLiteral("Élève") : levelInfo(section).title.toString();
    }
    if (role == Qt::ForegroundRole && section > 0) {
        return levelColour(section);
    }
    return {};
}

// The first pass counts the series of each day over all levels together, the second places them.
// Three series on day 2454165 get that day plus 0, 1/3 and 2/3, even when they belong to different
// lines, so a point never reaches the next day.
QList<CurveLine> curveLines(const QList<ResultRecord>& records) {
    // The series of one day, in the order played, share that day evenly.
    QHash<qint64, int> perDay;
    for (const ResultRecord& record : records) {
        ++perDay[record.date.toJulianDay()];
    }
    QHash<qint64, int> seen;
    std::array<CurveLine, levelCount> lines{};
    for (const ResultRecord& record : records) {
        const qint64 day = record.date.toJulianDay();
        // A day not seen yet starts at 0, so this is the record's rank within its day.
        const int index = seen[day]++;
        const double x = double(day) + double(index) / double(perDay.value(day));
        lines[record.level - 1].points << QPointF(x, record.score);
    }
    QList<CurveLine> played;
    for (int level = 1; level <= levelCount; ++level) {
        if (!lines[level - 1].points.isEmpty()) {
            lines[level - 1].level = level;
            played << lines[level - 1];
        }
    }
    return played;
}

PrintScript overviewPrintout(const QString& className, const QDate& today,
                             const QList<PupilRecords>& pupils) {
    const QString nameHeading = QStringLiteral("Élève");
    // The name column is as wide as the longest name, and never narrower than its heading.
    qsizetype width = nameHeading.size();
    for (const PupilRecords& pupil : pupils) {
        width = std::max(width, pupil.name.size());
    }
    QString heading = nameHeading.leftJustified(width);
    for (int level = 1; level <= levelCount; ++level) {
        // Two spaces, "Niv.", a space and one digit make 8 characters, the width to which each
        // score is justified below. The columns line up only while both stay equal and the font is
        // fixed-pitch.
        heading += QStringLiteral("  Niv. %1").arg(level);
    }

    PrintScript script;
    script.fontName(QStringLiteral("Times New Roman")).fontSize(16).underline(true);
    script.line(QStringLiteral("Suivi de la classe ") + className);
    script.underline(false).fontSize(12);
    script.line(QStringLiteral("Dernier score à chaque niveau, le ") + today.toString(kDateFormat));
    script.line();
    script.fontName(QStringLiteral("Courier New")).fontSize(10).bold(true);
    script.line(heading);
    script.bold(false);
    for (const PupilRecords& pupil : pupils) {
        const auto levels = summarize(pupil.records);
        QString row = pupil.name.leftJustified(width);
        for (const LevelSummary& level : levels) {
            row +=
                (level.count ? QString::number(level.last) : QStringLiteral("-")).rightJustified(8);
        }
        script.line(row);
    }
    script.end();
    return script;
}

// Inner quotes are doubled before the outer ones are added, otherwise the outer ones would be
// doubled too: a "b" becomes "a ""b""".
QString csvField(const QString& text) {
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n'))) {
        return text;
    }
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray classCsv(const QList<PupilRecords>& pupils) {
    // The byte order mark lets a spreadsheet recognise UTF-8 and show the accents properly.
    QByteArray bytes("\xEF\xBB\xBF");
    bytes += QStringLiteral("Élève;Niveau;Score;Date;Nombres\r\n").toUtf8();
    qsizetype lines = 0;
    for (const PupilRecords& pupil : pupils) {
        lines += pupil.records.size();
    }
    // 64 bytes a row is only an estimate that spares reallocations; longer rows still fit, as the
    // array grows.
    bytes.reserve(bytes.size() + lines * 64);
    // Built as bytes: a class of hundreds of lines per pupil exports at once. The
    // few range texts are encoded once each.
    QHash<QString, QByteArray> ranges;
    // Compared by address, not by text. Equal texts held in different buffers merely go through
    // the hash again. The address stays valid because the records are not changed during the loop.
    const QChar* lastRange = nullptr;
    QByteArray rangeBytes;
    for (const PupilRecords& pupil : pupils) {
        const QByteArray name = csvField(pupil.name).toUtf8();
        for (const ResultRecord& record : pupil.records) {
            // A file's records share their range texts: most lookups are the last one.
            if (record.range.constData() != lastRange) {
                auto found = ranges.find(record.range);
                if (found == ranges.end()) {
                    found = ranges.insert(record.range, csvField(record.range).toUtf8());
                }
                lastRange = record.range.constData();
                rangeBytes = *found;
            }
            bytes += name;
            // Level, score and date are digits and slashes: nothing to quote.
            char fields[3 + 3 + 1 + 10 + 1];
            // Level 3 with score 100 on 05/03/2007 writes ";3;100;05/03/2007;", 18 characters,
            // which fills the array exactly. This relies on a one-digit level, a score of at most
            // three digits and a ten-character date.
            char* at = fields;
            *at++ = ';';
            *at++ = char('0' + record.level);
            *at++ = ';';
            // Digits are written without leading zeros: 7 gives "7" and 84 gives "84". The
            // hundreds digit is always 1, so scores must stay below 200.
            if (record.score >= 100) {
                *at++ = '1';
            }
            if (record.score >= 10) {
                *at++ = char('0' + record.score / 10 % 10);
            }
            *at++ = char('0' + record.score % 10);
            *at++ = ';';
            // The returned position is just past the date, which keeps at - fields equal to the
            // length written.
            at = data::writeResultDate(at, record.date);
            *at++ = ';';
            bytes.append(fields, at - fields);
            bytes += rangeBytes;
            bytes += "\r\n";
        }
    }
    return bytes;
}

// The date takes dashes here instead of the slashes of kDateFormat, since a slash cannot stand in
// a file name.
QString exportStem(const QString& className, const QDate& today) {
    return QStringLiteral("Résultats ") + className + QStringLiteral(" du ") +
           today.toString(QStringLiteral("dd-MM-yyyy"));
}

} // namespace comptelot::results
