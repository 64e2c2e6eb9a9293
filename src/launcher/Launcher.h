// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include "sound/Voice.h"

#include <cstdio>
#include <optional>

// The launcher "comptelot1" starts the program in its data folder. It reads the
// computer's settings file, then the user's; a key the computer's file sets cannot be
// changed by the user's. The program itself takes no argument and reads no settings.
namespace comptelot::launcher {

// Writes the text to the terminal (stdout or stderr) in the locale's encoding.
void say(std::FILE* to, const QString& text);

// The options of the package's commands: "--help" (or "-h") prints `help`,
// "--version" the version, any other argument is refused with a hint. nullopt when
// there is no argument (the command goes on), else the command's exit code.
std::optional<int> takeOptions(const QString& command, const QString& help, int argc, char* argv[]);

inline const QString kSystemSettingsFile = QStringLiteral("/etc/comptelot1/comptelot1.conf");
inline const QString kFolderKey = QStringLiteral("dossier");
inline const QString kScaleKey = QStringLiteral("echelle");
inline const QString kVoiceKey = QStringLiteral("voix");
// How the launcher tells the program which voice folder to play (sound/Voice.h reads
// it): the program itself takes no argument and reads no settings file.
inline constexpr char kVoiceVariable[] = "COMPTELOT1_VOIX";

// The "key = value" lines of one settings file. Blank lines and lines starting with
// "#" or ";" are skipped; keys and values are trimmed, and a value may be quoted; an
// empty value sets nothing. A
// missing or unreadable file gives nothing; each line that cannot be read adds a
// French sentence to problems.
QMap<QString, QString> readSettings(const QString& path, QStringList* problems);

// Both files together: what the system file sets wins.
QMap<QString, QString> mergeSettings(const QMap<QString, QString>& system,
                                     const QMap<QString, QString>& user);

// The data folder: the key "dossier" ("~" at its start is the home folder, a relative
// path is taken from the home folder), else the documents folder plus "Comptelot1",
// else home plus "Comptelot1".
QString dataFolder(const QMap<QString, QString>& settings, const QString& home,
                   const QString& documents);

// The voice folder that the key "voix" names, read as "dossier" is ("~" and a
// relative path from the home folder); an empty text when it is not set (the program
// then uses "Voix" in its data folder).
QString voiceFolder(const QMap<QString, QString>& settings, const QString& home);

// The user's settings file: comptelot1/comptelot1.conf under XDG_CONFIG_HOME, else
// under ~/.config.
QString userSettingsFile(const QString& home);

// The user's documents folder, as xdg-user-dir gives it; empty when it is unknown.
QString documentsFolder();

// Both settings files read and merged, as the launcher reads them; each line that
// cannot be read adds a problem.
QMap<QString, QString> readAllSettings(const QString& home, QStringList* problems);

// The data folder as the launcher picks it from both files.
QString chosenDataFolder(const QMap<QString, QString>& settings, const QString& home);

// The key "echelle" as the value for QT_SCALE_FACTOR ("1,5" and "1.5" both give
// "1.5"); an empty text when it is not set. A value that is not a number from 0.5 to
// 5 adds a problem and gives an empty text.
QString scaleFactor(const QMap<QString, QString>& settings, QStringList* problems);

// Creates the folder when it is missing and checks that a file can be made in it.
// Returns an empty text, or the French sentence that tells the user what is wrong.
// Without createParents only the folder itself is made, never the folders above it:
// a chosen folder on a network share that is not mounted is then told, not made
// afresh on the local disk under the empty mount point.
QString prepareFolder(const QString& folder, bool createParents);

} // namespace comptelot::launcher
