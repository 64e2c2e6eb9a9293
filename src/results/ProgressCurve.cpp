// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/ProgressCurve.h"

#include "ui/Look.h"

#include <QDate>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace comptelot::results {

namespace {

// Draws one pupil's scores as coloured lines on a fixed scale from 0 to 100, and tells the same
// results in words. setPupil stores the lines and works out the span of days; toPixel then turns a
// day and a score into widget pixels for the grid, the curves and drawnPoints alike. Painting only
// reads this stored state, so setPupil and clear both end with update(). The constants are pixel
// margins around the plot: the title and legend go above it, the score labels on its left and the
// dates below.
constexpr int kLeft = 40;
constexpr int kTop = 30;
constexpr int kRight = 14;
constexpr int kBottom = 26;
constexpr qreal kDot = 3.5;
constexpr qreal kLoneDot = 5;

// x counts Julian days and may carry a fraction; floor keeps the whole day, so 2460000.75 gives
// the same date as 2460000.
QString dayText(double x) {
    return QDate::fromJulianDay(qint64(std::floor(x))).toString(QStringLiteral("dd/MM/yyyy"));
}

const QString kNoPupil = QStringLiteral("Choisissez un élève dans le tableau pour voir sa courbe.");

} // namespace

QString curveSummary(const QString& name, const QList<ResultRecord>& records) {
    if (name.isEmpty()) {
        return kNoPupil;
    }
    if (records.isEmpty()) {
        return name + QStringLiteral(" n'a encore aucun résultat.");
    }
    const auto levels = summarize(records);
    QStringList played;
    QStringList notPlayed;
    for (int level = 1; level <= levelCount; ++level) {
        // Levels count from 1 but the list from 0, so level 1 is read at index 0.
        const LevelSummary& summary = levels[level - 1];
        if (summary.count == 0) {
            notPlayed << QString::number(level);
        } else {
            played << QStringLiteral("niveau %1 : %2 sur 100").arg(level).arg(summary.last);
        }
    }
    // With 80 at level 1 and 60 at level 2, the list reads "niveau 1 : 80 sur 100 ; niveau 2 : 60
    // sur 100".
    QString text = name + QStringLiteral(", dernier score à chaque niveau : ") +
                   played.join(QStringLiteral(" ; ")) + QLatin1Char('.');
    if (!notPlayed.isEmpty()) {
        text += (notPlayed.size() == 1 ? QStringLiteral(" Niveau pas encore joué : ")
                                       : QStringLiteral(" Niveaux pas encore joués : ")) +
                notPlayed.join(QStringLiteral(", ")) + QLatin1Char('.');
    }
    return text;
}

ProgressCurve::ProgressCurve(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("graSuivi"));
    setFont(ui::timesFont(10));
    setAccessibleName(QStringLiteral("Courbe des scores"));
    setAccessibleDescription(kNoPupil);
}

void ProgressCurve::setPupil(const QString& name, const QList<ResultRecord>& records) {
    pupil_ = name;
    lines_ = curveLines(records);
    setAccessibleDescription(curveSummary(name, records));
    double first = 0;
    double last = 0;
    // Set by the first point met, so that the starting zeros are never compared with real days.
    bool any = false;
    for (const CurveLine& line : lines_) {
        for (const QPointF& p : line.points) {
            first = any ? std::min(first, p.x()) : p.x();
            last = any ? std::max(last, p.x()) : p.x();
            any = true;
        }
    }
    // Kept before the range is widened below: the date labels must name the days of real points,
    // not the edges of the plot.
    firstDay_ = first;
    lastDay_ = last;
    // A single day is shown a day wide, centred; every range gets a small margin.
    if (last - first < 1) {
        // toPixel divides by the width of the range, which would be 0 for a lone point. Points at
        // 100.2 and 100.6 have their middle at 100.4 and give a range from 99.9 to 100.9.
        const double middle = (first + last) / 2;
        first = middle - 0.5;
        last = middle + 0.5;
    }
    // Five percent on each side: days 0 to 10 are drawn over a range from -0.5 to 10.5.
    const double margin = (last - first) * 0.05;
    firstX_ = first - margin;
    lastX_ = last + margin;
    update();
}

void ProgressCurve::clear() {
    pupil_.clear();
    // The old range of days can stay: with no lines, paintEvent shows the prompt and returns
    // before anything is converted to pixels.
    lines_.clear();
    setAccessibleDescription(kNoPupil);
    update();
}

QRectF ProgressCurve::plotArea() const {
    // At least one pixel each way, so a widget smaller than its margins still gets a rectangle of
    // positive size.
    return QRectF(kLeft, kTop, std::max(1, width() - kLeft - kRight),
                  std::max(1, height() - kTop - kBottom));
}

QPointF ProgressCurve::toPixel(const QPointF& value) const {
    const QRectF area = plotArea();
    const double x = area.left() + (value.x() - firstX_) / (lastX_ - firstX_) * area.width();
    // Pixels count downwards, so the score is taken off the bottom edge. In a widget 156 high the
    // area runs from 30 to 130, and a score of 75 lands at 130 - 75 = 55.
    const double y = area.bottom() - value.y() / 100.0 * area.height();
    return {x, y};
}

QList<QList<QPointF>> ProgressCurve::drawnPoints() const {
    // One list per line, in the order of lines_; paintEvent walks both with the same index.
    QList<QList<QPointF>> drawn;
    for (const CurveLine& line : lines_) {
        QList<QPointF> points;
        for (const QPointF& p : line.points) {
            points << toPixel(p);
        }
        drawn << points;
    }
    return drawn;
}

void ProgressCurve::paintAxes(QPainter& painter) const {
    const QRectF area = plotArea();
    painter.setFont(ui::timesFont(9));
    for (int score = 0; score <= 100; score += 20) {
        // Only y is wanted here; firstX_ merely fills the other coordinate.
        const double y = toPixel({firstX_, double(score)}).y();
        painter.setPen(score == 0 ? QColor(Qt::black) : QColor(0xD0, 0xD0, 0xD0));
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, y - 8, kLeft - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(score));
    }
    painter.drawLine(area.bottomLeft(), area.topLeft());
    const QRectF labels(area.left(), area.bottom() + 4, area.width(), kBottom - 6);
    const QString first = dayText(firstDay_);
    const QString last = dayText(lastDay_);
    // The texts are compared, not the numbers: two series on the same day at different hours give
    // one centred date instead of the same date twice.
    if (first == last) {
        painter.drawText(labels, Qt::AlignHCenter | Qt::AlignTop, first);
    } else {
        painter.drawText(labels, Qt::AlignLeft | Qt::AlignTop, first);
        painter.drawText(labels, Qt::AlignRight | Qt::AlignTop, last);
    }
}

void ProgressCurve::paintLegend(QPainter& painter) const {
    painter.setPen(Qt::black);
    painter.setFont(ui::timesFont(12, true));
    const QRectF title(kLeft, 4, width() - kLeft - kRight, kTop - 8);
    painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, pupil_);
    painter.setFont(ui::timesFont(10, true));
    double right = title.right();
    // Names are placed from the right edge leftwards, so the lines are taken last to first; read
    // from left to right they keep the order of lines_.
    for (auto line = lines_.crbegin(); line != lines_.crend(); ++line) {
        const QString text = QStringLiteral("Niv. %1").arg(line->level);
        const double w = painter.fontMetrics().horizontalAdvance(text);
        painter.setPen(levelColour(line->level));
        painter.drawText(QRectF(right - w, title.top(), w, title.height()),
                         Qt::AlignRight | Qt::AlignVCenter, text);
        right -= w + 10;
    }
}

void ProgressCurve::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    // A one pixel outline falls one pixel past the right and bottom of its rectangle; the shorter
    // rectangle keeps it inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (pupil_.isEmpty() || lines_.isEmpty()) {
        painter.setPen(Qt::black);
        painter.setFont(ui::timesFont(12));
        const QString text =
            pupil_.isEmpty() ? kNoPupil : pupil_ + QStringLiteral(" n'a encore aucun résultat.");
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, text);
        return;
    }
    paintAxes(painter);
    paintLegend(painter);
    // Switched on only now, so the straight grid lines above are drawn without smoothing.
    painter.setRenderHint(QPainter::Antialiasing);
    const QList<QList<QPointF>> drawn = drawnPoints();
    for (int i = 0; i < lines_.size(); ++i) {
        const QColor colour = levelColour(lines_[i].level);
        const QList<QPointF>& points = drawn[i];
        // Segments one by one: a long polyline that crosses itself is much slower
        // to fill, and a class's year of series makes such lines.
        QList<QLineF> segments;
        segments.reserve(points.size());
        // Starts at the second point, as each segment needs the one before; a lone point gives no
        // segment.
        for (qsizetype k = 1; k < points.size(); ++k) {
            segments << QLineF(points[k - 1], points[k]);
        }
        painter.setPen(QPen(colour, 2));
        painter.drawLines(segments);
        // The points: round pen ends as wide as the dot.
        const qreal diameter = 2 * (points.size() == 1 ? kLoneDot : kDot);
        // A zero-length point drawn with a round pen is a disc as wide as the pen: 7 pixels on a
        // line, 10 for a lone point that has no line to make it visible. Drawn after the segments,
        // the dots lie over them.
        painter.setPen(QPen(colour, diameter, Qt::SolidLine, Qt::RoundCap));
        painter.drawPoints(points.constData(), int(points.size()));
    }
}

} // namespace comptelot::results
