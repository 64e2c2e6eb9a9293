// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/ResultLine.h"
#include "results/ClassResults.h"
#include "results/LinePrinter.h"
#include "state/LevelCatalogue.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QDir>
#include <QList>
#include <QPointF>
#include <QString>
#include <array>
#include <optional>

// The whole class across every level, as the teacher's overview shows it: every
// results line of every listed pupil read back into values, the table of last scores,
// the points of a pupil's curve, the printout and the spreadsheet file.
namespace comptelot::results {

using data::ResultRecord;

struct PupilRecords {
    QString name;
    QList<ResultRecord> records; // file order, oldest first; none without a file
};

// The pupils of the class's list file in list order (a name listed twice comes twice),
// each with every results line of its file. A name that cannot name a file is left
// out, as the class results leave it out. Files that are there but cannot be read
// give no records and are named in *problems, as the class results name them.
QList<PupilRecords> readClassRecords(const QDir& folder, const QString& className,
                                     ReadProblems* problems = nullptr);

// What a pupil did at one level; count 0 when the level was never played.
struct LevelSummary {
    int count = 0;
    int last = 0;
    int best = 0;
    QDate lastDate;
};
std::array<LevelSummary, levelCount> summarize(const QList<ResultRecord>& records);

// "3 série(s), la dernière le 05/03/2007, meilleur score 84"
QString summaryTooltip(const LevelSummary& summary);

// The cell colour of a last score: the congratulation screen's green from 92, a soft
// red under 60, none (the table's own) in between.
std::optional<QColor> scoreColour(int score);
inline const QColor kHighScoreColour{0x00, 0xC0, 0x00};
inline const QColor kLowScoreColour{0xFF, 0xC0, 0xC0};

// The colour of a level's line on the curve and of its column heading.
QColor levelColour(int level);

// grdSuivi's data: one row per pupil, column 0 the name, then one column per level
// with the last score at that level, its colour and tooltip.
class ClassOverviewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setPupils(QList<PupilRecords> pupils);
    const QList<PupilRecords>& pupils() const { return pupils_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QList<PupilRecords> pupils_;
    QList<std::array<LevelSummary, levelCount>> summaries_;
};

// One line of a pupil's curve: x is the day (Julian day number), the series of one day
// spread evenly over it in the order they were played; y is the score.
struct CurveLine {
    int level = 0;
    QList<QPointF> points;
};
// One line per level played, in level order.
QList<CurveLine> curveLines(const QList<ResultRecord>& records);

// The printout: the class, the date, then one line per pupil with the last score at
// each level, in a fixed-pitch font.
PrintScript overviewPrintout(const QString& className, const QDate& today,
                             const QList<PupilRecords>& pupils);

// The spreadsheet file: UTF-8 with a byte order mark, ";" between fields, CR LF after
// every row, the heading "Élève;Niveau;Score;Date;Nombres", then one row per results
// line, pupil after pupil in list order and line after line in file order.
QByteArray classCsv(const QList<PupilRecords>& pupils);
// A field as the CSV rules write it: quoted, with its quotes doubled, when it holds
// ";", a quote or a line end.
QString csvField(const QString& text);

// "Résultats CP du 05-03-2007"
QString exportStem(const QString& className, const QDate& today);

} // namespace comptelot::results
