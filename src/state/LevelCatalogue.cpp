// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/LevelCatalogue.h"

#include <algorithm>

namespace comptelot {

// levelInfo() clamps between 1 and levelCount, which needs an upper bound of at least 1.
static_assert(levelCount > 0);
// findLevel() and levelInfo() take row number - 1 without searching, so a row out of order would
// give another level's facts.
static_assert(
    [] {
        for (int i = 0; i < levelCount; ++i) {
            if (kLevels[i].number != i + 1) {
                return false;
            }
        }
        return true;
    }(),
    "the levels are numbered 1, 2, 3... in table order");
static_assert(
    [] {
        for (const LevelInfo& level : kLevels) {
            for (const LevelRange& range : level.ranges) {
                // With a largest draw of 9, one number gives a limit of 10 and two numbers give
                // 20: the limit is above the largest possible answer, 9 or 18.
                const int limit = level.sums ? 2 * range.drawMax + 2 : range.drawMax + 1;
                if (range.drawMax < 1 || range.limit != limit) {
                    return false;
                }
            }
        }
        return true;
    }(),
    "a range's limit follows from its largest draw R: R + 1 for one number, 2R + 2 for two");

const LevelInfo* findLevel(int number) {
    return number >= 1 && number <= levelCount ? &kLevels[number - 1] : nullptr;
}

// 0 or a negative number gives the first row, and a number past the end gives the last.
const LevelInfo& levelInfo(int number) {
    return kLevels[std::clamp(number, 1, levelCount) - 1];
}

const LevelInfo* levelNamed(QStringView text) {
    for (const LevelInfo& level : kLevels) {
        if (text == QString::number(level.number)) {
            return &level;
        }
    }
    return nullptr;
}

QString rangeCaption(const LevelInfo& level, int limit) {
    return level.rangeText.toString() + QLatin1Char(' ') + QString::number(limit);
}

} // namespace comptelot
