// SPDX-License-Identifier: GPL-3.0-or-later
// Class and pupil names as typed or as read from a list file: a name the checks
// accept makes a file name that stays in the working folder and that a Windows
// server takes as it is (no separator, reserved sign or control character, no
// device name, no final dot or space, not too long). The first byte chooses the
// kind of name and how the rest is read (UTF-8 or Windows-1252).
#include "FuzzSupport.h"
#include "data/Cp1252.h"
#include "data/Names.h"

using namespace comptelot::data;

namespace {

// Windows refuses these as a file name's stem, whatever follows the first dot.
bool windowsDevice(const QString& fileName) {
    QString stem = fileName.section(QLatin1Char('.'), 0, 0);
    while (stem.endsWith(QLatin1Char(' '))) {
        stem.chop(1);
    }
    stem = stem.toUpper();
    for (const char* device : {"CON", "PRN", "AUX", "NUL"}) {
        if (stem == QLatin1String(device)) {
            return true;
        }
    }
    if (stem.size() == 4 &&
        (stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT")))) {
        const QChar c = stem.at(3);
        return (c >= QLatin1Char('1') && c <= QLatin1Char('9')) || c == QChar(0xB9) ||
               c == QChar(0xB2) || c == QChar(0xB3);
    }
    return false;
}

void checkFileName(const QString& file) {
    const QDir& folder = fuzzing::folder();
    fuzzing::check(!file.isEmpty() && file != QLatin1String(".") && file != QLatin1String(".."));
    for (QChar c : file) {
        fuzzing::check(c.unicode() >= 0x20 && c.unicode() != 0x7F);
        fuzzing::check(!QStringLiteral("\\/:*?\"<>|").contains(c));
    }
    fuzzing::check(!file.endsWith(QLatin1Char('.')) && !file.endsWith(QLatin1Char(' ')));
    fuzzing::check(!windowsDevice(file));
    fuzzing::check(storableInCp1252(file));
    fuzzing::check(QFile::encodeName(file).size() + int(sizeof(".lock.rmlock") - 1) <= 255);
    const QString path = QDir::cleanPath(folder.filePath(file));
    fuzzing::check(path == folder.path() + QLatin1Char('/') + file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const QByteArray raw = fuzzing::bytes(data + 1, size - 1);
    const QString typed =
        data[0] & 2 ? decodeCp1252(raw) : QString::fromUtf8(raw.constData(), raw.size());
    const QString name = normalisedName(typed);
    const NameKind kind = data[0] & 1 ? NameKind::Class : NameKind::Pupil;
    const NameProblem problem = checkName(kind, name);
    const auto file = kind == NameKind::Class ? pupilListFileName(name) : resultsFileName(name);
    fuzzing::check(file.has_value() == (problem == NameProblem::None));
    if (file) {
        checkFileName(*file);
        // The same name in other capitals or small letters, one letter for one as a
        // Windows server compares names, is the same name.
        QString upper = name;
        QString lower = name;
        for (qsizetype i = 0; i < name.size(); ++i) {
            upper[i] = name.at(i).toUpper();
            lower[i] = name.at(i).toLower();
        }
        fuzzing::check(sameName(name, upper) && sameName(name, lower));
    } else {
        fuzzing::check(!refusalText(kind, problem).isEmpty());
    }
    return 0;
}
