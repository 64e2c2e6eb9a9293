// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/ClassOverview.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>

namespace comptelot::results {

// graSuivi: one pupil's scores (0 to 100) against the date, one line per level played
// in the level's colour; a level played once shows as a dot. Drawn with QPainter.
// The curve told in words for a screen reader: the pupil's last score at each level
// played, then the levels not played yet.
QString curveSummary(const QString& name, const QList<ResultRecord>& records);

class ProgressCurve : public QWidget {
    Q_OBJECT
public:
    explicit ProgressCurve(QWidget* parent = nullptr);

    // The pupil whose curve is drawn; an empty name draws the prompt.
    void setPupil(const QString& name, const QList<ResultRecord>& records);
    void clear();

    const QString& pupil() const { return pupil_; }
    const QList<CurveLine>& lines() const { return lines_; }
    // Where the points of each line are drawn, in the widget's pixels, at its size.
    QList<QList<QPointF>> drawnPoints() const;
    // The rectangle the scores are drawn in: 0 on its bottom edge, 100 on its top.
    QRectF plotArea() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointF toPixel(const QPointF& value) const;
    void paintAxes(class QPainter& painter) const;
    void paintLegend(class QPainter& painter) const;

    QString pupil_;
    QList<CurveLine> lines_;
    double firstX_ = 0;
    double lastX_ = 1;
    double firstDay_ = 0; // the first and last points' x
    double lastDay_ = 0;
};

} // namespace comptelot::results
