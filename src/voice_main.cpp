// SPDX-License-Identifier: GPL-3.0-or-later
// comptelot-voix: the teacher records the program's phrases in their own voice, or
// imports a folder of WAV files, once the teacher's password is given. It finds the
// data folder and the voice folder as the launcher comptelot1 does (the keys
// "dossier" and "voix" of comptelot1.conf); what it does is in app/VoiceTool.h.
#include "app/Application.h"
#include "app/TeacherPassword.h"
#include "app/VoiceTool.h"
#include "launcher/Launcher.h"
#include "sound/Voice.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

namespace {

const char* const kHelp =
    "Usage : comptelot-voix [--help] [--version]\n"
    "\n"
    "Enregistre les phrases de Comptelot 1 avec la voix de l'enseignant, ou importe un\n"
    "dossier de fichiers WAV, après le mot de passe de l'enseignant. Les sons vont dans\n"
    "le dossier de voix : « Voix » dans le dossier de données, ou le dossier que nomme\n"
    "la clé « voix » de /etc/comptelot1/comptelot1.conf ou de\n"
    "~/.config/comptelot1/comptelot1.conf.\n";

} // namespace

int main(int argc, char* argv[]) {
    if (const auto code = comptelot::launcher::takeOptions(QStringLiteral("comptelot-voix"),
                                                           QString::fromUtf8(kHelp), argc, argv)) {
        return *code;
    }
    QApplication application(argc, argv);
    comptelot::app::setupApplication(application);
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.comptelot.comptelot1-voix"));

    namespace launcher = comptelot::launcher;
    const QString home = QDir::homePath();
    QStringList problems;
    const auto settings = launcher::readAllSettings(home, &problems);
    for (const QString& problem : problems) {
        launcher::say(stderr, QStringLiteral("comptelot-voix : %1\n").arg(problem));
    }
    const QString data = launcher::chosenDataFolder(settings, home);
    QString voice = launcher::voiceFolder(settings, home);
    if (voice.isEmpty()) {
        voice = QDir(data).filePath(comptelot::sound::kVoiceFolderName);
    }

    ui::QtDialogs dialogs;
    comptelot::app::VoiceToolContext context;
    context.dataFolder = QDir(data);
    context.voiceFolder = QDir(voice);
    context.systemPasswordFile = comptelot::app::kSystemPasswordFile;
    context.dialogs = &dialogs;
    comptelot::app::setProductionParts(context);
    comptelot::app::openVoiceTool(context);
    return application.exec();
}
