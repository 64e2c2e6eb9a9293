// comptelot-motdepasse: changes the teacher's password of the program. Run it in the
// program's working folder; it asks for the new password twice, without showing it,
// and keeps only a salted hash of it. "comptelot-motdepasse --defaut" brings back the
// password of a new installation.
#include "app/TeacherPassword.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstring>
#include <termios.h>
#include <unistd.h>

namespace {

using comptelot::app::wipe;

void say(const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

// One line from standard input, with the terminal's echo off while it is typed.
bool readSecret(const QString& prompt, QString* out) {
    say(prompt);
    termios saved{};
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        quiet.c_lflag |= ECHONL;
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    QByteArray line;
    bool ended = false;
    for (int c = std::fgetc(stdin); c != EOF; c = std::fgetc(stdin)) {
        if (c == '\n') {
            ended = true;
            break;
        }
        line.append(char(c));
    }
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    }
    if (line.endsWith('\r')) {
        line.chop(1);
    }
    *out = QString::fromLocal8Bit(line);
    wipe(line);
    return ended || !out->isEmpty();
}

int resetToDefault(const QDir& folder) {
    const QString path = folder.filePath(comptelot::app::kPasswordSettingsFile);
    if (QFile::exists(path) && !QFile::remove(path)) {
        say(QStringLiteral("Le fichier %1 n'a pas pu être effacé.\n").arg(path));
        return 1;
    }
    say(QStringLiteral("Le mot de passe d'origine est rétabli.\n"));
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QDir folder(QDir::currentPath());
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args == QStringList{QStringLiteral("--defaut")}) {
        return resetToDefault(folder);
    }
    if (!args.isEmpty()) {
        say(QStringLiteral("Usage : comptelot-motdepasse [--defaut]\n"
                           "À lancer dans le dossier de travail de Comptelot 1.\n"));
        return 2;
    }

    QString first;
    QString second;
    if (!readSecret(QStringLiteral("Nouveau mot de passe : "), &first) ||
        !readSecret(QStringLiteral("Retapez le nouveau mot de passe : "), &second)) {
        wipe(first);
        say(QStringLiteral("Rien n'a été changé.\n"));
        return 1;
    }
    if (first.isEmpty()) {
        wipe(second);
        say(QStringLiteral("Le mot de passe ne peut pas être vide ; rien n'a été changé.\n"));
        return 1;
    }
    const bool same = first == second;
    wipe(second);
    if (!same) {
        wipe(first);
        say(QStringLiteral("Les deux mots de passe ne sont pas les mêmes ; rien n'a été "
                           "changé.\n"));
        return 1;
    }
    const QString error = comptelot::app::setPassword(folder, first);
    wipe(first);
    if (!error.isEmpty()) {
        say(QStringLiteral("Le mot de passe n'a pas pu être changé : %1.\n").arg(error));
        return 1;
    }
    say(QStringLiteral("Le mot de passe a été changé (fichier %1).\n")
            .arg(folder.filePath(comptelot::app::kPasswordSettingsFile)));
    return 0;
}
