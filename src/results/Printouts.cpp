// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/Printouts.h"

#include "results/ClassResults.h"
#include "state/LevelCatalogue.h"

namespace comptelot::results {

namespace {
// Builds the two printed documents, one pupil's results and a whole class's results for one level,
// as print scripts, and reads the number at the start of a text. Nothing is sent to a printer
// here. Both documents set Times for titles and the column header, then Courier for the results
// lines. Font settings carry from step to step, so moving a step changes the look of what follows.
const QString kTimes = QStringLiteral("Times New Roman");
const QString kCourier = QStringLiteral("Courier New");
} // namespace

QString headerLine() {
    // Counting characters from 0, the words start at 7, 34, 83 and 134. Both documents print this
    // in Times at 10 points, so the gaps are tied to that font.
    return QString(7, QLatin1Char(' ')) + QStringLiteral("Niveau") + QString(21, QLatin1Char(' ')) +
           QStringLiteral("Score") + QString(44, QLatin1Char(' ')) + QStringLiteral("Date") +
           QString(47, QLatin1Char(' ')) + QStringLiteral("Tables");
}

// Reads as much of the start as forms a number and ignores the rest: "12abc" gives 12, " -3.5e2x"
// gives -350, "12,5" gives 12 and "abc" gives 0.
double leadingNumber(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) {
        ++i;
    }
    const qsizetype start = i;
    // Moves i past the digits and returns how many there were, which tells a real number from a
    // lone sign or point.
    auto digits = [&] {
        const qsizetype from = i;
        while (i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) {
            ++i;
        }
        return i - from;
    };
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        ++i;
    }
    qsizetype count = digits();
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        count += digits();
    }
    if (count == 0) {
        return 0;
    }
    // Marks the end before trying the exponent, so that "3e" or "3e+" still reads as 3.
    qsizetype end = i;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
            ++i;
        }
        if (digits() > 0) {
            end = i;
        }
    }
    bool ok = false;
    const double value = text.mid(start, end - start).toDouble(&ok);
    // A value too large for a double, such as "1e999", also gives 0.
    return ok ? value : 0;
}

PrintScript pupilPrintout(const QString& pupilName, const QStringList& resultsLines) {
    PrintScript script;
    script.fontName(kTimes).fontSize(14).line();
    script.underline(true).line(QStringLiteral("Résultats de ") + pupilName).line();
    script.fontSize(10).underline(false).line(headerLine());
    script.fontName(kCourier).fontSize(12);
    for (const QString& line : resultsLines) {
        script.line(line);
    }
    script.end();
    return script;
}

PrintScript levelPrintout(const QDir& folder, const QString& className, const QString& levelText,
                          QStringList* problems) {
    PrintScript script;
    script.line();
    script.fontName(kTimes).fontSize(16).underline(true).italic(true);
    script.stay(levelText + QStringLiteral("   "));
    // Only a level's number written as is names it ("4", not " 4" nor "04").
    const LevelInfo* level = levelNamed(levelText);
    if (!level) {
        // Lands on the same line as the typed text: "99   Ce niveau n'existe pas !". No file has
        // been read by then.
        script.stay(QStringLiteral("Ce niveau n'existe pas !")).end();
        return script;
    }
    script.line(level->description.toString());
    script.underline(false).fontSize(12).line();
    script.italic(false).bold(true).line();
    script.bold(false).fontSize(10).line(headerLine());
    const auto pupils = classPupils(folder, className, problems);
    // Without a readable class list the document keeps its title and column header only.
    if (!pupils) {
        script.end();
        return script;
    }
    for (const QString& pupil : *pupils) {
        // Set again for each pupil, because the previous one left Courier at 12. A pupil with no
        // line for the level still gets a title.
        script.fontName(kTimes).fontSize(14).line();
        script.underline(true).line(QStringLiteral("Résultats de ") + pupil);
        script.fontName(kCourier).fontSize(12).underline(false);
        for (const QString& line : pupilLevelLines(folder, pupil, levelText, problems)) {
            script.line(line);
        }
    }
    script.end();
    return script;
}

} // namespace comptelot::results
