// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QLabel>

namespace ui {

// A framed label that reports clicks: the squares that pupils colour, the range
// labels of the levels. The colour is the label's background; the index is its
// place in its control array.
class SquareLabel : public QLabel {
    Q_OBJECT
public:
    SquareLabel(int index, QWidget* parent = nullptr);

    QColor colour() const;
    void setColour(const QColor& colour);

Q_SIGNALS:
    void clicked(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    int index_;
};

} // namespace ui
