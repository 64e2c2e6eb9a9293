// SPDX-License-Identifier: GPL-3.0-or-later
// The launcher comptelot1: its settings files, the data folder it picks, the scale
// factor, and the folders it will not start in.
#include "launcher/Launcher.h"
#include "support/TestHelpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace launcher = comptelot::launcher;
using Settings = QMap<QString, QString>;

namespace {

// Writes the bytes unchanged and returns the full path, or an empty string when the file cannot be
// opened or is written short. The file closes as the function returns, so the caller reads the
// whole content.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        return QString();
    }
    return path;
}

} // namespace

// Calls the launcher's functions directly, without starting the program. Settings travel as a map
// of strings: read from a file, merged, then turned into a data folder, a voice folder or a scale
// factor. The home and documents folders are passed in as arguments, so /home/prof need not exist;
// only the reading and prepareFolder tests touch the disk. Problems come back as text, in a list
// the caller passes or as the returned string, and empty means there is nothing to tell.
class TestLauncher : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsKeysAndTellsBadLines() {
        QTemporaryDir dir;
        const QString path = writeFile(dir, QStringLiteral("c.conf"),
                                       "# commentaire\n"
                                       "; autre commentaire\n"
                                       "\n"
                                       "  dossier =  \"/srv/classe/CE1 A\"  \r\n"
                                       "echelle=1,5\n"
                                       "voix = ~/Voix CP\n"
                                       "echelle = \n"
                                       "couleur = rouge\n"
                                       "sans égal\n");
        QStringList problems;
        const Settings read = launcher::readSettings(path, &problems);
        // Values are kept as written: the comma and the tilde are still there, and are dealt with
        // by scaleFactor and voiceFolder. The parentheses around the map keep the macro from
        // splitting it at its commas.
        QCOMPARE(read, (Settings{{QStringLiteral("dossier"), QStringLiteral("/srv/classe/CE1 A")},
                                 {QStringLiteral("echelle"), QStringLiteral("1,5")},
                                 {QStringLiteral("voix"), QStringLiteral("~/Voix CP")}}));
        QCOMPARE(problems.size(), 2);
        QVERIFY(problems[0].contains(QStringLiteral("ligne 8")));
        QVERIFY(problems[1].contains(QStringLiteral("ligne 9")));
        // The voice folder is read as the data folder is; unset, the program's default.
        QCOMPARE(launcher::voiceFolder(read, QStringLiteral("/home/prof")),
                 QStringLiteral("/home/prof/Voix CP"));
        // An absolute path is not put under the home folder, and its final slash is dropped.
        QCOMPARE(launcher::voiceFolder(
                     Settings{{QStringLiteral("voix"), QStringLiteral("/srv/ecole/Voix/")}},
                     QStringLiteral("/home/prof")),
                 QStringLiteral("/srv/ecole/Voix"));
        QCOMPARE(launcher::voiceFolder(Settings{}, QStringLiteral("/home/prof")), QString());

        // The list still holds the two messages of the first call; without this the last check
        // would fail.
        problems.clear();
        // A settings file that does not exist is ordinary: it gives no settings and no message.
        QVERIFY(
            launcher::readSettings(dir.filePath(QStringLiteral("absent")), &problems).isEmpty());
        QVERIFY(problems.isEmpty());
    }

    // The computer's file wins for every key it sets; the user's fills in the rest.
    void systemFileWins() {
        const Settings system{{QStringLiteral("dossier"), QStringLiteral("/srv/CE1")}};
        const Settings user{{QStringLiteral("dossier"), QStringLiteral("~/ailleurs")},
                            {QStringLiteral("echelle"), QStringLiteral("2")}};
        // The order of the arguments decides who wins: the computer's settings come first.
        const Settings merged = launcher::mergeSettings(system, user);
        QCOMPARE(merged.value(QStringLiteral("dossier")), QStringLiteral("/srv/CE1"));
        QCOMPARE(merged.value(QStringLiteral("echelle")), QStringLiteral("2"));
        QCOMPARE(launcher::mergeSettings({}, user), user);
    }

    void dataFolder_data() {
        QTest::addColumn<QString>("dossier");
        QTest::addColumn<QString>("documents");
        QTest::addColumn<QString>("expected");
        QTest::newRow("default, documents known") << QString() << "/home/prof/Documents"
                                                  << "/home/prof/Documents/Comptelot1";
        // With no documents folder known, Comptelot1 goes straight under the home folder.
        QTest::newRow("default, no documents") << QString() << QString() << "/home/prof/Comptelot1";
        // A chosen folder is used as it is: the documents folder plays no part and no Comptelot1
        // is added.
        QTest::newRow("absolute") << "/srv/CE1/"
                                  << "/home/prof/Documents"
                                  << "/srv/CE1";
        QTest::newRow("tilde") << "~/Classe" << QString() << "/home/prof/Classe";
        // A relative path starts from the home folder, not from the folder the program was started
        // in.
        QTest::newRow("relative") << "Classe/CP" << QString() << "/home/prof/Classe/CP";
    }
    void dataFolder() {
        QFETCH(QString, dossier);
        QFETCH(QString, documents);
        QFETCH(QString, expected);
        Settings settings;
        // An empty column leaves the key out altogether, so the row tests an unset key and not an
        // empty value.
        if (!dossier.isEmpty()) {
            settings.insert(QStringLiteral("dossier"), dossier);
        }
        QCOMPARE(launcher::dataFolder(settings, QStringLiteral("/home/prof"), documents), expected);
    }

    void scaleFactor_data() {
        QTest::addColumn<QString>("echelle");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("told");
        QTest::newRow("unset") << QString() << QString() << false;
        // The decimal comma is accepted but comes out as a point.
        QTest::newRow("comma") << "1,5"
                               << "1.5" << false;
        QTest::newRow("point") << "2.25"
                               << "2.25" << false;
        // A refused value gives an empty factor, as an unset one does; only the message tells the
        // two apart.
        QTest::newRow("too small") << "0.1" << QString() << true;
        QTest::newRow("too large") << "12" << QString() << true;
        QTest::newRow("word") << "grand" << QString() << true;
    }
    void scaleFactor() {
        QFETCH(QString, echelle);
        QFETCH(QString, expected);
        QFETCH(bool, told);
        Settings settings;
        if (!echelle.isEmpty()) {
            settings.insert(QStringLiteral("echelle"), echelle);
        }
        QStringList problems;
        QCOMPARE(launcher::scaleFactor(settings, &problems), expected);
        // Read after the call above, which fills the list. A message for a good value fails here
        // just as a missing one does for a bad value.
        QCOMPARE(!problems.isEmpty(), told);
    }

    // A missing folder is made; one that cannot be used is told with its path, and
    // nothing is left behind in a folder that can.
    void prepareFolder() {
        QTemporaryDir dir;
        // Neither a nor b exists yet, so the same path serves first for the refusal and then for
        // the creation.
        const QString fresh = dir.filePath(QStringLiteral("a/b/Comptelot1"));
        // A chosen folder is made only where its parent is: a share that is not
        // mounted leaves an empty mount point behind.
        QString why = launcher::prepareFolder(fresh, false);
        QVERIFY2(why.contains(QStringLiteral("« %1 » n'existe pas, ni le dossier « %2 »")
                                  .arg(fresh, dir.filePath(QStringLiteral("a/b")))),
                 qPrintable(why));
        // The refusal must come before anything is made, even the topmost missing folder.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("a"))));
        // With true the missing parents are made as well, and an empty answer means the folder can
        // be used.
        QCOMPARE(launcher::prepareFolder(fresh, true), QString());
        QVERIFY(QFileInfo(fresh).isDir());
        // Hidden entries are asked for because QDir leaves them out by default, and a leftover
        // file with a leading dot would go unseen.
        QVERIFY(QDir(fresh)
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());

        const QString file = writeFile(dir, QStringLiteral("fichier"), "x");
        why = launcher::prepareFolder(file, true);
        QVERIFY(why.contains(QStringLiteral("« %1 » n'est pas un dossier").arg(file)));

        // Nothing can be created beneath a plain file, whatever the rights of the user running the
        // test, so this fails for root too.
        const QString under = file + QStringLiteral("/Comptelot1");
        why = launcher::prepareFolder(under, true);
        QVERIFY2(
            why.contains(QStringLiteral("« %1 » n'existe pas et ne peut pas être créé").arg(under)),
            qPrintable(why));
        // The message also names the computer's settings file, where the folder may have been set.
        QVERIFY(why.contains(QStringLiteral("/etc/comptelot1/comptelot1.conf")));

        // A read-only mount cannot be written even by root.
        if (QFileInfo(QStringLiteral("/proc/sys")).isDir()) {
            why = launcher::prepareFolder(QStringLiteral("/proc/sys"), false);
            QVERIFY2(why.contains(QStringLiteral("ne peut pas être écrit")), qPrintable(why));
        }
    }
};

COMPTELOT_TEST_MAIN(TestLauncher)
#include "tst_launcher.moc"
