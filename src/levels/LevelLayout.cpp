// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/LevelLayout.h"

#include <algorithm>
#include <iterator>

namespace comptelot::levels {

namespace {

const QString kColourSquares = QStringLiteral("Colorier les cases");
const QString kAddUp = QStringLiteral("Calculer la somme");
const QString kSquaresToColour = QStringLiteral(
    "Cliquez sur le nombre maximum de cases à colorier, puis cliquez sur commencer.");
const QString kColouredSquares =
    QStringLiteral("Cliquez sur le nombre maximum de cases coloriées, puis cliquez sur commencer.");
const QString kSumToCompute =
    QStringLiteral("Cliquez sur la somme maximale à calculer, puis cliquez sur commencer.");
const QString kNumbersBelow = QStringLiteral("Nombres inférieurs à");
const QString kSumsBelow = QStringLiteral("Sommes inférieures à");
const QStringList kNumberRanges = {QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15"),
                                   QStringLiteral("20")};
const QStringList kSumRanges = {QStringLiteral("10"), QStringLiteral("20")};
const QList<int> kNumberLefts = {2640, 4440, 6240, 8040};
const QList<int> kSumLefts = {3480, 7200};
const QString kSeeBlueSquares =
    QStringLiteral("Tu t'es encore trompé ! Regarde la bonne réponse. (Cases bleues)");
const QString kSeeAbove =
    QStringLiteral("Tu t'es encore trompé ! Regarde la bonne réponse ci-dessus.");
const QString kOle6 = QStringLiteral("OLE6");
const QString kOle7 = QStringLiteral("OLE7");

const LevelLayout kLayouts[] = {
    {.caption = QStringLiteral("Colorier le nombre de cases indiqué oralement"),
     .heading = kColourSquares,
     .instruction = kSquaresToColour,
     .rangePrefix = kNumbersBelow,
     .rangeLabels = kNumberRanges,
     .secondWrongMessage = kSeeBlueSquares,
     .secondWrongRecording = kOle7,
     .sums = false,
     .headingAt = {480, 1365},
     .pupilNameLeft = 5220,
     .classNameLeft = 9585,
     .rangeTextAt = {360, 1920},
     .rangeLefts = kNumberLefts,
     .secondWrongTop = 4440,
     .progressTop = 7080},
    {.caption = QStringLiteral("Colorier le nombre de cases indiqué sur l'écran"),
     .heading = kColourSquares,
     .instruction = kSquaresToColour,
     .rangePrefix = kNumbersBelow,
     .rangeLabels = kNumberRanges,
     .secondWrongMessage = kSeeBlueSquares,
     .secondWrongRecording = kOle7,
     .sums = false,
     .headingAt = {480, 1365},
     .pupilNameLeft = 5220,
     .classNameLeft = 9585,
     .rangeTextAt = {360, 1920},
     .rangeLefts = kNumberLefts,
     .secondWrongTop = 4440,
     .progressTop = 7080},
    {.caption = QStringLiteral("Ecrire le nombre de cases coloriées"),
     .heading = QStringLiteral("Ecrire le nombre de cases"),
     .instruction = kColouredSquares,
     .rangePrefix = kNumbersBelow,
     .rangeLabels = kNumberRanges,
     .secondWrongMessage = kSeeAbove,
     .secondWrongRecording = kOle7,
     .sums = false,
     .headingAt = {360, 1417},
     .pupilNameLeft = 5400,
     .classNameLeft = 9720,
     .rangeTextAt = {360, 2040},
     .rangeLefts = kNumberLefts,
     .secondWrongTop = 4440,
     .progressTop = 7080},
    {.caption = QStringLiteral("Ecrire la somme correspondant aux cases coloriées"),
     .heading = QStringLiteral("Ecrire la somme"),
     .instruction = kColouredSquares,
     .rangePrefix = kSumsBelow,
     .rangeLabels = kSumRanges,
     .secondWrongMessage = kSeeAbove,
     .secondWrongRecording = kOle7,
     .sums = true,
     .headingAt = {360, 1410},
     .pupilNameLeft = 5400,
     .classNameLeft = 9720,
     .rangeTextAt = {360, 2040},
     .rangeLefts = kSumLefts,
     .secondWrongTop = 4440,
     .progressTop = 7080},
    {.caption = QStringLiteral("Colorier les cases correspondant à la somme indiquée"),
     .heading = kColourSquares,
     .instruction = kColouredSquares,
     .rangePrefix = kSumsBelow,
     .rangeLabels = kSumRanges,
     .secondWrongMessage = kSeeBlueSquares,
     .secondWrongRecording = kOle6,
     .sums = true,
     .headingAt = {360, 1410},
     .pupilNameLeft = 5400,
     .classNameLeft = 9720,
     .rangeTextAt = {480, 2040},
     .rangeLefts = kSumLefts,
     .secondWrongTop = 4440,
     .progressTop = 7080},
    {.caption = QStringLiteral("Calculer la somme de 2 nombres de 1 chiffre (avec visualisation)"),
     .heading = kAddUp,
     .instruction = kSumToCompute,
     .rangePrefix = kSumsBelow,
     .rangeLabels = kSumRanges,
     .secondWrongMessage = kSeeAbove,
     .secondWrongRecording = kOle7,
     .sums = true,
     .headingAt = {360, 1410},
     .pupilNameLeft = 5400,
     .classNameLeft = 9720,
     .rangeTextAt = {360, 2040},
     .rangeLefts = kSumLefts,
     .secondWrongTop = 4200,
     .progressTop = 7080},
    {.caption = QStringLiteral("Calculer la somme de 2 nombres de 1 chiffre (sans visualisation)"),
     .heading = kAddUp,
     .instruction = kSumToCompute,
     .rangePrefix = kSumsBelow,
     .rangeLabels = kSumRanges,
     .secondWrongMessage = kSeeAbove,
     .secondWrongRecording = kOle7,
     .sums = true,
     .headingAt = {360, 1410},
     .pupilNameLeft = 5400,
     .classNameLeft = 9720,
     .rangeTextAt = {360, 2040},
     .rangeLefts = kSumLefts,
     .secondWrongTop = 4200,
     .progressTop = 7200},
};

} // namespace

const LevelLayout& levelLayout(int level) {
    const int count = int(std::size(kLayouts));
    return kLayouts[std::clamp(level, 1, count) - 1];
}

} // namespace comptelot::levels
