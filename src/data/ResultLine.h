// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

// The results line, written and read in one place. A finished series appends one
// record to the pupil's results file: the line, a line end and an empty line.
//
//   "   4         84         05/03/2007         Sommes inférieures à 20"
//
// three spaces, the level digit, eight spaces, the score (one space before it when
// it is under 100, so a score of 0 takes one column less than the others), nine
// spaces, the date dd/MM/yyyy, nine spaces, then the level's range text, one space
// and the limit.
namespace comptelot::data {

// One results line read back.
struct ResultRecord {
    int level = 0;
    int score = 0;
    QDate date;    // stored as dd/MM/yyyy
    QString range; // "Nombres inférieurs à 10", "Sommes inférieures à 20"
};

// The results line of one finished series, without its line end.
QString resultLine(int level, int score, const QDate& date, int limit);
// The record appended to the results file: the line and an empty line, Windows-1252,
// CR LF.
QByteArray resultRecord(int level, int score, const QDate& date, int limit);

// The level column of a line (its 4th character); empty for a shorter line.
QStringView levelField(QStringView line);

// The record of a line written by a level; nullopt for an empty or damaged line.
std::optional<ResultRecord> parseResultLine(QStringView line);
// The records of a whole results file as stored (Windows-1252; CR LF, LF or CR end
// a line), in file order; the lines that are not results lines are passed over.
QList<ResultRecord> parseResultsFile(const QByteArray& bytes);

// The date as the line holds it (dd/MM/yyyy), written at `at`; returns the end.
char* writeResultDate(char* at, const QDate& date);

} // namespace comptelot::data
