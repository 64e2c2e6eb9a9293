// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/LevelLayout.h"

#include "state/LevelCatalogue.h"

#include <algorithm>
#include <iterator>

namespace comptelot::levels {

namespace {

// Holds the places that vary between level windows, one row per level, and hands out the row for a
// level number. The two lists of range places must stay above the table, which copies them while
// it is being initialised.
const QList<int> kFourRanges = {2640, 4440, 6240, 8040};
// Both lists are centred under lblConsDep, which spans 2640 to 9255: four labels 1215 wide end at
// 8040 + 1215 = 9255, and two leave 840 on either side.
const QList<int> kTwoRanges = {3480, 7200};

// A row carries no level number: its position is the level minus 1, so the order must follow the
// levels.
const LevelLayout kLayouts[] = {
    {.headingAt = {480, 1365},
     .pupilNameLeft = 5220,
     .classNameLeft = 9585,
     .rangeTextAt = {360, 1920},
     .rangeLefts = kFourRanges,
     .secondWrongTop = 4440,
     .progressTop = 7080},
    {.headingAt = {480, 1365},
     .pupilNameLeft = 5220,
     .classNameLeft = 9585,
     .rangeTextAt = {360, 1920},
     .rangeLefts = kFourRanges,
     .secondWrongTop = 4440,
     .progressTop = 7080},
    {.headingAt = {360, 1417},
     .pupilNameLeft = 5400,
     .classNameLeft = 9720,
     .rangeTextAt = {360, 2040},
     .rangeLefts = kFourRanges,
     .secondWrongTop = 4440,
     .progressTop = 7080},
    {.headingAt = {360, 1410},
     .pupilNameLeft = 5400,
     .classNameLeft = 9720,
     .rangeTextAt = {360, 2040},
     .rangeLefts = kTwoRanges,
     .secondWrongTop = 4440,
     .progressTop = 7080},
    {.headingAt = {360, 1410},
     .pupilNameLeft = 5400,
     .classNameLeft = 9720,
     .rangeTextAt = {480, 2040},
     .rangeLefts = kTwoRanges,
     .secondWrongTop = 4440,
     .progressTop = 7080},
    {.headingAt = {360, 1410},
     .pupilNameLeft = 5400,
     .classNameLeft = 9720,
     .rangeTextAt = {360, 2040},
     .rangeLefts = kTwoRanges,
     .secondWrongTop = 4200,
     .progressTop = 7080},
    {.headingAt = {360, 1410},
     .pupilNameLeft = 5400,
     .classNameLeft = 9720,
     .rangeTextAt = {360, 2040},
     .rangeLefts = kTwoRanges,
     .secondWrongTop = 4200,
     .progressTop = 7200},
};

// Checks the number of rows, not their order; with a row missing, levelLayout() would read past
// the end.
static_assert(std::size(kLayouts) == levelCount, "one row of places per level of the catalogue");

} // namespace

// The clamp comes before the subtraction: level 0 becomes 1 and takes row 0, level 9 becomes 7 and
// takes row 6.
const LevelLayout& levelLayout(int level) {
    return kLayouts[std::clamp(level, 1, levelCount) - 1];
}

} // namespace comptelot::levels
