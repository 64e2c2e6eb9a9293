// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PasswordTool.h"

#include "app/TeacherPassword.h"

#include <QFile>
#include <QFileInfo>

namespace comptelot::app {

namespace {

// Changes or resets the teacher's password from a command line, for one working folder or for the
// whole computer. The arguments are read in full first, then one of two modes runs: the folder
// mode asks for the current password, the system mode requires root instead. Both modes end in the
// same steps, which either remove the password file or ask for a new password twice, write it and
// check it. Prompts, messages and settings come through the context the caller passes in. The
// status is 0 on success, 1 when a step is refused or fails, and 2 for a bad option.
const QString kUsage = QStringLiteral(
    "Usage : comptelot-motdepasse [--defaut]\n"
    "        comptelot-motdepasse --systeme [--defaut]\n"
    "\n"
    "Change le mot de passe de l'enseignant de Comptelot 1.\n"
    "\n"
    "Sans option, à lancer dans le dossier de travail de Comptelot 1 : demande le mot\n"
    "de passe actuel, puis deux fois le nouveau, et le garde (haché) dans le fichier\n"
    "Comptelot1-MotDePasse.ini de ce dossier.\n"
    "\n"
    "  --defaut   rétablit le mot de passe d'origine (après le mot de passe actuel).\n"
    "  --systeme  (administrateur) fixe le mot de passe de tout l'ordinateur, dans\n"
    "             %1 ; quand ce fichier existe, il est le seul\n"
    "             lu. Avec --defaut, l'enlève.\n"
    "  --help     affiche cette aide.\n"
    "  --version  affiche la version.\n");

// Carries out one run of the tool. It keeps only a reference to the context, which must outlive
// it; its int methods return the exit status, while the asking ones return false once they have
// told the user why.
class Tool {
public:
    explicit Tool(PasswordToolContext& context) : c_(context) {}

    int folderMode(bool toDefault);
    int systemMode(bool toDefault);

private:
    bool askCurrent(const QString& file);
    bool askNew(QString* password);
    int write(const QString& file, const QString& password, const QString& done);
    int setNew(const QString& file, const QString& done);
    int remove(const QString& file, const QString& done);
    void say(const QString& text) { c_.say(text); }
    // A count of zero or less in the context means the program's usual one.
    int iterations() const { return c_.iterations > 0 ? c_.iterations : kPasswordIterations; }

    PasswordToolContext& c_;
};

bool Tool::askCurrent(const QString& file) {
    // Tested before the prompt, because no typed password could match an unusable file; the user
    // is told how to get out of it instead.
    if (!storedPasswordIn(file).usable()) {
        say(QStringLiteral("Le fichier %1 est abîmé : aucun mot de passe ne l'ouvre. "
                           "Effacez-le (le mot de passe d'origine s'appliquera de nouveau), "
                           "puis relancez comptelot-motdepasse. Rien n'a été changé.\n")
                .arg(file));
        return false;
    }
    QString typed;
    if (!c_.readSecret(QStringLiteral("Mot de passe actuel : "), &typed)) {
        wipe(typed);
        say(QStringLiteral("Rien n'a été changé.\n"));
        return false;
    }
    const bool right = checkPasswordIn(file, typed);
    wipe(typed);
    if (!right) {
        say(QStringLiteral("Ce n'est pas le bon mot de passe ; rien n'a été changé.\n"));
    }
    return right;
}

// Fills the caller's string only when it returns true; on every refusal that string is left
// untouched. The caller wipes it after use.
bool Tool::askNew(QString* password) {
    QString first;
    QString second;
    // The second prompt is skipped when the first one fails. Either string may hold something by
    // then, so both are wiped.
    if (!c_.readSecret(QStringLiteral("Nouveau mot de passe : "), &first) ||
        !c_.readSecret(QStringLiteral("Retapez le nouveau mot de passe : "), &second)) {
        wipe(first);
        wipe(second);
        say(QStringLiteral("Rien n'a été changé.\n"));
        return false;
    }
    // Only the second entry needs wiping here, as the first is empty. This test comes before the
    // comparison because two empty entries would count as the same.
    if (first.isEmpty()) {
        wipe(second);
        say(QStringLiteral("Le mot de passe ne peut pas être vide ; rien n'a été changé.\n"));
        return false;
    }
    const bool same = first == second;
    wipe(second);
    if (!same) {
        wipe(first);
        say(QStringLiteral("Les deux mots de passe ne sont pas les mêmes ; rien n'a été "
                           "changé.\n"));
        return false;
    }
    *password = first;
    wipe(first);
    return true;
}

// Writes the file, then reads it back: the answer says what the file now holds.
int Tool::write(const QString& file, const QString& password, const QString& done) {
    const QString error = writePasswordFile(file, password, iterations());
    const bool active = checkPasswordIn(file, password);
    // Two conditions must hold: the write reports no error, and the new password is accepted from
    // the file itself. When only the second fails there is no error text, so the message names the
    // file.
    if (!error.isEmpty() || !active) {
        say(QStringLiteral("Le mot de passe n'a pas pu être changé : %1. L'ancien mot de "
                           "passe reste en place.\n")
                .arg(error.isEmpty() ? QStringLiteral("le fichier %1 ne le garde pas").arg(file)
                                     : error));
        return 1;
    }
    // The text passed in needs a %1 for the file's path, unlike the one given to remove(), which
    // is said as it stands.
    say(done.arg(file));
    return 0;
}

// Asks the new password twice and writes it; done is said when the file holds it.
int Tool::setNew(const QString& file, const QString& done) {
    QString password;
    if (!askNew(&password)) {
        return 1;
    }
    const int status = write(file, password, done);
    wipe(password);
    return status;
}

// Removes a password file (a missing one is already removed) and says done.
int Tool::remove(const QString& file, const QString& done) {
    if (passwordFilePresent(file) && !QFile::remove(file)) {
        say(QStringLiteral("Le fichier %1 n'a pas pu être effacé ; le mot de passe n'a pas "
                           "changé.\n")
                .arg(file));
        return 1;
    }
    say(done);
    return 0;
}

// The order of the checks matters: the computer-wide file first, since a folder password would
// have no effect beside it, then the kind of file, then the current password. Nothing is removed
// or written until all three have passed.
int Tool::folderMode(bool toDefault) {
    if (passwordFilePresent(c_.systemFile)) {
        say(QStringLiteral("Le mot de passe est fixé pour tout l'ordinateur, dans %1 : c'est le "
                           "seul qui compte. Pour le changer : sudo comptelot-motdepasse "
                           "--systeme. Rien n'a été changé.\n")
                .arg(c_.systemFile));
        return 1;
    }
    const QString file = c_.folder.filePath(kPasswordSettingsFile);
    // Refused before askCurrent() reads the file, so neither the reading nor the later writing or
    // removal goes through a link.
    if (QFileInfo(file).isSymLink()) {
        say(QStringLiteral("Le fichier %1 est un lien symbolique : il est refusé. Effacez-le, "
                           "puis relancez comptelot-motdepasse. Rien n'a été changé.\n")
                .arg(file));
        return 1;
    }
    if (!askCurrent(file)) {
        return 1;
    }
    if (toDefault) {
        return remove(file, QStringLiteral("Le mot de passe d'origine est rétabli.\n"));
    }
    return setNew(file, QStringLiteral("Le mot de passe a été changé (fichier %1).\n"));
}

// Does not ask for the current password: being root takes its place, for setting and for removing
// alike.
int Tool::systemMode(bool toDefault) {
    if (!c_.root) {
        say(QStringLiteral("Seul l'administrateur peut fixer le mot de passe de tout "
                           "l'ordinateur : sudo comptelot-motdepasse --systeme. Rien n'a été "
                           "changé.\n"));
        return 1;
    }
    const QString file = c_.systemFile;
    if (toDefault) {
        return remove(file, QStringLiteral("Le mot de passe de tout l'ordinateur est enlevé : "
                                           "celui du dossier de travail s'applique de nouveau.\n"));
    }
    const QString folder = QFileInfo(file).absolutePath();
    // mkpath() also succeeds when the folder is already there, so a second run passes this step.
    if (!QDir().mkpath(folder)) {
        say(QStringLiteral("Le dossier %1 n'a pas pu être créé ; rien n'a été changé.\n")
                .arg(folder));
        return 1;
    }
    const int status = setNew(file, QStringLiteral("Le mot de passe de tout l'ordinateur a été "
                                                   "changé (fichier %1).\n"));
    // Only after a successful write is there a file known to hold the new password, and so one
    // whose permissions are worth setting.
    if (status == 0) {
        // Every user's program reads it; only root writes it.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                        QFile::ReadOther);
    }
    return status;
}

} // namespace

// No mode starts until every argument has been accepted, so a bad option after a good one changes
// nothing. Arguments are taken from left to right: "--defaut --help" prints the help and returns
// 0, while an unknown option placed before "--help" returns 2.
int runPasswordTool(const QStringList& args, PasswordToolContext& context) {
    bool toDefault = false;
    bool system = false;
    for (const QString& arg : args) {
        if (arg == QStringLiteral("--help") || arg == QStringLiteral("-h")) {
            context.print(kUsage.arg(context.systemFile));
            return 0;
        }
        if (arg == QStringLiteral("--version")) {
            context.print(QStringLiteral("comptelot-motdepasse (Comptelot 1) version %1\n")
                              .arg(QStringLiteral(COMPTELOT_VERSION)));
            return 0;
        }
        // The flag test makes a repeated option fall through to the last branch: "--defaut
        // --defaut" is reported as unknown. The two options can come in either order.
        if (arg == QStringLiteral("--defaut") && !toDefault) {
            toDefault = true;
        } else if (arg == QStringLiteral("--systeme") && !system) {
            system = true;
        } else {
            context.say(QStringLiteral("Option inconnue : %1\n\n").arg(arg) +
                        kUsage.arg(context.systemFile));
            return 2;
        }
    }
    Tool tool(context);
    return system ? tool.systemMode(toDefault) : tool.folderMode(toDefault);
}

} // namespace comptelot::app
