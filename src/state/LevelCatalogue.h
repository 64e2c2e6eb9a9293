// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The levels as data: one row per level with every fact about it that is not a
// place on its own window (those are the level window's layout). The main window,
// the level windows, the series engine, the recordings table, the results line, the
// printouts, the class overview and the teacher commands all read their level facts
// and the number of levels here. Adding a level starts with one row of kLevels.

#include "state/RecordingKey.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <iterator>
#include <optional>
#include <span>

namespace comptelot {

// What the pupil does to answer.
enum class AnswerKind {
    SquaresToColour, // clicks the squares to colour them
    SquaresToCount,  // counts the coloured squares and types the count or the sum
    Boxes,           // computes the sum and types it into the box
};

// What an exercise of the level is: its exercise model (levels/Exercise.h) follows it.
enum class ExerciseKind {
    ColourHeardNumber, // colour as many squares as the number heard
    ColourShownNumber, // colour as many squares as the number shown
    CountSquares,      // type the number of coloured squares
    CountTwoBlocks,    // type the counts of two blocks as an addition
    ColourAddition,    // colour two blocks for the addition shown
    AddWithSquares,    // type the sum of two numbers, their squares shown
    AddWithoutSquares, // the same, the squares shown only with the help
};

// One range label NbTot(k): its caption, the limit that the series records, and the
// largest number an exercise draws (each number is drawn from 1 to drawMax).
struct LevelRange {
    QStringView label;
    int limit = 0;
    int drawMax = 0;
};

// One number from 1 to R: the limit is R + 1. Two numbers, each 1 to R: 2R + 2.
inline constexpr LevelRange kNumberRanges[] = {
    {u"5", 5, 4}, {u"10", 10, 9}, {u"15", 15, 14}, {u"20", 20, 19}};
inline constexpr LevelRange kSumRanges[] = {{u"10", 10, 4}, {u"20", 20, 9}};

// A recording that a step of the level plays: its name in the level's window and
// the file that holds it (under :/sounds).
struct LevelSound {
    RecordingName name = RecordingName::OLE1;
    QStringView file;
};

// The recordings each step of a series plays on the level's window.
struct LevelSounds {
    LevelSound right{RecordingName::OLE1, u"juste.wav"};
    LevelSound firstWrong{RecordingName::OLE4, u"faux-aide.wav"};
    std::optional<LevelSound> start;   // at Commencer; none where the number is heard
    bool startAtEveryExercise = false; // played again at each Suivant
    LevelSound helpAbove;              // Aide, when the answer given is above the right one
    LevelSound helpBelow;              // Aide, when it is not
    LevelSound secondWrong;            // a second wrong answer
};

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
    ExerciseKind exercise = ExerciseKind::AddWithSquares;
    bool sums = false;              // an exercise is the sum of two drawn numbers
    QStringView secondWrongMessage; // Label4
    LevelSounds sounds;
    quint32 curveColour = 0; // 0xRRGGBB: the level's line and column in the overview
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
     .exercise = ExerciseKind::ColourHeardNumber,
     .sums = false,
     .secondWrongMessage = u"Tu t'es encore trompé ! Regarde la bonne réponse. (Cases bleues)",
     .sounds = {.start = std::nullopt, // the number is said instead
                .helpAbove = {RecordingName::OLE5, u"aide-trop-de-cases.wav"},
                .helpBelow = {RecordingName::OLE6, u"aide-pas-assez.wav"},
                .secondWrong = {RecordingName::OLE7, u"encore-cases-bleues.wav"}},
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
     .exercise = ExerciseKind::ColourShownNumber,
     .sums = false,
     .secondWrongMessage = u"Tu t'es encore trompé ! Regarde la bonne réponse. (Cases bleues)",
     .sounds = {.start = LevelSound{RecordingName::OLE2, u"consigne-niveau2.wav"},
                .startAtEveryExercise = true,
                .helpAbove = {RecordingName::OLE5, u"aide-trop-de-cases.wav"},
                .helpBelow = {RecordingName::OLE6, u"aide-pas-assez.wav"},
                .secondWrong = {RecordingName::OLE7, u"encore-cases-bleues.wav"}},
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
     .exercise = ExerciseKind::CountSquares,
     .sums = false,
     .secondWrongMessage = u"Tu t'es encore trompé ! Regarde la bonne réponse ci-dessus.",
     .sounds = {.start = LevelSound{RecordingName::OLE2, u"consigne-niveau3.wav"},
                .helpAbove = {RecordingName::OLE5, u"aide-plus-petit.wav"},
                .helpBelow = {RecordingName::OLE6, u"aide-plus-grand.wav"},
                .secondWrong = {RecordingName::OLE7, u"encore-bonne-reponse.wav"}},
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
     .exercise = ExerciseKind::CountTwoBlocks,
     .sums = true,
     .secondWrongMessage = u"Tu t'es encore trompé ! Regarde la bonne réponse ci-dessus.",
     .sounds = {.start = LevelSound{RecordingName::OLE2, u"consigne-niveau4.wav"},
                .helpAbove = {RecordingName::OLE5, u"aide-lis.wav"},
                .helpBelow = {RecordingName::OLE5, u"aide-lis.wav"},
                .secondWrong = {RecordingName::OLE7, u"encore-bonne-reponse.wav"}},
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
     .exercise = ExerciseKind::ColourAddition,
     .sums = true,
     .secondWrongMessage = u"Tu t'es encore trompé ! Regarde la bonne réponse. (Cases bleues)",
     .sounds = {.start = LevelSound{RecordingName::OLE2, u"consigne-niveau5.wav"},
                .helpAbove = {RecordingName::OLE5, u"aide-lis.wav"},
                .helpBelow = {RecordingName::OLE5, u"aide-lis.wav"},
                .secondWrong = {RecordingName::OLE6, u"encore-cases-bleues.wav"}},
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
     .exercise = ExerciseKind::AddWithSquares,
     .sums = true,
     .secondWrongMessage = u"Tu t'es encore trompé ! Regarde la bonne réponse ci-dessus.",
     .sounds = {.start = LevelSound{RecordingName::OLE2, u"consigne-niveaux6-7.wav"},
                .helpAbove = {RecordingName::OLE5, u"aide-lis.wav"},
                .helpBelow = {RecordingName::OLE5, u"aide-lis.wav"},
                .secondWrong = {RecordingName::OLE7, u"encore-bonne-reponse.wav"}},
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
     .exercise = ExerciseKind::AddWithoutSquares,
     .sums = true,
     .secondWrongMessage = u"Tu t'es encore trompé ! Regarde la bonne réponse ci-dessus.",
     .sounds = {.start = LevelSound{RecordingName::OLE2, u"consigne-niveaux6-7.wav"},
                .helpAbove = {RecordingName::OLE5, u"aide-lis.wav"},
                .helpBelow = {RecordingName::OLE5, u"aide-lis.wav"},
                .secondWrong = {RecordingName::OLE7, u"encore-bonne-reponse.wav"}},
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
