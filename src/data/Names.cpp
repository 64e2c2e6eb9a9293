// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/Names.h"

#include "data/Cp1252.h"

#include <QFile>
#include <QStringList>

namespace comptelot::data {

namespace {

// A file name holds at most 255 bytes. A rewrite goes through a temporary file
// named after the file with 7 more characters (".XXXXXX"); the lock file adds
// ".lock", and clearing a stale lock takes a guard named after the lock with
// ".rmlock". Room is kept for 19 bytes, as older copies of the program on the
// same folder may add ".rmlock" twice.
constexpr int kMaxFileNameBytes = 255 - int(sizeof(".lock.rmlock.rmlock") - 1);

// Nothing is checked here: checkName measures and tests what this builds, and the two functions
// that hand out file names call checkName first. Class "6A" gives "ELEVES6A.txt", pupil "Léa"
// gives "Léa.txt".
QString fileNameFor(NameKind kind, const QString& name) {
    return kind == NameKind::Class ? QStringLiteral("ELEVES") + name + QStringLiteral(".txt")
                                   : name + QStringLiteral(".txt");
}

// Compares whole file names without regard to case, because a Windows or Samba server would open
// Nombres.txt for a pupil called "nombres".
bool isReservedPupil(const QString& name) {
    const QString file = name + QStringLiteral(".txt");
    for (const QString& own : {kClassListFile, kDefaultPupilFile, kNumbersFile}) {
        if (file.compare(own, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    // A pupil file with this prefix would land on a class's pupil list: "Eleves6A" would give
    // "Eleves6A.txt", the list of class 6A on a server that ignores case.
    return name.startsWith(QStringLiteral("ELEVES"), Qt::CaseInsensitive);
}

// The device names that Windows refuses as a file name, with any extension.
bool isWindowsDevice(const QString& fileName) {
    // Only the part before the first dot counts, without spaces around it: pupil "aux.b" gives
    // "aux.b.txt", whose stem is "AUX", and is refused. A class file never matches, as its stem
    // starts with "ELEVES".
    const QString stem = fileName.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    static const QStringList devices = {QStringLiteral("CON"), QStringLiteral("PRN"),
                                        QStringLiteral("AUX"), QStringLiteral("NUL")};
    if (devices.contains(stem)) {
        return true;
    }
    // The stem must be exactly four characters long, so "COM1" is refused while "COM10" and "COMA"
    // pass.
    if (stem.size() == 4 &&
        (stem.startsWith(QStringLiteral("COM")) || stem.startsWith(QStringLiteral("LPT")))) {
        // Windows takes the superscript digits ¹ ² ³ as digits here too.
        const QChar digit = stem.at(3);
        return (digit >= QLatin1Char('0') && digit <= QLatin1Char('9')) || digit == QChar(0xB9) ||
               digit == QChar(0xB2) || digit == QChar(0xB3);
    }
    return false;
}

// Spaces that look like an ordinary one: no-break, figure, thin, narrow no-break…
bool isSpecialSpace(char16_t c) {
    return c == 0x00A0 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Characters that show nothing: the soft hyphen, zero-width spaces and joiners, the
// word joiner, the byte order mark, the Mongolian vowel separator.
bool isInvisible(char16_t c) {
    return c == 0x00AD || (c >= 0x200B && c <= 0x200F) || (c >= 0x2060 && c <= 0x2064) ||
           c == 0xFEFF || c == 0x180E;
}

} // namespace

QString normalisedName(const QString& typed) {
    return typed.normalized(QString::NormalizationForm_C);
}

// Invisible characters go and special spaces become ordinary ones before the trim, so that neither
// can shield a space at an end. The last composition is needed because case folding can leave text
// that is no longer composed. A no-break space, "LÉA" and a soft hyphen give "léa". Spaces inside
// the name are not merged: two in a row still differ from one.
QString nameKey(const QString& name) {
    QString seen;
    const QString composed = normalisedName(name);
    seen.reserve(composed.size());
    for (QChar c : composed) {
        if (isInvisible(c.unicode())) {
            continue;
        }
        seen += isSpecialSpace(c.unicode()) ? QChar(u' ') : c;
    }
    return normalisedName(seen.trimmed().toCaseFolded());
}

bool sameName(const QString& a, const QString& b) {
    return nameKey(a) == nameKey(b);
}

// Returns the spelling in the list, not the one asked for, so that a caller can go on with the
// name already in use: "LÉA" finds a listed "Léa". When several items share the key, the first in
// list order wins.
std::optional<QString> listedSameName(const QStringList& listed, const QString& name) {
    const QString key = nameKey(name);
    for (const QString& item : listed) {
        if (nameKey(item) == key) {
            return item;
        }
    }
    return std::nullopt;
}

// The first problem met is the one returned, so the order of the checks decides which message the
// user reads.
NameProblem checkName(NameKind kind, const QString& name) {
    if (name.isEmpty()) {
        return NameProblem::Empty;
    }
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    for (QChar c : name) {
        if (forbidden.contains(c)) {
            return NameProblem::ForbiddenCharacter;
        }
        if (c.category() == QChar::Other_Control || c.unicode() == 0x7F) {
            return NameProblem::ControlCharacter;
        }
    }
    // Must stay ahead of the check for a final dot, which would otherwise catch both names and
    // give the less precise reason.
    if (name == QStringLiteral(".") || name == QStringLiteral("..")) {
        return NameProblem::DotName;
    }
    if (!storableInCp1252(name)) {
        return NameProblem::NotStorable;
    }
    if (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' '))) {
        return NameProblem::TrailingDotOrSpace;
    }
    // The limit is in encoded bytes, not characters, and covers the prefix and extension: 255 - 19
    // leaves 236 bytes, so 232 for a pupil's name and 226 for a class's. In UTF-8 an "é" takes two
    // of them.
    if (QFile::encodeName(fileNameFor(kind, name)).size() > kMaxFileNameBytes) {
        return NameProblem::TooLong;
    }
    // Class names need no such check, as their "ELEVES" prefix already keeps them apart from the
    // three fixed files.
    if (kind == NameKind::Pupil && isReservedPupil(name)) {
        return NameProblem::ReservedFile;
    }
    if (isWindowsDevice(fileNameFor(kind, name))) {
        return NameProblem::WindowsDevice;
    }
    return NameProblem::None;
}

// The stricter tests run before checkName because it would let some of these characters through:
// the no-break space and the soft hyphen both exist in Windows-1252. For a zero-width space, which
// does not, the order gives the message about an invisible character instead of the one about a
// sign that cannot be stored.
NameProblem checkNewName(NameKind kind, const QString& name) {
    for (QChar c : name) {
        if (isInvisible(c.unicode())) {
            return NameProblem::InvisibleCharacter;
        }
        if (isSpecialSpace(c.unicode())) {
            return NameProblem::SpecialSpace;
        }
    }
    // Testing the ordinary space is enough, since the loop has already returned for a special one.
    // A space at the end is left to checkName.
    if (name.startsWith(QLatin1Char(' '))) {
        return NameProblem::LeadingSpace;
    }
    return checkName(kind, name);
}

// The switch names each NameProblem and has no default, so a compiler that warns about unhandled
// enum values can point here when one is added. Without its own case, a new problem would fall
// through to the empty text.
QString refusalText(NameKind kind, NameProblem problem) {
    const bool klass = kind == NameKind::Class;
    switch (problem) {
    case NameProblem::ForbiddenCharacter:
        return klass ? QStringLiteral("Le nom de ta classe ne doit pas contenir les signes "
                                      "\\ / : * ? \" < > | !")
                     : QStringLiteral(
                           "Ton nom ne doit pas contenir les signes \\ / : * ? \" < > | !");
    case NameProblem::ControlCharacter:
    case NameProblem::InvisibleCharacter:
        return klass ? QStringLiteral("Le nom de ta classe contient un caractère invisible !")
                     : QStringLiteral("Ton nom contient un caractère invisible !");
    case NameProblem::DotName:
        return klass ? QStringLiteral("Le nom de ta classe ne peut pas être un point ou deux "
                                      "points tout seuls !")
                     : QStringLiteral("Ton nom ne peut pas être un point ou deux points tout "
                                      "seuls !");
    case NameProblem::NotStorable:
        return klass ? QStringLiteral("Le nom de ta classe contient une lettre ou un signe que le "
                                      "logiciel ne sait pas enregistrer !")
                     : QStringLiteral("Ton nom contient une lettre ou un signe que le logiciel ne "
                                      "sait pas enregistrer !");
    case NameProblem::TooLong:
        return klass ? QStringLiteral("Le nom de ta classe est trop long !")
                     : QStringLiteral("Ton nom est trop long !");
    case NameProblem::ReservedFile:
        return QStringLiteral("Ce nom est réservé au logiciel ; tape un autre nom !");
    case NameProblem::WindowsDevice:
        return QStringLiteral("Ce nom est réservé par Windows ; tape un autre nom !");
    case NameProblem::TrailingDotOrSpace:
        return klass ? QStringLiteral("Le nom de ta classe ne doit pas finir par un point ou "
                                      "une espace !")
                     : QStringLiteral("Ton nom ne doit pas finir par un point ou une espace !");
    case NameProblem::LeadingSpace:
        return klass ? QStringLiteral("Le nom de ta classe ne doit pas commencer par une espace !")
                     : QStringLiteral("Ton nom ne doit pas commencer par une espace !");
    case NameProblem::SpecialSpace:
        return klass ? QStringLiteral("Le nom de ta classe contient une espace spéciale ; tape "
                                      "une espace ordinaire !")
                     : QStringLiteral("Ton nom contient une espace spéciale ; tape une espace "
                                      "ordinaire !");
    case NameProblem::Empty:
        return klass ? QStringLiteral("Tu n'as pas tapé le nom de ta classe !")
                     : QStringLiteral("Tu n'as pas tapé ton nom !");
    // An accepted name has no message: the caller gets a null string.
    case NameProblem::None:
        break;
    }
    return QString();
}

// Applies checkName and not checkNewName, so a listed class whose name holds a no-break space
// still gives its file. Callers must handle nullopt and not build a path of their own from the
// name.
std::optional<QString> pupilListFileName(const QString& className) {
    if (checkName(NameKind::Class, className) != NameProblem::None) {
        return std::nullopt;
    }
    return fileNameFor(NameKind::Class, className);
}

// The pupil kind matters here: it brings in the reserved names, so "DEFAUT" gives nullopt instead
// of the path of the default pupil list.
std::optional<QString> resultsFileName(const QString& pupilName) {
    if (checkName(NameKind::Pupil, pupilName) != NameProblem::None) {
        return std::nullopt;
    }
    return fileNameFor(NameKind::Pupil, pupilName);
}

} // namespace comptelot::data
