// SPDX-License-Identifier: GPL-3.0-or-later
// What comptelot-motdepasse asks and which file it changes: the working folder's file
// after the current password, the computer's file for root alone, and answers that
// say what the files now hold.
#include "app/PasswordTool.h"
#include "app/TeacherPassword.h"
#include "support/TestHelpers.h"
#include "support/TestServices.h"

#include <QFile>
#include <QFileInfo>

namespace app = comptelot::app;

namespace {

// This must stay equal to the program's starting password, because the tests type it as the
// current one where no password file exists.
const QString kStart = QStringLiteral("KM47TWZQ");

// One run of the tool on typed lines; what it asked and said is kept.
struct Run {
    // Holds -1 until the tool returns, a value no test expects.
    int status = -1;
    // Kept in the order asked, including a prompt that got no answer.
    QStringList prompts;
    QString said;
    int unread = 0; // typed lines it did not ask for
};

// Runs the tool inside the test process, with typed lines, output, file paths and the root right
// all supplied through the context. No terminal or real administrator is needed. The lines are
// taken by value, so using them up leaves the caller's list alone.
Run runTool(TestServices& t, const QStringList& args, QStringList lines, bool root = false) {
    Run run;
    app::PasswordToolContext context;
    context.folder = t.folder;
    context.systemFile = t.systemPasswordFile;
    context.root = root;
    context.iterations = 1000;
    context.readSecret = [&](const QString& prompt, QString* typed) {
        run.prompts << prompt;
        // Running out of lines is reported as a failed read, as at the end of an input, so a tool
        // that asks too much gets an answer and does not hang.
        if (lines.isEmpty()) {
            return false;
        }
        *typed = lines.takeFirst();
        return true;
    };
    context.say = [&](const QString& text) { run.said += text; };
    // Both outputs go into the same text, so a test need not know which of the two a message used.
    context.print = context.say;
    run.status = app::runPasswordTool(args, context);
    run.unread = int(lines.size());
    return run;
}

// Asks the password check itself, so a test compares what the files really hold with what the tool
// claimed.
bool accepts(TestServices& t, const QString& password) {
    return app::checkPassword(t.folder, password, t.systemPasswordFile);
}

} // namespace

class TestPasswordTool : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The working folder's password: nothing changes without the current one.
    void folderPassword() {
        TestServices t;
        // A new password and its repetition are ready behind the wrong one. The single prompt
        // recorded below shows that the tool stopped at once and never read them.
        Run run = runTool(t, {},
                          {QStringLiteral("faux"), QStringLiteral("Neuf"), QStringLiteral("Neuf")});
        QCOMPARE(run.status, 1);
        QCOMPARE(run.prompts, QStringList{QStringLiteral("Mot de passe actuel : ")});
        QVERIFY(run.said.contains(QStringLiteral("Ce n'est pas le bon mot de passe")));
        QVERIFY(accepts(t, kStart));

        run = runTool(t, {}, {kStart, QStringLiteral("Neuf"), QStringLiteral("Neuf")});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.prompts.size(), 3);
        QVERIFY(run.said.contains(QStringLiteral("Le mot de passe a été changé")));
        QVERIFY(accepts(t, QStringLiteral("Neuf")));
        QVERIFY(!accepts(t, kStart));

        // Back to the starting password: again only with the current one.
        run = runTool(t, {QStringLiteral("--defaut")}, {kStart});
        // The starting password was replaced just above, so it is now a wrong password like any
        // other.
        QCOMPARE(run.status, 1);
        QVERIFY(accepts(t, QStringLiteral("Neuf")));
        run = runTool(t, {QStringLiteral("--defaut")}, {QStringLiteral("Neuf")});
        QCOMPARE(run.status, 0);
        QVERIFY(run.said.contains(QStringLiteral("Le mot de passe d'origine est rétabli.")));
        QVERIFY(accepts(t, kStart));
        // The starting password is restored by removing the file, not by writing a file that
        // contains it.
        QVERIFY(!QFileInfo::exists(t.folder.filePath(app::kPasswordSettingsFile)));
    }

    // Files the tool will not work through: it says why and leaves them.
    void refusedFolderFiles_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("told");
        QTest::newRow("damaged") << "damaged"
                                 << QStringLiteral("est abîmé : aucun mot de passe ne l'ouvre");
        QTest::newRow("symbolic link") << "link" << QStringLiteral("est un lien symbolique");
        QTest::newRow("computer's own file")
            << "system" << QStringLiteral("sudo comptelot-motdepasse --systeme");
    }
    void refusedFolderFiles() {
        QFETCH(QString, kind);
        QFETCH(QString, told);
        TestServices t;
        const QString path = t.folder.filePath(app::kPasswordSettingsFile);
        if (kind == QStringLiteral("damaged")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The count is far beyond the accepted range and there is no salt or hash, so the file
            // is present but unusable.
            file.write("[MotDePasse]\nalgorithme=PBKDF2-HMAC-SHA256\niterations=50000000\n");
        } else if (kind == QStringLiteral("link")) {
            // The target does not exist, so the link must be recognised as a link and not taken
            // for a missing file.
            QVERIFY(QFile::link(t.tempDir.filePath(QStringLiteral("autre.ini")), path));
        } else {
            QVERIFY(QDir().mkpath(QFileInfo(t.systemPasswordFile).absolutePath()));
            // With the computer's file in place, a change to the folder's file would have no
            // effect, so the tool points to --systeme instead.
            QCOMPARE(app::writePasswordFile(t.systemPasswordFile, QStringLiteral("Sys"), 1000),
                     QString());
        }
        // A link is noted by a fixed word, since reading it would follow it to a target that does
        // not exist. The comparison at the end then shows that it is still a link.
        const QByteArray before = QFileInfo(path).isSymLink()
                                      ? QByteArray("link")
                                      : testing::fileBytes(t.folder, app::kPasswordSettingsFile);
        // Both changing and restoring must be refused. The second pass works on what the first one
        // left, so damage done by either shows in the final comparison.
        for (const QStringList& args : {QStringList{}, QStringList{QStringLiteral("--defaut")}}) {
            // The run has root's right, which shows that being root does not lift these refusals
            // when --systeme is not given.
            const Run run =
                runTool(t, args, {kStart, QStringLiteral("Neuf"), QStringLiteral("Neuf")}, true);
            QCOMPARE(run.status, 1);
            QVERIFY2(run.said.contains(told), qPrintable(run.said));
            QVERIFY(run.said.contains(QStringLiteral("Rien n'a été changé")));
            // The refusal comes before any question, so nobody types a password for a change that
            // cannot be made.
            QVERIFY(run.prompts.isEmpty());
        }
        QCOMPARE(QFileInfo(path).isSymLink()
                     ? QByteArray("link")
                     : testing::fileBytes(t.folder, app::kPasswordSettingsFile),
                 before);
        QVERIFY(!accepts(t, QStringLiteral("Neuf")));
    }

    // The computer's own password: root sets it without the old one; anyone else is
    // turned away.
    void systemPassword() {
        TestServices t;
        // The folder's own password is set first, to show later that the computer's file hides it
        // without changing it.
        QCOMPARE(app::setPassword(t.folder, QStringLiteral("Dossier"), 1000), QString());
        Run run = runTool(t, {QStringLiteral("--systeme")},
                          {QStringLiteral("Sys"), QStringLiteral("Sys")});
        QCOMPARE(run.status, 1);
        QVERIFY(run.said.contains(QStringLiteral("Seul l'administrateur")));
        // Two matching lines were supplied, so the missing right is what stopped the run.
        QVERIFY(!QFileInfo::exists(t.systemPasswordFile));

        run = runTool(t, {QStringLiteral("--systeme")},
                      {QStringLiteral("Sys"), QStringLiteral("Sys")}, true);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.prompts.size(), 2); // no current password asked
        QVERIFY(run.said.contains(t.systemPasswordFile));
        QVERIFY(accepts(t, QStringLiteral("Sys")));
        QVERIFY(!accepts(t, QStringLiteral("Dossier")));
        // rw-r--r--: every user reads it, root alone writes it.
        QCOMPARE(QFileInfo(t.systemPasswordFile).permissions() & 0x0FFF,
                 QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther);

        // No lines are supplied, so root restores without typing anything. Once the computer's
        // file is gone, the folder's password applies again.
        run = runTool(t, {QStringLiteral("--defaut"), QStringLiteral("--systeme")}, {}, true);
        QCOMPARE(run.status, 0);
        QVERIFY(!QFileInfo::exists(t.systemPasswordFile));
        QVERIFY(accepts(t, QStringLiteral("Dossier")));
    }

    // A file that cannot be written: the tool says the old password stays.
    void failureIsTold() {
        TestServices t;
        app::PasswordToolContext context;
        // The folder does not exist, so it holds no password file and the starting password is
        // accepted as current. The run gets past the questions and fails when writing.
        context.folder = QDir(t.tempDir.filePath(QStringLiteral("absent")));
        context.systemFile = t.systemPasswordFile;
        context.iterations = 1000;
        QStringList lines{kStart, QStringLiteral("Neuf"), QStringLiteral("Neuf")};
        // Lines are taken without checking that any are left, so the list must cover each prompt
        // of this run: current, new and repeated.
        context.readSecret = [&](const QString&, QString* typed) {
            *typed = lines.takeFirst();
            return true;
        };
        QString said;
        context.say = [&](const QString& text) { said += text; };
        QCOMPARE(app::runPasswordTool({}, context), 1);
        QVERIFY(said.contains(QStringLiteral("n'a pas pu être changé")));
        QVERIFY(said.contains(QStringLiteral("L'ancien mot de passe reste en place")));
    }

    void arguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said");
        QTest::newRow("help") << QStringList{"--help"} << 0 << QStringLiteral("Usage :");
        // The expected text ends before the version itself, so this row does not depend on it.
        QTest::newRow("version") << QStringList{"--version"} << 0
                                 << QStringLiteral("comptelot-motdepasse (Comptelot 1) ");
        // One letter away from --defaut, yet refused: an option must match exactly, and a near
        // miss must not restore the password.
        QTest::newRow("unknown") << QStringList{"--default"} << 2
                                 << QStringLiteral("Option inconnue : --default");
        // A valid option given twice is rejected with the same status as an unknown one.
        QTest::newRow("twice") << QStringList{"--defaut", "--defaut"} << 2
                               << QStringLiteral("Option inconnue");
    }
    void arguments() {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, said);
        TestServices t;
        const Run run = runTool(t, args, {});
        QCOMPARE(run.status, status);
        QVERIFY2(run.said.contains(said), qPrintable(run.said));
        // These command lines are settled before any password is asked for, the wrong ones
        // included.
        QVERIFY(run.prompts.isEmpty());
    }
};

COMPTELOT_TEST_MAIN(TestPasswordTool)
#include "tst_passwordtool.moc"
