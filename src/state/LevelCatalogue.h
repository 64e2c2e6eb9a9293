// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The seven levels as data: one row per level with every fact about it that is not
// a place on its own window (those are the level window's layout). The main window,
// the level windows, the results line, the printouts, the class overview and the
// teacher commands all read their level texts and the number of levels here.
// Adding a level starts with one row of kLevels.

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <iterator>
#include <span>

namespace comptelot {

// What the pupil does to answer.
enum class AnswerKind {
    SquaresToColour, // clicks the squares to colour them
    SquaresToCount,  // counts the coloured squares and types the count or the sum
    Boxes,           // computes the sum and types it into the box
};

// One range label NbTot(k): its caption and the limit that the series records.
struct LevelRange {
    QStringView label;
    int limit = 0;
};

inline constexpr LevelRange kNumberRanges[] = {{u"5", 5}, {u"10", 10}, {u"15", 15}, {u"20", 20}};
inline constexpr LevelRange kSumRanges[] = {{u"10", 10}, {u"20", 20}};

struct LevelInfo {
    int number = 0;
    QStringView windowName;             // frmNiveau1
    QStringView caption;                // the window's title
    QStringView title;                  // lblNiveau, and the level's column elsewhere
    QStringView heading;                // Label1
    QStringView description;            // the main window's label beside cmdN, and printouts
    QStringView instruction;            // lblConsDép
    std::span<const LevelRange> ranges; // NbTot(0), NbTot(1)...
    QStringView rangeText;              // lblNbInf and the results line, before the limit
    AnswerKind answer = AnswerKind::Boxes;
    bool sums = false;                // an exercise is the sum of two drawn numbers
    QStringView secondWrongMessage;   // Label4
    QStringView secondWrongRecording; // played at a second wrong answer
    quint32 curveColour = 0;          // 0xRRGGBB: the level's line and column in the overview
};

// clang-format off
inline constexpr LevelInfo kLevels[] = {
    {.number = 1,
     .windowName = u"frmNiveau1",
     .caption = u"Colorier le nombre de cases indiqué oralement",
     .title = u"Niveau 1",
     .heading = u"Colorier les cases",
     .description = u"Colorier le nombre de cases indiquées oralement",
     .instruction = u"Cliquez sur le nombre maximum de cases à colorier, puis cliquez sur commencer.",
     .ranges = kNumberRanges,
     .rangeText = u"Nombres inférieurs à",
     .answer = AnswerKind::SquaresToColour,
     .sums = false,
     .secondWrongMessage = u"Tu t'es encore trompé ! Regarde la bonne réponse. (Cases bleues)",
     .secondWrongRecording = u"OLE7",
     .curveColour = 0xFF0000},
    {.number = 2,
     .windowName = u"frmNiveau2",
     .caption = u"Colorier le nombre de cases indiqué sur l'écran",
     .title = u"Niveau 2",
     .heading = u"Colorier les cases",
     .description = u"Colorier le nombre de cases indiquées sur l'écran",
     .instruction = u"Cliquez sur le nombre maximum de cases à colorier, puis cliquez sur commencer.",
     .ranges = kNumberRanges,
     .rangeText = u"Nombres inférieurs à",
     .answer = AnswerKind::SquaresToColour,
     .sums = false,
     .secondWrongMessage = u"Tu t'es encore trompé ! Regarde la bonne réponse. (Cases bleues)",
     .secondWrongRecording = u"OLE7",
     .curveColour = 0x00A000},
    {.number = 3,
     .windowName = u"frmNiveau3",
     .caption = u"Ecrire le nombre de cases coloriées",
     .title = u"Niveau 3",
     .heading = u"Ecrire le nombre de cases",
     .description = u"Ecrire le nombre de cases coloriées",
     .instruction = u"Cliquez sur le nombre maximum de cases coloriées, puis cliquez sur commencer.",
     .ranges = kNumberRanges,
     .rangeText = u"Nombres inférieurs à",
     .answer = AnswerKind::SquaresToCount,
     .sums = false,
     .secondWrongMessage = u"Tu t'es encore trompé ! Regarde la bonne réponse ci-dessus.",
     .secondWrongRecording = u"OLE7",
     .curveColour = 0x0000FF},
    {.number = 4,
     .windowName = u"frmNiveau4",
     .caption = u"Ecrire la somme correspondant aux cases coloriées",
     .title = u"Niveau 4",
     .heading = u"Ecrire la somme",
     .description = u"Ecrire la somme correspondant aux cases coloriées",
     .instruction = u"Cliquez sur le nombre maximum de cases coloriées, puis cliquez sur commencer.",
     .ranges = kSumRanges,
     .rangeText = u"Sommes inférieures à",
     .answer = AnswerKind::SquaresToCount,
     .sums = true,
     .secondWrongMessage = u"Tu t'es encore trompé ! Regarde la bonne réponse ci-dessus.",
     .secondWrongRecording = u"OLE7",
     .curveColour = 0xFF00FF},
    {.number = 5,
     .windowName = u"frmNiveau5",
     .caption = u"Colorier les cases correspondant à la somme indiquée",
     .title = u"Niveau 5",
     .heading = u"Colorier les cases",
     .description = u"Colorier les cases suivant la somme indiquée",
     .instruction = u"Cliquez sur le nombre maximum de cases coloriées, puis cliquez sur commencer.",
     .ranges = kSumRanges,
     .rangeText = u"Sommes inférieures à",
     .answer = AnswerKind::SquaresToColour,
     .sums = true,
     .secondWrongMessage = u"Tu t'es encore trompé ! Regarde la bonne réponse. (Cases bleues)",
     .secondWrongRecording = u"OLE6",
     .curveColour = 0xFF8000},
    {.number = 6,
     .windowName = u"frmNiveau6",
     .caption = u"Calculer la somme de 2 nombres de 1 chiffre (avec visualisation)",
     .title = u"Niveau 6",
     .heading = u"Calculer la somme",
     .description = u"Calculer la somme de 2 nombres de 1 chiffre (avec visualisation)",
     .instruction = u"Cliquez sur la somme maximale à calculer, puis cliquez sur commencer.",
     .ranges = kSumRanges,
     .rangeText = u"Sommes inférieures à",
     .answer = AnswerKind::Boxes,
     .sums = true,
     .secondWrongMessage = u"Tu t'es encore trompé ! Regarde la bonne réponse ci-dessus.",
     .secondWrongRecording = u"OLE7",
     .curveColour = 0x800080},
    {.number = 7,
     .windowName = u"frmNiveau7",
     .caption = u"Calculer la somme de 2 nombres de 1 chiffre (sans visualisation)",
     .title = u"Niveau 7",
     .heading = u"Calculer la somme",
     .description = u"Calculer la somme de 2 nombres de 1 chiffre (sans visualisation)",
     .instruction = u"Cliquez sur la somme maximale à calculer, puis cliquez sur commencer.",
     .ranges = kSumRanges,
     .rangeText = u"Sommes inférieures à",
     .answer = AnswerKind::Boxes,
     .sums = true,
     .secondWrongMessage = u"Tu t'es encore trompé ! Regarde la bonne réponse ci-dessus.",
     .secondWrongRecording = u"OLE7",
     .curveColour = 0x008080},
};
// clang-format on

// The number of levels; they are numbered 1 to levelCount in table order.
inline constexpr int levelCount = int(std::size(kLevels));

// The row of level 1 to levelCount; nullptr for any other number.
const LevelInfo* findLevel(int number);
// The row of a level that exists (a number out of range is taken as the nearest level).
const LevelInfo& levelInfo(int number);
// The level whose number is exactly this text ("4"); nullptr for anything else
// (" 4", "04", "4.0").
const LevelInfo* levelNamed(QStringView text);

// What lblNbInf shows and the results line records: the range text, one space and
// the limit ("Sommes inférieures à 20").
QString rangeCaption(const LevelInfo& level, int limit);

} // namespace comptelot
