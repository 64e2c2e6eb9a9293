// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Class and pupil names become parts of file names ("ELEVES" + class + ".txt",
// pupil + ".txt"). A name is checked before it becomes part of a path, so that no
// typed or stored name can leave the working folder or overwrite another file of
// the program.
namespace comptelot::data {

enum class NameKind { Class, Pupil };

enum class NameProblem {
    None,
    Empty,              // no file can be named after an empty name
    ForbiddenCharacter, // \ / : * ? " < > |
    ControlCharacter,
    DotName,       // "." or ".."
    NotStorable,   // outside Windows-1252
    TooLong,       // the file name would not fit the file system
    ReservedFile,  // the results file would be another file of the program
    WindowsDevice, // CON, PRN, AUX, NUL, COM0-9, LPT0-9 (¹ ² ³ too): a Windows server refuses it
    TrailingDotOrSpace, // a Windows server drops a final dot or space
    // Refused for a new name only (checkNewName): a name that looks like another.
    LeadingSpace,
    SpecialSpace,      // a no-break or other space that looks like an ordinary one
    InvisibleCharacter // a soft hyphen, a zero-width character
};

// The form a typed name is stored in: Unicode NFC, so that an "é" typed as "e"
// and an accent is the same name as the composed "é".
QString normalisedName(const QString& typed);

NameProblem checkName(NameKind kind, const QString& name);
// A name typed at Ajouter: checkName, and no character that a pupil could not see
// or type apart from another name (a space at its start, a no-break space, a soft
// hyphen, a zero-width character). Names already listed keep working as they are.
NameProblem checkNewName(NameKind kind, const QString& name);

// A Windows or Samba file server takes names differing only by case for one file
// ("LÉA.txt" and "Léa.txt"): two such names are one name, and so are two names that
// differ only by characters a pupil cannot see or type apart (spaces at the start
// or the end, a no-break space for a space, a soft hyphen, a zero-width
// character). The key is the name composed, with those characters removed or made
// ordinary spaces, case-folded and composed again.
QString nameKey(const QString& name);
bool sameName(const QString& a, const QString& b);
// The first of the listed names that is the same name as `name`, if any.
std::optional<QString> listedSameName(const QStringList& listed, const QString& name);

// The message that refuses a name at Ajouter (title "Erreur").
QString refusalText(NameKind kind, NameProblem problem);

// File names built from names; nullopt when the name must not name a file.
std::optional<QString> pupilListFileName(const QString& className);
std::optional<QString> resultsFileName(const QString& pupilName);

inline const QString kClassListFile = QStringLiteral("CLASSES.txt");
inline const QString kDefaultPupilFile = QStringLiteral("DEFAUT.txt");
inline const QString kNumbersFile = QStringLiteral("Nombres.txt");

} // namespace comptelot::data
