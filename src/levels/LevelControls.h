// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The controls of the level windows, made with their names, texts, looks and
// places: those every level window shows, and those a level makes for itself.

#include <QList>
#include <QRect>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QWidget;

namespace ui {
class Outline;
class SquareLabel;
class TextBox;
} // namespace ui

namespace comptelot {
struct LevelInfo;
}

namespace comptelot::levels {

struct LevelLayout;

// The controls that every level window has, named by what they do; the object name
// of each is given beside it.
struct CommonControls {
    QLabel* pupilName = nullptr;           // lblNomElève
    QLabel* className = nullptr;           // lblClasse
    QLabel* instruction = nullptr;         // lblConsDép
    QList<ui::SquareLabel*> rangeLabels;   // NbTot(k)
    QLabel* rangeText = nullptr;           // lblNbInf
    QPushButton* startButton = nullptr;    // CmdCommencer
    QPushButton* checkButton = nullptr;    // cmdValider
    QPushButton* helpButton = nullptr;     // cmdAide
    ui::Outline* helpOutline = nullptr;    // Shape1, around cmdAide
    QPushButton* nextButton = nullptr;     // cmdSuivant
    QPushButton* closeButton = nullptr;    // cmdFermer
    QLabel* rightMark = nullptr;           // Label3, "Juste"
    QLabel* wrongMark = nullptr;           // lblFaux, "Faux"
    QLabel* secondWrongMessage = nullptr;  // Label4
    QLabel* exerciseCaption = nullptr;     // lblEssais
    QLabel* exerciseNumber = nullptr;      // lblNbEssais
    QLabel* scoreCaption = nullptr;        // lblScore
    QLabel* score = nullptr;               // lblNbPoints
    QProgressBar* progress = nullptr;      // ProgressBar1
    QTimer* congratulationTimer = nullptr; // Timer1
    QTimer* endTimer = nullptr;            // Timer3
};

// Makes the common controls of the level on the window, in the order they are
// stacked (the orange outline under the buttons): the level's texts from the
// catalogue, its places from its layout.
CommonControls makeCommonControls(QWidget* window, const LevelInfo& level,
                                  const LevelLayout& layout);

// The two blocks of squares of a level that has two, as assistive technology names
// their squares ("Case 3 du haut").
inline const QString kTopBlock = QStringLiteral("du haut");
inline const QString kBottomBlock = QStringLiteral("du bas");

// count squares Name(0..count-1) in rows of five from (360, top), white, framed,
// Times New Roman 48, named "Case 1", "Case 2"... for assistive technology, followed
// by the block ("du haut", "du bas") where a level has two; the squares a pupil
// colours carry their tooltip and their keyboard outline.
QList<ui::SquareLabel*> makeSquares(QWidget* window, const QString& name, int count, int top,
                                    bool clickable, const QString& block = {});
// A help label: framed, magenta bold on pale green, centred.
QLabel* makeHelpLabel(QWidget* window, const QString& name, const QRect& place, qreal points);
// A question label showing a number: framed, dark blue on light green, centred.
QLabel* makeQuestionLabel(QWidget* window, const QString& name, const QRect& place, qreal points);
// A sign of the question ("+", "="): bold, centred, on the window background.
QLabel* makeSignLabel(QWidget* window, const QString& name, const QString& sign, const QRect& place,
                      qreal points);
// An answer box: one line, centred, black on light green, digits only; Backspace
// kept or discarded.
ui::TextBox* makeAnswerBox(QWidget* window, const QString& name, const QRect& place, qreal points,
                           bool backspaceKept);

} // namespace comptelot::levels
