// SPDX-License-Identifier: GPL-3.0-or-later
#include "launcher/Launcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cstdio>

namespace comptelot::launcher {

// Works out, from two settings files and the home folder, where the data lives, which voice folder
// is named and what display scale applies, then makes the data folder ready. readAllSettings gives
// the merged map that chosenDataFolder, voiceFolder and scaleFactor look up, so it has to run
// before them. Nothing here stops on a bad setting: sentences gather in the caller's problems
// list, which must not be null, and the setting counts as not set. prepareFolder instead returns
// its sentence, empty on success.
void say(std::FILE* to, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
    std::fflush(to);
}

std::optional<int> takeOptions(const QString& command, const QString& help, int argc,
                               char* argv[]) {
    if (argc < 2) {
        return std::nullopt;
    }
    // Only the first argument is looked at; further ones change nothing.
    const QString arg = QString::fromLocal8Bit(argv[1]);
    if (arg == QStringLiteral("--help") || arg == QStringLiteral("-h")) {
        say(stdout, help);
        return 0;
    }
    if (arg == QStringLiteral("--version")) {
        say(stdout, QStringLiteral("%1 (Comptelot 1) version %2\n")
                        .arg(command, QStringLiteral(COMPTELOT_VERSION)));
        return 0;
    }
    // Giving both texts to one arg() call fills the places in a single pass, so a "%1" typed by
    // the user is shown as typed.
    say(stderr,
        QStringLiteral("%1 : option inconnue « %2 ».\nEssayez « %1 --help ».\n").arg(command, arg));
    return 2;
}

QMap<QString, QString> readSettings(const QString& path, QStringList* problems) {
    QMap<QString, QString> settings;
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
        return settings;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) ||
            line.startsWith(QLatin1Char(';'))) {
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString key = line.left(equals).trimmed();
        // Without "=" the position is -1 and left(-1) returns the whole line, so the key alone
        // would look valid; the position test catches this, and also "= x", where it is 0.
        if (equals < 1 || key.isEmpty()) {
            problems->append(
                QStringLiteral("%1, ligne %2 : « clé = valeur » attendu.").arg(path).arg(i + 1));
            continue;
        }
        QString value = line.mid(equals + 1).trimmed();
        // The size test keeps a lone quote from serving as both opening and closing one. Trimming
        // came before, so spaces inside the quotes survive: "' a '" gives " a ".
        if (value.size() >= 2 &&
            ((value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"'))) ||
             (value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\''))))) {
            value = value.mid(1, value.size() - 2);
        }
        if (key != kFolderKey && key != kScaleKey && key != kVoiceKey) {
            problems->append(QStringLiteral("%1, ligne %2 : clé inconnue « %3 ».")
                                 .arg(path)
                                 .arg(i + 1)
                                 .arg(key));
            continue;
        }
        if (!value.isEmpty()) { // "dossier =" sets nothing
            // A key repeated in one file takes its last non-empty value, because insert replaces
            // the earlier one.
            settings.insert(key, value);
        }
    }
    return settings;
}

QMap<QString, QString> mergeSettings(const QMap<QString, QString>& system,
                                     const QMap<QString, QString>& user) {
    // Starts from the user's values and lets the system's overwrite them. readSettings drops empty
    // values, so a bare "dossier =" in the system file does not block the user's choice.
    QMap<QString, QString> merged = user;
    for (auto it = system.cbegin(); it != system.cend(); ++it) {
        merged.insert(it.key(), it.value());
    }
    return merged;
}

namespace {

// A folder named in a settings file: "~" at its start is the home folder, a relative
// path is taken from the home folder.
QString expandFolder(QString folder, const QString& home) {
    if (folder == QStringLiteral("~")) {
        folder = home;
    } else if (folder.startsWith(QStringLiteral("~/"))) {
        // mid(1) drops only the "~" and keeps the slash: "~/Classe" with home "/home/a" gives
        // "/home/a/Classe". A name such as "~b" is not expanded and counts as a relative path.
        folder = home + folder.mid(1);
    } else if (QDir::isRelativePath(folder)) {
        folder = QDir(home).filePath(folder);
    }
    return QDir::cleanPath(folder);
}

} // namespace

QString dataFolder(const QMap<QString, QString>& settings, const QString& home,
                   const QString& documents) {
    const QString folder = settings.value(kFolderKey);
    if (folder.isEmpty()) {
        return QDir::cleanPath(
            QDir(documents.isEmpty() ? home : documents).filePath(QStringLiteral("Comptelot1")));
    }
    return expandFolder(folder, home);
}

QString voiceFolder(const QMap<QString, QString>& settings, const QString& home) {
    const QString folder = settings.value(kVoiceKey);
    return folder.isEmpty() ? QString() : expandFolder(folder, home);
}

QString userSettingsFile(const QString& home) {
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An unset variable gives an empty text, which is not absolute, so it takes the same fallback
    // as a relative value.
    if (!QDir::isAbsolutePath(config)) {
        config = QDir(home).filePath(QStringLiteral(".config"));
    }
    return QDir(config).filePath(QStringLiteral("comptelot1/comptelot1.conf"));
}

// Runs the xdg-user-dir tool and takes its output as the folder. A missing tool, a failed start, a
// non-zero exit status or an output that is not an absolute path all give an empty text, which
// dataFolder answers with the home folder.
QString documentsFolder() {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-user-dir"));
    if (tool.isEmpty()) {
        return QString();
    }
    const QByteArray command = QFile::encodeName(tool) + " DOCUMENTS 2>/dev/null";
    std::FILE* pipe = ::popen(command.constData(), "r");
    if (!pipe) {
        return QString();
    }
    QByteArray out;
    char buffer[4096];
    // Reads until the end of the output before pclose, so the tool can finish writing and its exit
    // status reflects its own result.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        out.append(buffer, qsizetype(n));
    }
    const int status = ::pclose(pipe);
    const QString folder = QFile::decodeName(out.trimmed());
    return status == 0 && QDir::isAbsolutePath(folder) ? folder : QString();
}

QMap<QString, QString> readAllSettings(const QString& home, QStringList* problems) {
    // The system file is read first, so its problems come first in the list.
    const auto system = readSettings(kSystemSettingsFile, problems);
    const auto user = readSettings(userSettingsFile(home), problems);
    return mergeSettings(system, user);
}

QString chosenDataFolder(const QMap<QString, QString>& settings, const QString& home) {
    // With a folder chosen, dataFolder ignores the documents argument, so the external tool is not
    // started for nothing.
    const bool chosen = !settings.value(kFolderKey).isEmpty();
    return dataFolder(settings, home, chosen ? QString() : documentsFolder());
}

QString scaleFactor(const QMap<QString, QString>& settings, QStringList* problems) {
    QString text = settings.value(kScaleKey);
    if (text.isEmpty()) {
        return QString();
    }
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !(value >= 0.5 && value <= 5.0)) {
        problems->append(QStringLiteral("« echelle = %1 » n'est pas un nombre de 0,5 à 5 : "
                                        "la taille ordinaire est gardée.")
                             .arg(settings.value(kScaleKey)));
        return QString();
    }
    // Writes the number afresh, so "1,50" comes out as "1.5".
    return QString::number(value, 'g', 6);
}

QString prepareFolder(const QString& folder, bool createParents) {
    const QString tell =
        QStringLiteral("Le dossier de Comptelot 1 « %1 » %2.\n\n"
                       "Si c'est un dossier du réseau, vérifiez qu'il est bien branché, puis "
                       "relancez Comptelot 1. Le dossier se choisit avec la clé « dossier » "
                       "de /etc/comptelot1/comptelot1.conf ou de "
                       "~/.config/comptelot1/comptelot1.conf.");
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir()) {
        return tell.arg(folder, QStringLiteral("n'est pas un dossier"));
    }
    if (!info.exists()) {
        const QString parent = QFileInfo(folder).absolutePath();
        // This test must come before mkpath, which would create every missing level of the path.
        // Once the parent is known to exist, only the last level is left to make.
        if (!createParents && !QFileInfo(parent).isDir()) {
            return tell.arg(folder, QStringLiteral("n'existe pas, ni le dossier « %1 » qui doit "
                                                   "le contenir")
                                        .arg(parent));
        }
        if (!QDir().mkpath(folder)) {
            return tell.arg(folder, QStringLiteral("n'existe pas et ne peut pas être créé"));
        }
    }
    // A file made and removed at once: the only sure sign that the program will be able
    // to write its files there (a read-only share can look writable).
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".comptelot1-essai-XXXXXX")));
    // Opening creates the file under a unique name, so programs probing a shared folder at once do
    // not collide; the QTemporaryFile destructor removes it on return.
    if (!probe.open()) {
        return tell.arg(folder, QStringLiteral("ne peut pas être écrit"));
    }
    return QString();
}

} // namespace comptelot::launcher
