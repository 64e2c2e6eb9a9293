// SPDX-License-Identifier: GPL-3.0-or-later
// DEFAUT.txt as any PC may have written it: read as the program reads it at
// start, never a crash; the two names hold no line end.
#include "FuzzSupport.h"
#include "data/DataFiles.h"

using namespace comptelot::data;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::put(QStringLiteral("DEFAUT.txt"), fuzzing::bytes(data, size));
    QString error;
    const auto pupil = LoadDefaultPupil(fuzzing::folder(), &error);
    fuzzing::check(pupil.has_value() && error.isEmpty());
    for (const QString& name : {pupil->className, pupil->pupilName}) {
        fuzzing::check(!name.contains(QLatin1Char('\r')) && !name.contains(QLatin1Char('\n')));
    }
    return 0;
}
