// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Look.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QVariant>

namespace ui {

namespace {

// Builds labels and buttons and gives them their fonts, colours and text layout. makeLabel()
// creates a Label, applies a LabelLook to it and places it. The choice to break at spaces only is
// kept on the widget as a property, which both the painting and textLayout() read, so the text
// drawn matches the layout computed. Colours are kept in the widget's palette, where the setters
// write and the getters read.
const char* const kBreakAtSpacesOnly = "ui_breakAtSpacesOnly";

// QFrame draws a plain border in the text colour; a label's border stays black
// whatever colour its text takes (the blinking title, the coloured level labels).
class Label final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override {
        if (property(kBreakAtSpacesOnly).toBool()) {
            // QLabel would also break after a hyphen: the text is drawn broken at spaces.
            QPainter painter(this);
            // QLabel::paintEvent() would draw the frame, but it is not called on this path.
            drawFrame(&painter);
            const TextLayout layout = textLayout(this);
            painter.setPen(palette().color(foregroundRole()));
            painter.drawText(layout.rect, layout.flags, layout.text);
        } else {
            QLabel::paintEvent(event);
        }
        // Painted last, over the border that QFrame has drawn in the text colour.
        if (frameShape() == QFrame::Box && frameShadow() == QFrame::Plain) {
            QPainter painter(this);
            const int w = lineWidth();
            const QColor black(Qt::black);
            const QRect r = rect();
            painter.fillRect(QRect(r.left(), r.top(), r.width(), w), black);
            painter.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), black);
            painter.fillRect(QRect(r.left(), r.top(), w, r.height()), black);
            painter.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), black);
        }
    }
};

} // namespace

QFont font(const QString& family, qreal points, bool bold, bool italic, bool underline) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStyleStrategy(QFont::PreferMatch);
    return f;
}

static void setRole(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette pal = widget->palette();
    // Set in all three groups, so the colour stays the same when the window loses activation or
    // the widget is disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, role, colour);
    }
    widget->setPalette(pal);
}

void setBackground(QWidget* widget, const QColor& colour) {
    // Labels and plain widgets fill with Window, text fields and lists with Base; setting both
    // lets one call serve either kind.
    setRole(widget, QPalette::Window, colour);
    setRole(widget, QPalette::Base, colour);
    if (qobject_cast<QAbstractButton*>(widget)) {
        setRole(widget, QPalette::Button, colour);
    }
    // Without this, a label would let its parent's background show through.
    widget->setAutoFillBackground(true);
}

void setForeground(QWidget* widget, const QColor& colour) {
    setRole(widget, QPalette::WindowText, colour);
    setRole(widget, QPalette::Text, colour);
    setRole(widget, QPalette::ButtonText, colour);
}

QColor background(const QWidget* widget) {
    // Reads one group, which is enough because setBackground() gives the three the same colour.
    return widget->palette().color(QPalette::Active, QPalette::Window);
}

QColor foreground(const QWidget* widget) {
    return widget->palette().color(QPalette::Active, QPalette::WindowText);
}

void applyLabelLook(QLabel* label, const LabelLook& look) {
    QFont font = look.font;
    if (look.fullHinting) {
        font.setHintingPreference(QFont::PreferFullHinting);
    }
    label->setFont(font);
    setForeground(label, look.text);
    // With no back colour, the label keeps the background it has.
    if (look.back) {
        setBackground(label, *look.back);
    }
    label->setAlignment(look.align);
    label->setWordWrap(look.wrap);
    // A negative indent, QLabel's default, makes a framed label move its text in by a distance
    // taken from the font.
    label->setIndent(0);
    // Written even when false, so a label given a second look loses the mark of the first.
    label->setProperty(kBreakAtSpacesOnly, look.wrap && look.breakAtSpacesOnly);
    if (look.framed) {
        label->setFrameShape(QFrame::Box);
        label->setFrameShadow(QFrame::Plain);
        label->setLineWidth(1);
    } else {
        label->setFrameShape(QFrame::NoFrame);
    }
    // Characters such as < stay literal, and textLayout() counts on plain text.
    label->setTextFormat(Qt::PlainText);
}

LabelLook centredOnWhite(const QFont& font, const QColor& text) {
    LabelLook look;
    look.font = font;
    look.text = text;
    look.back = QColor(0xFF, 0xFF, 0xFF);
    look.align = Qt::AlignHCenter | Qt::AlignTop;
    return look;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& place,
                  const LabelLook& look) {
    auto* label = new Label(text, parent);
    label->setObjectName(name);
    applyLabelLook(label, look);
    label->setGeometry(place);
    if (look.sizeToText) {
        // The text decides the size here, and only the top left corner of place is kept.
        label->adjustSize();
        label->move(place.topLeft());
    }
    return label;
}

TextLayout textLayout(const QLabel* label) {
    // As QLabel lays out plain text: the contents less the margin and the indent.
    QRect rect = label->contentsRect();
    const int margin = label->margin();
    rect.adjust(margin, margin, -margin, -margin);
    // Leading and trailing alignment become left or right according to the layout direction, so
    // the tests below can compare with fixed sides.
    const int align =
        QStyle::visualAlignment(label->layoutDirection(), label->alignment()) & ~Qt::TextWordWrap;
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0) {
        // Half the width of an x: if it is 8 wide and the margin is 1, the indent is 3.
        indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin;
    }
    if (indent > 0) {
        // The indent applies on the sides the text is aligned to; centred text does not move.
        if (align & Qt::AlignLeft) {
            rect.setLeft(rect.left() + indent);
        }
        if (align & Qt::AlignRight) {
            rect.setRight(rect.right() - indent);
        }
        if (align & Qt::AlignTop) {
            rect.setTop(rect.top() + indent);
        }
        if (align & Qt::AlignBottom) {
            rect.setBottom(rect.bottom() - indent);
        }
    }
    TextLayout layout;
    layout.rect = rect;
    layout.flags = align | Qt::TextForceLeftToRight;
    layout.text = label->text();
    if (label->wordWrap()) {
        if (label->property(kBreakAtSpacesOnly).toBool()) {
            // Uses the width left after margin and indent. Without the TextWordWrap flag,
            // drawText() breaks only at the line feeds inserted here.
            layout.text = breakAtSpaces(layout.text, label->fontMetrics(), rect.width());
        } else {
            layout.flags |= Qt::TextWordWrap;
        }
    }
    return layout;
}

// Fills each line with as many words as fit. With characters 10 wide and a width of 90, "aa bb-cc
// dd" gives "aa bb-cc" (80), as adding " dd" would make 110, and then "dd". A word wider than the
// width is not split: it takes a line and overflows.
QString breakAtSpaces(const QString& text, const QFontMetrics& metrics, int width) {
    QStringList lines;
    QString line;
    qsizetype i = 0;
    while (i < text.size()) {
        // The run of spaces before the next word, then the word.
        qsizetype wordStart = i;
        while (wordStart < text.size() && text.at(wordStart) == QLatin1Char(' ')) {
            ++wordStart;
        }
        qsizetype wordEnd = wordStart;
        while (wordEnd < text.size() && text.at(wordEnd) != QLatin1Char(' ')) {
            ++wordEnd;
        }
        const QString spaces = text.mid(i, wordStart - i);
        const QString word = text.mid(wordStart, wordEnd - wordStart);
        i = wordEnd;
        if (word.isEmpty()) {
            break; // spaces at the end of the text
        }
        // The first word is taken without measuring, which avoids an empty first line, and the
        // spaces before it are kept.
        if (line.isEmpty() && lines.isEmpty()) {
            line = spaces + word;
        } else if (metrics.horizontalAdvance(line + spaces + word) <= width) {
            line += spaces + word;
        } else {
            // The spaces at the break are dropped, so the new line starts with its word.
            lines << line;
            line = word;
        }
    }
    // The last line is still pending here; for an empty text it is empty, and so is the result.
    lines << line;
    return lines.join(QLatin1Char('\n'));
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& text,
                        const QRect& place, const QFont& font, const QString& tooltip) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFont(font);
    button->setGeometry(place);
    if (!tooltip.isEmpty()) {
        button->setToolTip(tooltip);
    }
    return button;
}

// For example, "name" and 3 give "name(3)".
QString indexed(const QString& name, int index) {
    return name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

} // namespace ui
