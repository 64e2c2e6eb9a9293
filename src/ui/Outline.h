// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QRect>
#include <QWidget>

namespace ui {

// A rectangle outline with no fill, drawn as a graphical shape under the other
// controls: the line is centred on the edge of its place, so a thick outline around
// a button shows its outer half all around it. The widget reaches half a line width
// beyond the place; place() gives the place itself. Clicks go through it.
class Outline : public QWidget {
    Q_OBJECT
public:
    Outline(QWidget* parent, const QString& name, const QRect& place, int lineWidth,
            const QColor& colour);

    QRect place() const { return place_; }
    int lineWidth() const { return lineWidth_; }
    QColor colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect place_;
    int lineWidth_;
    QColor colour_;
};

} // namespace ui
