// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/ResultLine.h"

#include "data/Cp1252.h"
#include "data/Lines.h"
#include "state/LevelCatalogue.h"

namespace comptelot::data {

namespace {

// Writes a result as one padded line of text and reads such lines back. For writing, the level,
// score, date and range caption are joined with spaces, then encoded in Windows-1252 with a blank
// line after them. For reading, the file is decoded once and cut into lines, and a single position
// moves through the fields of each; a line is dropped at the first field that does not fit, which
// also removes the blank ones. Writer and parser share this layout, so they must change together.
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

// Only ASCII digits pass, which keeps the subtraction of '0' in the callers valid.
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
    // The length is tested first, so that both slash positions can be indexed.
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
    // A short year is refused: in "12/03/202x" p stops at pos + 9.
    if (day < 0 || month < 0 || year < 0 || p != pos + 10) {
        return {};
    }
    return QDate(year, month, day);
}

// The line keeps the level in one character (its fourth): levels 1 to 9.
static_assert(levelCount <= 9, "the results line holds a level number of one digit");

} // namespace

QString resultLine(int level, int score, const QDate& date, int limit) {
    QString line = QStringLiteral("   ") + QString::number(level) + QString(8, QLatin1Char(' '));
    // Scores 85 and 100 both end at the fifteenth character, but 5 ends one earlier, so the parser
    // skips spaces instead of counting columns.
    if (score < 100) {
        line += QLatin1Char(' ');
    }
    line += QString::number(score);
    line += QString(9, QLatin1Char(' '));
    line += date.toString(kDateFormat);
    line += QString(9, QLatin1Char(' '));
    line += rangeCaption(levelInfo(level), limit);
    return line;
}

QByteArray resultRecord(int level, int score, const QDate& date, int limit) {
    return encodeCp1252(resultLine(level, score, date, limit)) + "\r\n\r\n";
}

QStringView levelField(QStringView line) {
    return line.size() >= 4 ? line.mid(3, 1) : QStringView();
}

std::optional<ResultRecord> parseResultLine(QStringView line) {
    if (line.size() < 4 || !line.startsWith(QLatin1String("   ")) || !isDigit(line[3]) ||
        !findLevel(line[3].unicode() - '0')) {
        return std::nullopt;
    }
    ResultRecord record;
    record.level = line[3].unicode() - '0';
    qsizetype pos = skipSpaces(line, 4);
    // Without a space here, "   12" would pass for level 1.
    if (pos == 4) {
        return std::nullopt;
    }
    // At most three digits are taken: "1000" reads as 100, then fails below because a 0 follows,
    // not a space.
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
    // A line may end right after its date, which leaves the range empty; other text must be set
    // off by a space.
    if (rangeAt == dateAt + 10 && rangeAt < line.size()) {
        return std::nullopt;
    }
    record.range = line.mid(rangeAt).toString();
    return record;
}

QList<ResultRecord> parseResultsFile(const QByteArray& bytes) {
    // One decoding for the whole file, lines as views into it, and the few range
    // texts shared: a file of hundreds of series reads at once.
    const QString text = decodeCp1252(bytes);
    QList<ResultRecord> records;
    records.reserve(text.size() / 48);
    QStringList ranges;
    forEachLine(QStringView(text), [&](QStringView line) {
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
    });
    return records;
}

// Writes exactly ten characters and no terminating zero, so the caller must provide that room; the
// returned pointer is just past the year.
char* writeResultDate(char* at, const QDate& date) {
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

} // namespace comptelot::data
