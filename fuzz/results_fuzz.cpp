// SPDX-License-Identifier: GPL-3.0-or-later
// A pupil's results file as any PC may have written it, read as the teacher's
// overview reads it: never a crash, only plausible records. Then the writer's own
// line for values taken from the input reads back to the same values.
#include "FuzzSupport.h"
#include "data/ResultLine.h"
#include "state/LevelCatalogue.h"

using namespace comptelot;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const data::ResultRecord& r : data::parseResultsFile(fuzzing::bytes(data, size))) {
        fuzzing::check(r.level >= 1 && r.level <= levelCount && r.score >= 0 && r.score <= 100);
        fuzzing::check(r.date.isValid());
    }
    if (size < 8) {
        return 0;
    }
    // As a level writes it: a level of the catalogue, score 0 to 100, a date, a limit.
    const int level = 1 + data[0] % levelCount;
    const int score = data[1] % 101;
    const QDate date = QDate(1900, 1, 1).addDays((data[2] | data[3] << 8 | data[4] << 16) % 73000);
    const int limit = data[5] | data[6] << 8 | (data[7] & 0x7F) << 16;
    const QString line = data::resultLine(level, score, date, limit);
    const auto back = data::parseResultLine(line);
    fuzzing::check(back.has_value());
    fuzzing::check(back->level == level && back->score == score && back->date == date);
    fuzzing::check(back->range == (level <= 3 ? QStringLiteral("Nombres inférieurs à ")
                                              : QStringLiteral("Sommes inférieures à ")) +
                                      QString::number(limit));
    return 0;
}
