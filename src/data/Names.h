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
    ForbiddenCharacter, // \ / : * ? " < > |
    ControlCharacter,
    DotName,       // "." or ".."
    NotStorable,   // outside Windows-1252
    TooLong,       // the file name would not fit the file system
    ReservedFile,  // the results file would be another file of the program
    WindowsDevice, // CON, PRN, AUX, NUL, COM1-9, LPT1-9 (¹ ² ³ too): a Windows server refuses it
    TrailingDotOrSpace // a Windows server drops a final dot or space
};

// The form a typed name is stored in: Unicode NFC, so that an "é" typed as "e"
// and an accent is the same name as the composed "é".
QString normalisedName(const QString& typed);

NameProblem checkName(NameKind kind, const QString& name);

// A Windows or Samba file server takes names differing only by case for one file
// ("LÉA.txt" and "Léa.txt"): two such names are one name. The key is the name
// composed, case-folded and composed again.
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
