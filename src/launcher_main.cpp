// SPDX-License-Identifier: GPL-3.0-or-later
// comptelot1: starts Comptelot 1 in its data folder. Reads /etc/comptelot1/comptelot1.conf
// and then ~/.config/comptelot1/comptelot1.conf (the first wins for every key it sets):
// "dossier" the data folder, "echelle" a scale factor for large screens. Creates the
// folder when it is missing, changes into it and runs the program "comptelot" that
// sits beside this launcher. A folder that cannot be used is told in a window.
#include "launcher/Launcher.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace launcher = comptelot::launcher;

namespace {

const char* const kHelp =
    "Usage : comptelot1 [--help] [--version]\n"
    "\n"
    "Lance Comptelot 1 dans son dossier de données, où il garde la liste des classes,\n"
    "les listes d'élèves, les résultats et les impressions en PDF.\n"
    "\n"
    "Réglages, lus dans /etc/comptelot1/comptelot1.conf (pour tout l'ordinateur), puis\n"
    "dans ~/.config/comptelot1/comptelot1.conf (pour soi) ; une clé du premier fichier\n"
    "l'emporte sur le second. Une ligne par clé, « clé = valeur » :\n"
    "\n"
    "  dossier = /srv/classe/CE1   le dossier de données (par défaut : Comptelot1 dans\n"
    "                              le dossier Documents, sinon ~/Comptelot1)\n"
    "  echelle = 1,5               agrandit les fenêtres (tableau blanc interactif)\n"
    "  voix = /srv/ecole/Voix-CP   la voix enregistrée que jouent les élèves (par\n"
    "                              défaut : le dossier Voix du dossier de données)\n"
    "\n"
    "Un dossier qui manque est créé. Un dossier qu'on ne peut pas utiliser (un dossier\n"
    "du réseau qui n'est pas branché) est signalé dans une fenêtre.\n"
    "\n"
    "Options :\n"
    "  --help     affiche cette aide\n"
    "  --version  affiche la version\n";

bool hasDisplay() {
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
           qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
}

// Tells what went wrong on the terminal and, when there is a screen, in a window.
int fail(int argc, char* argv[], const QString& text) {
    launcher::say(stderr, QStringLiteral("comptelot1 : %1\n").arg(text));
    if (hasDisplay()) {
        QApplication application(argc, argv);
        application.setApplicationName(QStringLiteral("Comptelot 1"));
        QGuiApplication::setDesktopFileName(QStringLiteral("fr.comptelot.comptelot1"));
        QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("fr.comptelot.comptelot1")));
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Comptelot 1"), text,
                        QMessageBox::Ok);
        box.setObjectName(QStringLiteral("comptelot1-erreur"));
        box.exec();
    }
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (const auto code = launcher::takeOptions(QStringLiteral("comptelot1"),
                                                QString::fromUtf8(kHelp), argc, argv)) {
        return *code;
    }

    const QString home = QDir::homePath();
    QStringList problems;
    const auto settings = launcher::readAllSettings(home, &problems);
    const bool chosen = !settings.value(launcher::kFolderKey).isEmpty();
    const QString folder = launcher::chosenDataFolder(settings, home);
    const QString voice = launcher::voiceFolder(settings, home);
    const QString scale = launcher::scaleFactor(settings, &problems);
    for (const QString& problem : problems) {
        launcher::say(stderr, QStringLiteral("comptelot1 : %1\n").arg(problem));
    }
    if (!scale.isEmpty()) {
        qputenv("QT_SCALE_FACTOR", scale.toUtf8());
    }
    // The class's voice: the program plays it from the folder named here, else from
    // "Voix" in its data folder. A folder that is not there is told, and the program
    // then plays its own recordings.
    if (voice.isEmpty()) {
        qunsetenv(comptelot::sound::kVoiceFolderVariable);
    } else {
        if (!QFileInfo(voice).isDir()) {
            launcher::say(stderr,
                          QStringLiteral("comptelot1 : le dossier de voix « %1 » n'est pas là : "
                                         "les voix de synthèse sont gardées.\n")
                              .arg(voice));
        }
        qputenv(comptelot::sound::kVoiceFolderVariable, QFile::encodeName(voice));
    }

    // The default folder is made with its parents; a chosen one only by itself.
    const QString why = launcher::prepareFolder(folder, !chosen);
    if (!why.isEmpty()) {
        return fail(argc, argv, why);
    }
    if (::chdir(QFile::encodeName(folder).constData()) != 0) {
        return fail(argc, argv,
                    QStringLiteral("Le dossier de Comptelot 1 « %1 » ne peut pas être ouvert (%2).")
                        .arg(folder, QString::fromLocal8Bit(std::strerror(errno))));
    }
    // Keep the shell's PWD true for the program and what it starts.
    qputenv("PWD", QFile::encodeName(folder));

    const QString self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    const QByteArray program =
        QFile::encodeName(QFileInfo(self).absoluteDir().filePath(QStringLiteral("comptelot")));
    char* const args[] = {const_cast<char*>(program.constData()), nullptr};
    ::execv(program.constData(), args);
    return fail(argc, argv,
                QStringLiteral("Le programme %1 n'a pas pu être lancé (%2).")
                    .arg(QFile::decodeName(program), QString::fromLocal8Bit(std::strerror(errno))));
}
