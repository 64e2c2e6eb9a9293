// SPDX-License-Identifier: GPL-3.0-or-later
// comptelot-motdepasse: changes the teacher's password of the program. Run in the
// program's working folder, it asks for the current password, then twice for the new
// one, without showing them, and keeps only a salted hash. "--defaut" brings back the
// password of a new installation; "--systeme" (root) sets the computer's own password,
// which then is the only one read. What it does is in app/PasswordTool.h.
#include "app/PasswordTool.h"
#include "app/TeacherPassword.h"

#include <QCoreApplication>

#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace {

void write(std::FILE* to, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
    std::fflush(to);
}

void say(const QString& text) {
    write(stderr, text);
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
    comptelot::app::wipe(line);
    return ended || !out->isEmpty();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    comptelot::app::PasswordToolContext context;
    context.folder = QDir(QDir::currentPath());
    context.systemFile = comptelot::app::kSystemPasswordFile;
    context.root = geteuid() == 0;
    context.readSecret = readSecret;
    context.say = say;
    context.print = [](const QString& text) { write(stdout, text); };
    return comptelot::app::runPasswordTool(QCoreApplication::arguments().mid(1), context);
}
