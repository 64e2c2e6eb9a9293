// SPDX-License-Identifier: GPL-3.0-or-later
// The class list as any PC may have written it, read as the class dialog reads it:
// never a crash or a hang, one item per line, no line end inside an item, long
// lines cut for showing.
#include "FuzzSupport.h"
#include "data/DataFiles.h"

using namespace comptelot::data;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray content = fuzzing::bytes(data, size);
    fuzzing::put(QStringLiteral("CLASSES.txt"), content);
    QString error;
    const QStringList items = LoadClassList(fuzzing::folder(), &error);
    fuzzing::check(error.isEmpty());
    qsizetype ends = content.count('\r') + content.count('\n');
    fuzzing::check(items.size() <= ends + 1);
    for (const QString& item : items) {
        fuzzing::check(!item.contains(QLatin1Char('\r')) && !item.contains(QLatin1Char('\n')));
        fuzzing::check(item.size() <= kMaxShownLineChars + 1);
    }
    return 0;
}
