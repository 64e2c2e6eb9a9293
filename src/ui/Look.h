// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <optional>

class QFontMetrics;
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
    // Lines break only at spaces, never after a hyphen, so runs of spaces decide where
    // lines end (wrap must be on).
    bool breakAtSpacesOnly = false;
    // Glyph widths and shapes fitted to the pixel grid (full hinting), as the platform
    // the windows were drawn for lays text out: a text that just fits its place there
    // fits here too.
    bool fullHinting = false;
};

// Text centred at the top of a white label: the look of the short screens' texts.
LabelLook centredOnWhite(const QFont& font, const QColor& text);

// A label placed in twips, named, with its look.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& place,
                  const LabelLook& look);

// Sets the look of a label. Its text is laid out from its frame (or its edges) with no
// indent: Qt would otherwise indent a framed label's text by half an "x" on the sides
// it is aligned to.
void applyLabelLook(QLabel* label, const LabelLook& look);

// A plain-text label's text as drawn: the rectangle and QPainter::drawText flags it is
// laid out with, and the text with any line breaks of its own.
struct TextLayout {
    QRect rect;
    int flags = 0;
    QString text;
};
TextLayout textLayout(const QLabel* label);

// The text with a line end put where a line that wraps only at spaces must end to
// stay within width; a run of spaces where a line ends is dropped.
QString breakAtSpaces(const QString& text, const QFontMetrics& metrics, int width);

// A push button placed in twips, named; tooltip optional.
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& text,
                        const QRect& place, const QFont& font, const QString& tooltip = {});

// "Name(i)", the object name of element i of a control array.
QString indexed(const QString& name, int index);

} // namespace ui
