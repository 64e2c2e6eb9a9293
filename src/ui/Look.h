// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <optional>

class QWidget;
class QLabel;
class QPushButton;

// The few visual properties every window sets on its controls: font, colours,
// border, alignment and wrapping, applied the same way everywhere.
namespace ui {

QFont font(const QString& family, qreal points, bool bold = false, bool italic = false,
           bool underline = false);

inline QFont timesFont(qreal points, bool bold = false, bool italic = false) {
    return font(QStringLiteral("Times New Roman"), points, bold, italic);
}

// Colours of a widget in every state (active, inactive, disabled), so that a
// disabled square keeps its colour.
void setBackground(QWidget* widget, const QColor& colour);
void setForeground(QWidget* widget, const QColor& colour);
QColor background(const QWidget* widget);
QColor foreground(const QWidget* widget);

struct LabelLook {
    QFont font = timesFont(12);
    QColor text = Qt::black;
    std::optional<QColor> back; // none: the parent's background shows through
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool framed = false;
    bool wrap = true;
    bool sizeToText = false; // the label takes the size of its text (place gives left, top)
};

// A label placed in twips, named, with its look.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& place,
                  const LabelLook& look);

void applyLabelLook(QLabel* label, const LabelLook& look);

// A push button placed in twips, named; tooltip optional.
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& text,
                        const QRect& place, const QFont& font, const QString& tooltip = {});

// "Name(i)", the object name of element i of a control array.
QString indexed(const QString& name, int index);

} // namespace ui
