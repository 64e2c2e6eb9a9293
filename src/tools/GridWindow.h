// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Window.h"

#include <QDir>
#include <QList>
#include <QSet>
#include <QStringList>

class QLabel;

namespace comptelot::tools {

// The numbers read from the grid's own file for its green highlight: the first six
// lines, each kept when it is a whole number from 1 to 100 (blanks around it
// allowed); anything else, and lines beyond the sixth, are ignored.
QSet<int> highlightedNumbers(const QStringList& lines);

// frmTableau: the numbers 1 to 100 on a grid of ten by ten, yellow, the multiples
// of ten red, and green the numbers named by "Nombres.txt" if the file is there
// when the window is made.
class GridWindow : public ui::Window {
    Q_OBJECT
public:
    static constexpr auto kFileName = "Nombres.txt";

    explicit GridWindow(const QDir& folder);

private:
    void setupControls();
    void colourCells(const QDir& folder);

    QList<QLabel*> cells_;
};

} // namespace comptelot::tools
