// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QPrinter;

// The printer as a line printer: a font (name, size, bold, italic, underline), text
// printed either ending the line or staying on it, lines that flow onto a new page at
// the bottom of the printable area, and the end of the document. A printout is first
// built as a list of steps, which tests read without a printer, then painted.
namespace comptelot::results {

struct PrintStep {
    enum class Kind { FontName, FontSize, Bold, Italic, Underline, Line, Stay, End };
    Kind kind;
    QString text; // FontName, Line, Stay
    qreal size = 0;
    bool on = false;
};

class PrintScript {
public:
    PrintScript& fontName(const QString& name);
    PrintScript& fontSize(qreal points);
    PrintScript& bold(bool on);
    PrintScript& italic(bool on);
    PrintScript& underline(bool on);
    PrintScript& line(const QString& text = QString()); // prints and ends the line
    PrintScript& stay(const QString& text);             // prints and stays on the line
    PrintScript& end();                                 // ends the document

    const QList<PrintStep>& steps() const { return steps_; }
    bool isEmpty() const { return steps_.isEmpty(); }

    // One readable entry per step: "font Courier New", "size 12", "bold on",
    // "line Résultats de Léa", "stay 4   ", "end".
    QStringList describe() const;
    // The text as it comes out on paper, one entry per printed line.
    QStringList textLines() const;

private:
    QList<PrintStep> steps_;
};

// The font a new document starts with, before any is set.
inline const QString kPrinterStartFont = QStringLiteral("Times New Roman");
constexpr qreal kPrinterStartSize = 12;

// Paints the steps on the printer, page after page, and ends the document. Returns an
// empty text, or why printing failed.
QString paintScript(QPrinter& printer, const PrintScript& script);

} // namespace comptelot::results
