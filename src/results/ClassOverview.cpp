// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/ClassOverview.h"

#include "data/Cp1252.h"
#include "data/Names.h"
#include "data/TextFiles.h"
#include "results/ClassResults.h"

#include <QFile>
#include <QHash>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace comptelot::results {

namespace {

const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Reads digits from pos on; -1 when there is none.
int readNumber(QStringView line, qsizetype& pos, int maxDigits) {
    int value = 0;
    int digits = 0;
    while (pos < line.size() && isDigit(line[pos]) && digits < maxDigits) {
        value = value * 10 + (line[pos].unicode() - '0');
        ++pos;
        ++digits;
    }
    return digits ? value : -1;
}

qsizetype skipSpaces(QStringView line, qsizetype pos) {
    while (pos < line.size() && line[pos] == QLatin1Char(' ')) {
        ++pos;
    }
    return pos;
}

// dd/MM/yyyy at pos; an invalid date when it is not there.
QDate readDate(QStringView line, qsizetype pos) {
    if (line.size() < pos + 10 || line[pos + 2] != QLatin1Char('/') ||
        line[pos + 5] != QLatin1Char('/')) {
        return {};
    }
    qsizetype p = pos;
    const int day = readNumber(line, p, 2);
    p = pos + 3;
    const int month = readNumber(line, p, 2);
    p = pos + 6;
    const int year = readNumber(line, p, 4);
    if (day < 0 || month < 0 || year < 0 || p != pos + 10) {
        return {};
    }
    return QDate(year, month, day);
}

// dd/MM/yyyy, as the results line holds it.
char* writeDate(char* at, const QDate& date) {
    const int parts[] = {date.day(), date.month()};
    for (int part : parts) {
        *at++ = char('0' + part / 10 % 10);
        *at++ = char('0' + part % 10);
        *at++ = '/';
    }
    const int year = date.year();
    for (int divisor : {1000, 100, 10, 1}) {
        *at++ = char('0' + year / divisor % 10);
    }
    return at;
}

void syncFolder(const QDir& folder) {
    const QByteArray path = QFile::encodeName(folder.absolutePath());
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Renames without replacing anything at the target, a dangling link included.
// Returns 0 or the errno of the failure (EEXIST when the name is taken).
int renameNew(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        return errno;
    }
    // A file system without that rename: a hard link never replaces either.
    if (::link(source.constData(), target.constData()) != 0) {
        return errno;
    }
    ::unlink(source.constData());
    return 0;
}

QString levelHeading(int level) {
    return QStringLiteral("Niveau %1").arg(level);
}

} // namespace

std::optional<ResultRecord> parseResultLine(QStringView line) {
    if (line.size() < 4 || !line.startsWith(QLatin1String("   ")) || line[3] < QLatin1Char('1') ||
        line[3] > QLatin1Char('7')) {
        return std::nullopt;
    }
    ResultRecord record;
    record.level = line[3].unicode() - '0';
    qsizetype pos = skipSpaces(line, 4);
    if (pos == 4) {
        return std::nullopt;
    }
    record.score = readNumber(line, pos, 3);
    if (record.score < 0 || record.score > 100) {
        return std::nullopt;
    }
    const qsizetype dateAt = skipSpaces(line, pos);
    if (dateAt == pos) {
        return std::nullopt;
    }
    record.date = readDate(line, dateAt);
    if (!record.date.isValid()) {
        return std::nullopt;
    }
    const qsizetype rangeAt = skipSpaces(line, dateAt + 10);
    if (rangeAt == dateAt + 10 && rangeAt < line.size()) {
        return std::nullopt;
    }
    record.range = line.mid(rangeAt).toString();
    return record;
}

QList<ResultRecord> parseResultsFile(const QByteArray& bytes) {
    // One decoding for the whole file, lines as views into it, and the few range
    // texts shared: a file of hundreds of series reads at once.
    const QString text = data::decodeCp1252(bytes);
    const QStringView all(text);
    QList<ResultRecord> records;
    records.reserve(text.size() / 48);
    QStringList ranges;
    auto take = [&](QStringView line) {
        auto record = parseResultLine(line);
        if (!record) {
            return;
        }
        const qsizetype known = ranges.indexOf(record->range);
        if (known >= 0) {
            record->range = ranges[known];
        } else {
            ranges << record->range;
        }
        records << std::move(*record);
    };
    qsizetype start = 0;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QChar c = all[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
            continue;
        }
        take(all.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < all.size() && all[i + 1] == QLatin1Char('\n')) {
            ++i;
        }
        start = i + 1;
    }
    if (start < all.size()) {
        take(all.mid(start));
    }
    return records;
}

QList<PupilRecords> readClassRecords(const QDir& folder, const QString& className) {
    QList<PupilRecords> pupils;
    const auto names = classPupils(folder, className);
    if (!names) {
        return pupils;
    }
    for (const QString& name : *names) {
        if (!data::resultsFileName(name)) {
            continue;
        }
        PupilRecords pupil;
        pupil.name = name;
        if (const auto bytes = data::readBytes(folder, *data::resultsFileName(name))) {
            pupil.records = parseResultsFile(*bytes);
        }
        pupils << std::move(pupil);
    }
    return pupils;
}

std::array<LevelSummary, kLevelCount> summarize(const QList<ResultRecord>& records) {
    std::array<LevelSummary, kLevelCount> levels{};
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
    static const QColor colours[kLevelCount] = {QColor(0xFF, 0x00, 0x00), QColor(0x00, 0xA0, 0x00),
                                                QColor(0x00, 0x00, 0xFF), QColor(0xFF, 0x00, 0xFF),
                                                QColor(0xFF, 0x80, 0x00), QColor(0x80, 0x00, 0x80),
                                                QColor(0x00, 0x80, 0x80)};
    return colours[std::clamp(level, 1, kLevelCount) - 1];
}

void ClassOverviewModel::setPupils(QList<PupilRecords> pupils) {
    beginResetModel();
    pupils_ = std::move(pupils);
    summaries_.clear();
    summaries_.reserve(pupils_.size());
    for (const PupilRecords& pupil : pupils_) {
        summaries_ << summarize(pupil.records);
    }
    endResetModel();
}

int ClassOverviewModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(pupils_.size());
}

int ClassOverviewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1 + kLevelCount;
}

QVariant ClassOverviewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= pupils_.size()) {
        return {};
    }
    if (index.column() == 0) {
        return role == Qt::DisplayRole ? QVariant(pupils_[index.row()].name) : QVariant();
    }
    const LevelSummary& level = summaries_[index.row()][index.column() - 1];
    if (level.count == 0) {
        return {};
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
    if (orientation != Qt::Horizontal || section < 0 || section > kLevelCount) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return section == 0 ? QStringLiteral("Élève") : levelHeading(section);
    }
    if (role == Qt::ForegroundRole && section > 0) {
        return levelColour(section);
    }
    return {};
}

QList<CurveLine> curveLines(const QList<ResultRecord>& records) {
    // The series of one day, in the order played, share that day evenly.
    QHash<qint64, int> perDay;
    for (const ResultRecord& record : records) {
        ++perDay[record.date.toJulianDay()];
    }
    QHash<qint64, int> seen;
    std::array<CurveLine, kLevelCount> lines{};
    for (const ResultRecord& record : records) {
        const qint64 day = record.date.toJulianDay();
        const int index = seen[day]++;
        const double x = double(day) + double(index) / double(perDay.value(day));
        lines[record.level - 1].points << QPointF(x, record.score);
    }
    QList<CurveLine> played;
    for (int level = 1; level <= kLevelCount; ++level) {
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
    qsizetype width = nameHeading.size();
    for (const PupilRecords& pupil : pupils) {
        width = std::max(width, pupil.name.size());
    }
    QString heading = nameHeading.leftJustified(width);
    for (int level = 1; level <= kLevelCount; ++level) {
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
    QByteArray bytes("\xEF\xBB\xBF");
    bytes += QStringLiteral("Élève;Niveau;Score;Date;Nombres\r\n").toUtf8();
    qsizetype lines = 0;
    for (const PupilRecords& pupil : pupils) {
        lines += pupil.records.size();
    }
    bytes.reserve(bytes.size() + lines * 64);
    // Built as bytes: a class of hundreds of lines per pupil exports at once. The
    // few range texts are encoded once each.
    QHash<QString, QByteArray> ranges;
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
            char* at = fields;
            *at++ = ';';
            *at++ = char('0' + record.level);
            *at++ = ';';
            if (record.score >= 100) {
                *at++ = '1';
            }
            if (record.score >= 10) {
                *at++ = char('0' + record.score / 10 % 10);
            }
            *at++ = char('0' + record.score % 10);
            *at++ = ';';
            at = writeDate(at, record.date);
            *at++ = ';';
            bytes.append(fields, at - fields);
            bytes += rangeBytes;
            bytes += "\r\n";
        }
    }
    return bytes;
}

QString exportStem(const QString& className, const QDate& today) {
    return QStringLiteral("Résultats ") + className + QStringLiteral(" du ") +
           today.toString(QStringLiteral("dd-MM-yyyy"));
}

NewFile writeNewFile(const QDir& folder, const QString& stem, const QString& suffix,
                     const QByteArray& bytes) {
    QTemporaryFile temp(folder.filePath(QStringLiteral(".Comptelot1-XXXXXX.tmp")));
    if (!temp.open()) {
        return {QString(), temp.errorString()};
    }
    if (temp.write(bytes) != bytes.size() || !temp.flush()) {
        return {QString(), temp.errorString()};
    }
    if (::fsync(temp.handle()) != 0) {
        return {QString(), QString::fromLocal8Bit(std::strerror(errno))};
    }
    temp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    const QString tempPath = temp.fileName();
    temp.close();
    for (int n = 1; n <= 999; ++n) {
        const QString name =
            n == 1 ? stem + suffix : stem + QStringLiteral(" (%1)").arg(n) + suffix;
        const int failure = renameNew(tempPath, folder.filePath(name));
        if (failure == 0) {
            temp.setAutoRemove(false);
            syncFolder(folder);
            return {name, QString()};
        }
        if (failure != EEXIST) {
            return {QString(), QString::fromLocal8Bit(std::strerror(failure))};
        }
    }
    return {QString(), QStringLiteral("tous les noms de fichier sont déjà pris")};
}

} // namespace comptelot::results
