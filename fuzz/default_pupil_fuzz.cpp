// SPDX-License-Identifier: GPL-3.0-or-later
// DEFAUT.txt as any PC may have written it: read as the program reads it at
// start, never a crash; the two names hold no line end and are cut for showing.
#include "FuzzSupport.h"
#include "data/DataFiles.h"

using namespace comptelot::data;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const DefaultPupil pupil = parseDefaultPupil(fuzzing::bytes(data, size));
    for (const QString& name : {pupil.className, pupil.pupilName}) {
        fuzzing::check(!name.contains(QLatin1Char('\r')) && !name.contains(QLatin1Char('\n')));
        fuzzing::check(name.size() <= kMaxShownLineChars + 1);
    }
    return 0;
}
