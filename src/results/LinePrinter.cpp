// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/LinePrinter.h"

#include "ui/Look.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace comptelot::results {

// Records a printout as a list of steps and later replays it on a printer. The builder methods
// append a step and return the script, so calls chain, and the order of the calls is the order of
// printing. A font step affects the text steps after it, until another step changes the same
// property. The same list can be turned into text for checking, or painted by a pen that keeps the
// current font and position and starts new pages.
PrintScript& PrintScript::fontName(const QString& name) {
    steps_.append({PrintStep::Kind::FontName, name});
    return *this;
}

PrintScript& PrintScript::fontSize(qreal points) {
    PrintStep step{PrintStep::Kind::FontSize, {}};
    step.size = points;
    steps_.append(step);
    return *this;
}

// Shared by the three on/off steps; the size keeps its default of 0.
static PrintStep flag(PrintStep::Kind kind, bool on) {
    PrintStep step{kind, {}};
    step.on = on;
    return step;
}

PrintScript& PrintScript::bold(bool on) {
    steps_.append(flag(PrintStep::Kind::Bold, on));
    return *this;
}

PrintScript& PrintScript::italic(bool on) {
    steps_.append(flag(PrintStep::Kind::Italic, on));
    return *this;
}

PrintScript& PrintScript::underline(bool on) {
    steps_.append(flag(PrintStep::Kind::Underline, on));
    return *this;
}

PrintScript& PrintScript::line(const QString& text) {
    steps_.append({PrintStep::Kind::Line, text});
    return *this;
}

PrintScript& PrintScript::stay(const QString& text) {
    steps_.append({PrintStep::Kind::Stay, text});
    return *this;
}

PrintScript& PrintScript::end() {
    steps_.append({PrintStep::Kind::End, {}});
    return *this;
}

QStringList PrintScript::describe() const {
    QStringList out;
    for (const PrintStep& step : steps_) {
        // Worked out for each step but used only by the bold, italic and underline entries.
        const QString onOff = step.on ? QStringLiteral("on") : QStringLiteral("off");
        switch (step.kind) {
        case PrintStep::Kind::FontName:
            out << QStringLiteral("font ") + step.text;
            break;
        case PrintStep::Kind::FontSize:
            out << QStringLiteral("size ") + QString::number(step.size);
            break;
        case PrintStep::Kind::Bold:
            out << QStringLiteral("bold ") + onOff;
            break;
        case PrintStep::Kind::Italic:
            out << QStringLiteral("italic ") + onOff;
            break;
        case PrintStep::Kind::Underline:
            out << QStringLiteral("underline ") + onOff;
            break;
        case PrintStep::Kind::Line:
            out << QStringLiteral("line ") + step.text;
            break;
        case PrintStep::Kind::Stay:
            out << QStringLiteral("stay ") + step.text;
            break;
        case PrintStep::Kind::End:
            out << QStringLiteral("end");
            break;
        }
    }
    return out;
}

// Joins the texts that share a printed line: stay("4   ") then line("Additions") gives the single
// entry "4   Additions". A line() with no text gives an empty entry, so blank lines count too.
QStringList PrintScript::textLines() const {
    QStringList out;
    QString current;
    bool open = false;
    for (const PrintStep& step : steps_) {
        if (step.kind == PrintStep::Kind::Stay) {
            current += step.text;
            // A flag rather than a test on the text, because stay() with an empty text also begins
            // a line.
            open = true;
        } else if (step.kind == PrintStep::Kind::Line) {
            out << current + step.text;
            current.clear();
            open = false;
        } else if (step.kind == PrintStep::Kind::End && open) {
            out << current;
            current.clear();
            open = false;
        }
    }
    // A script may stop without an end step; its last unfinished line still counts.
    if (open) {
        out << current;
    }
    return out;
}

namespace {

// Pen of the line printer: where the next text goes, in device pixels from the top
// left of the printable area.
class Pen {
public:
    Pen(QPrinter& printer, QPainter& painter) : printer_(printer), painter_(painter) {
        font_ = ui::font(kPrinterStartFont, kPrinterStartSize);
        // Taken at the printer's resolution, so it is in the same device pixels as the font
        // metrics it is compared with.
        pageHeight_ = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    }

    void apply(const PrintStep& step) {
        switch (step.kind) {
        case PrintStep::Kind::FontName:
            // A new family means a new font object, so size and styles are carried over; otherwise
            // a change of name would drop an underline set earlier.
            font_ = ui::font(step.text, font_.pointSizeF(), font_.bold(), font_.italic(),
                             font_.underline());
            break;
        case PrintStep::Kind::FontSize:
            font_.setPointSizeF(step.size);
            break;
        case PrintStep::Kind::Bold:
            font_.setBold(step.on);
            break;
        case PrintStep::Kind::Italic:
            font_.setItalic(step.on);
            break;
        case PrintStep::Kind::Underline:
            font_.setUnderline(step.on);
            break;
        case PrintStep::Kind::Line:
            print(step.text);
            newLine();
            break;
        case PrintStep::Kind::Stay:
            print(step.text);
            break;
        case PrintStep::Kind::End:
            break;
        }
    }

    bool failed() const { return failed_; }

private:
    // Measured against the printer and not the screen, whose resolution would give other pixel
    // heights.
    qreal lineHeight() const { return QFontMetricsF(font_, &printer_).height(); }

    // A line that would pass the bottom of the printable area starts the next page.
    void makeRoom() {
        lineTop_ = std::max(lineTop_, lineHeight());
        // Breaks only at the start of a line, so text that stays on a line is not split from its
        // beginning. With a page of 100 and lines of 30, tops at 0, 30 and 60 fit; at 90 the line
        // would end at 120 and moves to a new page. The y_ > 0 test stops a font taller than the
        // page from leaving a blank page first.
        if (x_ == 0 && y_ > 0 && y_ + lineHeight() > pageHeight_) {
            if (!printer_.newPage()) {
                // Only noted here: painting goes on, and paintScript() reports the failure at the
                // end.
                failed_ = true;
            }
            y_ = 0;
        }
    }

    void print(const QString& text) {
        // Comes before the empty-text return so that a blank line also takes height and can start
        // a page.
        makeRoom();
        if (text.isEmpty()) {
            return;
        }
        painter_.setFont(font_);
        const QFontMetricsF metrics(font_, &printer_);
        // drawText() takes the baseline, while y_ is the top of the line, hence the ascent.
        painter_.drawText(QPointF(x_, y_ + metrics.ascent()), text);
        // The next text on this line starts here. There is no wrapping: x_ isn't compared with the
        // page width.
        x_ += metrics.horizontalAdvance(text);
    }

    void newLine() {
        // Moves down by the tallest font used: a line mixing 16 and 10 point text takes the height
        // of the 16.
        y_ += std::max(lineTop_, lineHeight());
        x_ = 0;
        // Without this reset, one tall line would widen the spacing of all the lines after it.
        lineTop_ = 0;
    }

    QPrinter& printer_;
    QPainter& painter_;
    QFont font_;
    qreal pageHeight_ = 0;
    qreal x_ = 0;
    qreal y_ = 0;
    qreal lineTop_ = 0; // tallest font used on the current line so far
    bool failed_ = false;
};

} // namespace

QString paintScript(QPrinter& printer, const PrintScript& script) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        return QStringLiteral("l'imprimante ne répond pas");
    }
    Pen pen(printer, painter);
    for (const PrintStep& step : script.steps()) {
        pen.apply(step);
        // Steps after an end step are not painted.
        if (step.kind == PrintStep::Kind::End) {
            break;
        }
    }
    // end() is called first, so the document is closed even when a page change had already failed.
    if (!painter.end() || pen.failed()) {
        return QStringLiteral("le document n'a pas pu être envoyé à l'imprimante");
    }
    return QString();
}

} // namespace comptelot::results
