// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QString>
#include <QStringList>
#include <functional>

// What the program "comptelot-motdepasse" does, apart from the terminal: which file it
// changes, what it asks and what it answers. The program gives it the terminal; tests
// give it typed lines and read what it said.
namespace comptelot::app {

struct PasswordToolContext {
    QDir folder;        // the working folder (the program's current folder)
    QString systemFile; // the computer's own password file
    bool root = false;  // run by the administrator
    // Asks one line without showing it; false when there is nothing more to read.
    std::function<bool(const QString& prompt, QString* typed)> readSecret;
    // Shows a message (each ends with a line end).
    std::function<void(const QString& text)> say;
    // Prints the answer to --help or --version (standard output).
    std::function<void(const QString& text)> print;
    int iterations = 0; // 0: the usual count
};

// Runs the tool with its arguments (the program name left out); returns the exit
// status: 0 done, 1 nothing changed or not done, 2 wrong arguments.
int runPasswordTool(const QStringList& args, PasswordToolContext& context);

} // namespace comptelot::app
