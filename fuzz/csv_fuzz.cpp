// SPDX-License-Identifier: GPL-3.0-or-later
// The class's spreadsheet file for pupils and records made from the input (names
// and range texts as a file in Windows-1252 may hold them: ";", quotes, line ends),
// read back by a reader of the CSV rules (RFC 4180, ";" between fields): the same
// rows and fields as written.
#include "FuzzSupport.h"
#include "data/Cp1252.h"
#include "results/ClassOverview.h"

using namespace comptelot;

namespace {

// RFC 4180 with ";": a field is plain or quoted ("" inside for one quote); CR LF
// ends a row. nullopt when the text breaks the rules.
std::optional<QList<QStringList>> readCsv(const QString& text) {
    QList<QStringList> rows;
    QStringList row;
    QString field;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        if (text.at(i) == QLatin1Char('"')) {
            ++i;
            for (;;) {
                if (i >= n) {
                    return std::nullopt;
                }
                if (text.at(i) == QLatin1Char('"')) {
                    if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text.at(i++);
            }
        } else {
            while (i < n && text.at(i) != QLatin1Char(';') && text.at(i) != QLatin1Char('\r') &&
                   text.at(i) != QLatin1Char('\n')) {
                if (text.at(i) == QLatin1Char('"')) {
                    return std::nullopt;
                }
                field += text.at(i++);
            }
        }
        if (i < n && text.at(i) == QLatin1Char(';')) {
            row << field;
            field.clear();
            ++i;
            continue;
        }
        if (i + 1 < n && text.at(i) == QLatin1Char('\r') && text.at(i + 1) == QLatin1Char('\n')) {
            row << field;
            field.clear();
            rows << row;
            row.clear();
            i += 2;
            continue;
        }
        return std::nullopt; // a lone CR or LF, or the end without CR LF
    }
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Pupils separated by a 0 byte; in each, the name, then records of 5 bytes
    // (level, score, two bytes of date, the length of the range text) each
    // followed by its range text.
    QList<results::PupilRecords> pupils;
    QList<QStringList> expected;
    for (const QByteArray& part : fuzzing::bytes(data, size).split('\0')) {
        results::PupilRecords pupil;
        // Decoded once: one byte is one character in Windows-1252.
        const QString text = data::decodeCp1252(part);
        fuzzing::check(text.size() == part.size());
        const qsizetype nameLength = part.isEmpty() ? 0 : uchar(part.at(0)) % 16;
        pupil.name = text.mid(1, nameLength);
        qsizetype at = 1 + nameLength;
        while (at + 5 <= part.size()) {
            const auto byte = [&](qsizetype k) { return uchar(part.at(at + k)); };
            results::ResultRecord r;
            r.level = 1 + byte(0) % 7;
            r.score = byte(1) % 101;
            r.date = QDate(2000, 1, 1).addDays(byte(2) | byte(3) << 8);
            const qsizetype rangeLength = byte(4) % 32;
            r.range = text.mid(at + 5, rangeLength);
            at += 5 + rangeLength;
            expected << QStringList{
                pupil.name, QString::number(r.level), QString::number(r.score),
                QString::asprintf("%02d/%02d/%04d", r.date.day(), r.date.month(), r.date.year()),
                r.range};
            pupil.records << r;
        }
        pupils << pupil;
    }
    const QByteArray csv = results::classCsv(pupils);
    fuzzing::check(csv.startsWith("\xEF\xBB\xBF"));
    const auto rows = readCsv(QString::fromUtf8(csv.mid(3)));
    fuzzing::check(rows.has_value() && !rows->isEmpty());
    fuzzing::check(rows->first() == QStringList({QStringLiteral("Élève"), QStringLiteral("Niveau"),
                                                 QStringLiteral("Score"), QStringLiteral("Date"),
                                                 QStringLiteral("Nombres")}));
    fuzzing::check(rows->mid(1) == expected);
    return 0;
}
