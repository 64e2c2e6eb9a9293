// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Outline.h"

#include <QPainter>

namespace ui {

// Draws a border as a filled ring. The constructor makes the widget larger than its place by a
// margin, and paintEvent derives the same margin again to find the place inside it, so both
// formulas must stay equal.
Outline::Outline(QWidget* parent, const QString& name, const QRect& place, int lineWidth,
                 const QColor& colour)
    : QWidget(parent), place_(place), lineWidth_(lineWidth), colour_(colour) {
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    const int margin = (lineWidth + 1) / 2;
    setGeometry(place.adjusted(-margin, -margin, margin, margin));
    lower();
}

void Outline::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int margin = (lineWidth_ + 1) / 2;
    // The edge of the place, in this widget's coordinates; the line straddles it.
    const QRect edge(margin, margin, place_.width(), place_.height());
    // A width of 5 gives margin 3, outer 2 and inner 3: the odd pixel goes inside, and outer never
    // exceeds the margin.
    const int outer = lineWidth_ / 2;
    const int inner = lineWidth_ - outer;
    const QRect out = edge.adjusted(-outer, -outer, outer, outer);
    const QRect in = edge.adjusted(inner, inner, -inner, -inner);
    painter.setClipRegion(QRegion(out).subtracted(QRegion(in)));
    painter.fillRect(out, colour_);
}

} // namespace ui
