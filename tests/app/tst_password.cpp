// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's password: the hash, the setting and the program that changes it, and
// the dialog frmMotDePasse.
#include "app/MainWindow.h"
#include "app/TeacherPassword.h"
#include "support/RecordingDialogs.h"
#include "support/TestHelpers.h"
#include "support/TestServices.h"
#include "ui/TextBox.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>

using comptelot::MainWindow;
using testing::child;
namespace app = comptelot::app;

namespace {

// Several tests use it as the starting password. passwordProgram spells the same text out in its
// typed input, once in small letters too, so a change here must be made there as well.
const QString kPassword = QStringLiteral("KM47TWZQ");
const QString kDialog = QStringLiteral("frmMotDePasse");

// Gives the raw bytes of the folder's password file, not parsed settings, so a test can search
// them for a password in whatever form it might have been written.
QByteArray settingsBytes(const QDir& folder) {
    return testing::fileBytes(folder, app::kPasswordSettingsFile);
}

// Runs the password program in the folder with the lines as its input.
int runTool(const QDir& folder, const QStringList& args, const QByteArray& input) {
    // The negative results are this helper's own: -1 when the program does not start, -2 when it
    // runs too long, -3 when it shows the first typed line. They cannot be mistaken for the 0, 1
    // and 2 that the tests expect from the program.
    QProcess tool;
    tool.setWorkingDirectory(folder.path());
    tool.start(QStringLiteral(COMPTELOT_PASSWORD_TOOL), args);
    if (!tool.waitForStarted()) {
        return -1;
    }
    tool.write(input);
    // Closing the channel gives the program an end of input. Without it, a program asking for one
    // more line than it was given would wait until the time limit.
    tool.closeWriteChannel();
    // The limit is in milliseconds, so the program has two minutes.
    if (!tool.waitForFinished(120000)) {
        return -2;
    }
    // Both streams are joined, so a password shown on either one is found.
    const QByteArray said = tool.readAllStandardOutput() + tool.readAllStandardError();
    // The program never shows what was typed.
    const QByteArray typed = input.left(input.indexOf('\n'));
    // An empty array counts as contained in any other, so without the first test a run with no
    // input, such as --help, would return -3.
    if (!typed.isEmpty() && said.contains(typed)) {
        return -3;
    }
    return tool.exitCode();
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot it is named after. Each test builds its own TestServices, so no test relies on a password
// file left by another.
class TestPassword : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A new installation has no setting: the password is the one the program has
    // always had, case and spaces included.
    void defaultPassword() {
        TestServices t;
        QVERIFY(app::checkPassword(t.folder, kPassword, t.systemPasswordFile));
        QVERIFY(!app::checkPassword(t.folder, kPassword.toLower(), t.systemPasswordFile));
        QVERIFY(!app::checkPassword(t.folder, kPassword + QLatin1Char(' '), t.systemPasswordFile));
        // Checking a password must not create the file: its absence is what keeps the starting
        // password in force.
        QVERIFY(!QFileInfo::exists(t.folder.filePath(app::kPasswordSettingsFile)));
    }

    void changedPassword() {
        TestServices t;
        // The accents make the UTF-8 and Latin-1 forms differ: é is the two bytes C3 A9 in the
        // first and the single byte E9 in the second. The search below therefore has two distinct
        // clear forms to look for.
        const QString fresh = QStringLiteral("Récré 2007");
        // setPassword returns an error text, so an empty string means success. The last argument
        // is the iteration count; 1000 is accepted while the damaged-file rows show 999 refused,
        // which keeps these tests quick.
        QCOMPARE(app::setPassword(t.folder, fresh, 1000), QString());
        QVERIFY(app::checkPassword(t.folder, fresh, t.systemPasswordFile));
        QVERIFY(!app::checkPassword(t.folder, kPassword, t.systemPasswordFile));
        QVERIFY(!app::checkPassword(t.folder, QString(), t.systemPasswordFile));

        const QByteArray ini = settingsBytes(t.folder);
        QVERIFY(ini.contains("PBKDF2-HMAC-SHA256"));
        // Besides the plain, base64 and hexadecimal forms, the digits are searched alone. An INI
        // file may escape the accented letters, which would hide the whole password from a search
        // yet leave "2007" readable.
        for (const QByteArray& clear : {fresh.toUtf8(), fresh.toLatin1(), fresh.toUtf8().toBase64(),
                                        fresh.toUtf8().toHex(), QByteArray("2007")}) {
            QVERIFY2(!ini.contains(clear), ini.constData());
        }
        // Two settings of one password differ by their salt.
        QCOMPARE(app::setPassword(t.folder, fresh, 1000), QString());
        // The password and the iteration count are the same both times, so a fixed salt would give
        // the same bytes twice.
        QVERIFY(settingsBytes(t.folder) != ini);
    }

    // A password file that is there but cannot be trusted opens nothing, not even the
    // starting password: neither the folder's file nor the computer's.
    void damagedFileRefusesEverything_data() {
        // The content column matters for the "file" kind alone; the other kinds put something else
        // at the path and leave it empty.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("kind"); // "file", "link", "dangling link", "folder"
        const QByteArray good = "[MotDePasse]\nalgorithme=PBKDF2-HMAC-SHA256\n";
        // A salt and a hash of 32 bytes, the length of a SHA-256 result. Rows that add them to an
        // otherwise complete file have a single fault, the iteration count or the algorithm.
        const QByteArray saltAndHash =
            "sel=c2VsIGRlIHRlc3Q=\nempreinte=" + QByteArray(32, 'x').toBase64() + "\n";
        QTest::newRow("no salt") << good + "iterations=1000\nsel=\n"
                                 << "file";
        // The count is read from the file and sets how long a check takes, so an excessive one has
        // to be refused before any hashing starts.
        QTest::newRow("50 million iterations")
            << good + "iterations=50000000\n" + saltAndHash << "file";
        // One below the 1000 used by the valid files, so this row fixes the lower limit.
        QTest::newRow("too few iterations") << good + "iterations=999\n" + saltAndHash << "file";
        QTest::newRow("iterations not a number")
            << good + "iterations=beaucoup\n" + saltAndHash << "file";
        QTest::newRow("another algorithm")
            << "[MotDePasse]\nalgorithme=MD5\niterations=1000\n" + saltAndHash << "file";
        QTest::newRow("short hash") << good + "iterations=1000\nsel=c2Vs\nempreinte=c2Vs\n"
                                    << "file";
        QTest::newRow("not a settings file") << QByteArray("\x01\x02[[[\xff") << "file";
        // An empty file is not the same as a missing one: a missing file means the starting
        // password, an empty one refuses it.
        QTest::newRow("empty") << QByteArray() << "file";
        QTest::newRow("link to a real password file") << QByteArray() << "link";
        QTest::newRow("dangling link") << QByteArray() << "dangling link";
        QTest::newRow("a folder") << QByteArray() << "folder";
    }
    void damagedFileRefusesEverything() {
        QFETCH(QByteArray, content);
        QFETCH(QString, kind);
        // The same damage is tried in both places, so the 11 rows make 22 cases. TestServices is
        // created inside the loop, so the folder's damaged file is gone when the computer's is
        // tried.
        for (const bool system : {false, true}) {
            TestServices t;
            const QString path =
                system ? t.systemPasswordFile : t.folder.filePath(app::kPasswordSettingsFile);
            // The computer's file may lie in a directory that does not exist yet. For the folder's
            // file this changes nothing, since mkpath also succeeds on an existing directory.
            QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
            const QString real = t.tempDir.filePath(QStringLiteral("ailleurs.ini"));
            // The link row points to this valid file, which holds the very password tried below. A
            // refusal therefore comes from the link itself and not from what it leads to.
            QCOMPARE(app::writePasswordFile(real, kPassword, 1000), QString());
            if (kind == QStringLiteral("file")) {
                // The file object ends with this block, which closes it and puts the content on
                // disk before the checks below read it.
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly));
                QCOMPARE(file.write(content), content.size());
            } else if (kind == QStringLiteral("link")) {
                QVERIFY(QFile::link(real, path));
            } else if (kind == QStringLiteral("dangling link")) {
                QVERIFY(QFile::link(t.tempDir.filePath(QStringLiteral("nulle-part")), path));
            } else {
                QVERIFY(QDir().mkpath(path));
            }
            // Being there is enough to be chosen, whatever the state. A dangling link counts too,
            // although QFileInfo::exists answers false for one; treating it as absent would bring
            // the starting password back.
            QCOMPARE(app::passwordFile(t.folder, t.systemPasswordFile), path);
            QVERIFY(!app::storedPassword(t.folder, t.systemPasswordFile).usable());
            // The empty text is tried as well, since a missing or unreadable hash must not match a
            // password left blank.
            for (const QString& typed : {kPassword, QString()}) {
                QVERIFY(!app::checkPassword(t.folder, typed, t.systemPasswordFile));
            }
        }
    }

    // The computer's file, when present, is the only one read.
    void systemFileWins() {
        TestServices t;
        // Both files hold a valid password, and a different one, so the checks below tell which
        // file was read.
        QCOMPARE(app::setPassword(t.folder, QStringLiteral("Dossier"), 1000), QString());
        QVERIFY(QDir().mkpath(QFileInfo(t.systemPasswordFile).absolutePath()));
        QCOMPARE(app::writePasswordFile(t.systemPasswordFile, QStringLiteral("Système"), 1000),
                 QString());
        QVERIFY(app::checkPassword(t.folder, QStringLiteral("Système"), t.systemPasswordFile));
        QVERIFY(!app::checkPassword(t.folder, QStringLiteral("Dossier"), t.systemPasswordFile));
        QVERIFY(!app::checkPassword(t.folder, kPassword, t.systemPasswordFile));
        // A pupil who removes the folder's file brings nothing back.
        QVERIFY(QFile::remove(t.folder.filePath(app::kPasswordSettingsFile)));
        QVERIFY(!app::checkPassword(t.folder, kPassword, t.systemPasswordFile));

        // The dialog asks the same.
        MainWindow main(*t.services);
        main.setClassName(QStringLiteral("CP"));
        // The refused password comes first and the right one second. Each pass opens the dialog
        // again and looks its controls up afresh, because the previous dialog has closed.
        for (const QString& typed : {kPassword, QStringLiteral("Système")}) {
            main.action(QStringLiteral("mnuMotDePasse"))->trigger();
            auto* box =
                child<ui::TextBox>(testing::window(kDialog), QStringLiteral("txtMotDePasse"));
            testing::type(box, typed);
            child<QPushButton>(testing::window(kDialog), QStringLiteral("cmdOK"))->click();
            testing::settle();
        }
        QCOMPARE(t.dialogs->messages.size(), 1); // the starting password was refused
        QVERIFY(main.action(QStringLiteral("mnuLectRésultElèves"))->isEnabled());
    }

    // Writing replaces even a malformed file, and says so truthfully; a link is never
    // written through.
    void writeOverMalformedAndLinks() {
        TestServices t;
        const QString path = t.folder.filePath(app::kPasswordSettingsFile);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\x01[[[MotDePasse\nsel");
        // The object stays in scope for the whole test, so it is closed by hand; otherwise the
        // malformed bytes might still be in its buffer when setPassword runs.
        file.close();
        QCOMPARE(app::setPassword(t.folder, QStringLiteral("Neuf"), 1000), QString());
        QVERIFY(app::checkPassword(t.folder, QStringLiteral("Neuf"), t.systemPasswordFile));

        const QString target = t.tempDir.filePath(QStringLiteral("cible.ini"));
        // QFile::link does not replace an existing file, so the path must be freed first.
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::link(target, path));
        QVERIFY(!app::setPassword(t.folder, QStringLiteral("Neuf"), 1000).isEmpty());
        // The link points to nothing, so writing through it would have created this target. The
        // next check shows that the link was not replaced by a regular file either.
        QVERIFY(!QFileInfo::exists(target));
        QVERIFY(QFileInfo(path).isSymLink());

        QVERIFY(!app::setPassword(t.folder, QStringLiteral("Neuf"), 50'000'000).isEmpty());
        // The directory "absent" does not exist and writePasswordFile does not create it, so
        // callers must make the directory first, as the other tests do with mkpath.
        QVERIFY(!app::writePasswordFile(t.tempDir.filePath(QStringLiteral("absent/x.ini")),
                                        QStringLiteral("Neuf"), 1000)
                     .isEmpty());
    }

    // The program itself, on a terminal-less input: the current password first.
    void passwordProgram() {
        // The program looks at the computer's real file, which this test cannot redirect. If there
        // is one, it overrides the folder's file and the answers below would no longer hold.
        if (app::passwordFilePresent(app::kSystemPasswordFile)) {
            QSKIP("this computer has its own teacher password file");
        }
        TestServices t;
        // The input lines are the current password, the new one and its repetition. Status 1 means
        // refused with nothing changed.
        QCOMPARE(runTool(t.folder, {}, "KM47TWZQ\nTableau\nTablaeu\n"), 1); // the two differ
        QVERIFY(!QFileInfo::exists(t.folder.filePath(app::kPasswordSettingsFile)));
        QCOMPARE(runTool(t.folder, {}, "KM47TWZQ\n\n\n"), 1);               // empty
        QCOMPARE(runTool(t.folder, {}, "km47twzq\nTableau\nTableau\n"), 1); // wrong current
        QVERIFY(!QFileInfo::exists(t.folder.filePath(app::kPasswordSettingsFile)));
        QCOMPARE(runTool(t.folder, {}, "KM47TWZQ\nTableau\nTableau\n"), 0);
        QVERIFY(app::checkPassword(t.folder, QStringLiteral("Tableau"), t.systemPasswordFile));
        QVERIFY(!app::checkPassword(t.folder, kPassword, t.systemPasswordFile));
        QVERIFY(!settingsBytes(t.folder).contains("Tableau"));
        // The starting password is no longer the current one, so it cannot be used to restore
        // itself; the file must still be there afterwards.
        QCOMPARE(runTool(t.folder, {QStringLiteral("--defaut")}, "KM47TWZQ\n"), 1);
        QVERIFY(QFileInfo::exists(t.folder.filePath(app::kPasswordSettingsFile)));
        // With the current password, --defaut removes the file, and its absence brings the
        // starting password back.
        QCOMPARE(runTool(t.folder, {QStringLiteral("--defaut")}, "Tableau\n"), 0);
        QVERIFY(!QFileInfo::exists(t.folder.filePath(app::kPasswordSettingsFile)));
        QCOMPARE(runTool(t.folder, {QStringLiteral("--help")}, {}), 0);
        // Status 2 marks a wrong command line, as distinct from the 1 of a refused password.
        QCOMPARE(runTool(t.folder, {QStringLiteral("--nimporte")}, {}), 2);
    }

    void dialogLook() {
        TestServices t;
        MainWindow main(*t.services);
        // trigger() returns while the dialog is still open, which lets the test examine it. A
        // dialog that ran its own blocking loop here would stop the test.
        main.action(QStringLiteral("mnuMotDePasse"))->trigger();
        auto* dialog = testing::window(kDialog);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Mot de passe"));
        QCOMPARE(dialog->size(), QSize(286, 118));
        QCOMPARE(testing::pixel(dialog, QPoint(3, 3)), QColor(0xFF, 0x80, 0x00));
        QVERIFY(!(dialog->windowFlags() & Qt::WindowCloseButtonHint));
        // The constant combines the minimize and maximize bits, so the test passes when neither is
        // set.
        QVERIFY(!(dialog->windowFlags() & Qt::WindowMinMaxButtonsHint));

        auto* label = child<QLabel>(dialog, QStringLiteral("lblMotDePasse"));
        QCOMPARE(label->text(), QStringLiteral("Tapez le mot de passe :"));
        QCOMPARE(label->pos(), QPoint(24, 24));
        QCOMPARE(testing::pixel(label, QPoint(1, 1)), QColor(0xFF, 0xC0, 0x80));

        auto* box = child<ui::TextBox>(dialog, QStringLiteral("txtMotDePasse"));
        QCOMPARE(box->geometry(), QRect(32, 64, 137, 27));
        QCOMPARE(box->text(), QString());
        QCOMPARE(box->echoMode(), QLineEdit::Password);
        QCOMPARE(box->toolTip(), QStringLiteral("Tapez le mot de passe dans cette zone."));
        testing::type(box, QStringLiteral("abc"));
        // QLineEdit normally masks with the character of the current style, often a round dot, so
        // the asterisks have to be asked for explicitly.
        QCOMPARE(box->displayText(), QStringLiteral("***"));

        auto* ok = child<QPushButton>(dialog, QStringLiteral("cmdOK"));
        auto* cancel = child<QPushButton>(dialog, QStringLiteral("cmdAnnuler"));
        QCOMPARE(ok->text(), QStringLiteral("&OK"));
        QCOMPARE(ok->geometry(), QRect(184, 16, 81, 33));
        QCOMPARE(ok->toolTip(), QStringLiteral("Cliquez ici pour aller à la suite."));
        // Being the default button is what lets Enter in the text box confirm.
        QVERIFY(ok->isDefault());
        QCOMPARE(cancel->text(), QStringLiteral("&Annuler"));
        QCOMPARE(cancel->geometry(), QRect(184, 64, 81, 33));
        QCOMPARE(cancel->toolTip(), QStringLiteral("Cliquez ici pour annuler."));

        QCOMPARE(testing::tabOrder(dialog), (QStringList{"txtMotDePasse", "cmdOK", "cmdAnnuler"}));
        // The main window is blocked while the dialog is open; the tests below check that it is
        // released afterwards.
        QVERIFY(!main.isEnabled());
    }

    // The password of a new installation, typed and confirmed with Enter.
    void enterWithTheDefaultPasswordGrants() {
        TestServices t;
        MainWindow main(*t.services);
        main.setClassName(QStringLiteral("CP"));
        main.setPupilName(QStringLiteral("Léa"));
        main.action(QStringLiteral("mnuMotDePasse"))->trigger();
        auto* box = child<ui::TextBox>(testing::window(kDialog), QStringLiteral("txtMotDePasse"));
        testing::type(box, kPassword);
        // Enter goes to the text box, not to the button, so this also tests the way through the
        // default button.
        testing::press(box, Qt::Key_Return);
        testing::settle();
        QVERIFY(!testing::window(kDialog));
        QVERIFY(main.isEnabled());
        QVERIFY(t.dialogs->messages.isEmpty());
        for (const QString& item : MainWindow::teacherItemNames()) {
            QVERIFY2(main.action(item)->isEnabled(), qPrintable(item));
        }
    }

    // A wrong password is refused and closes the dialog; the typed text is gone.
    void wrongPasswordClosesTheDialog() {
        TestServices t;
        // Here the starting password comes from a written file, so the refusal below goes through
        // a stored hash and not the case of a missing file.
        QCOMPARE(app::setPassword(t.folder, kPassword, 1000), QString());
        MainWindow main(*t.services);
        main.setClassName(QStringLiteral("CP"));
        main.action(QStringLiteral("mnuMotDePasse"))->trigger();
        auto* box = child<ui::TextBox>(testing::window(kDialog), QStringLiteral("txtMotDePasse"));
        // Closing the dialog may destroy the box. The QPointer then becomes null, where a plain
        // pointer would be left dangling, so the text is read only if the box still exists.
        QPointer<ui::TextBox> alive(box);
        testing::type(box, kPassword.toLower());
        child<QPushButton>(testing::window(kDialog), QStringLiteral("cmdOK"))->click();
        // The message is already recorded when click() returns, before pending events are handled.
        QCOMPARE(t.dialogs->messages.size(), 1);
        QCOMPARE(t.dialogs->messages[0].text,
                 QStringLiteral("Vous n'avez pas tapé le bon mot de passe !"));
        QCOMPARE(t.dialogs->messages[0].title, QStringLiteral("Erreur"));
        QCOMPARE(t.dialogs->messages[0].icon, ui::Icon::Critical);
        QCOMPARE(t.dialogs->messages[0].buttons, ui::Buttons::Ok);
        if (alive) {
            QCOMPARE(alive->text(), QString());
        }
        testing::settle();
        QVERIFY(!testing::window(kDialog));
        QVERIFY(main.isEnabled());
        for (const QString& item : MainWindow::teacherItemNames()) {
            QVERIFY(!main.action(item)->isEnabled());
        }
    }

    // Escape presses Annuler, which withdraws access granted before.
    void escapeWithdrawsAccess() {
        TestServices t;
        MainWindow main(*t.services);
        // Access is granted directly, without a password, so there is something to withdraw.
        main.setTeacherItemsEnabled(true);
        main.action(QStringLiteral("mnuMotDePasse"))->trigger();
        auto* box = child<ui::TextBox>(testing::window(kDialog), QStringLiteral("txtMotDePasse"));
        // The right password is in the box when Escape is pressed: cancelling must withdraw access
        // without regard to what was typed.
        testing::type(box, kPassword);
        testing::press(box, Qt::Key_Escape);
        testing::settle();
        QVERIFY(!testing::window(kDialog));
        QVERIFY(main.isEnabled());
        QVERIFY(t.dialogs->messages.isEmpty());
        for (const QString& item : MainWindow::teacherItemNames()) {
            QVERIFY(!main.action(item)->isEnabled());
        }
    }
};

COMPTELOT_TEST_MAIN(TestPassword)
#include "tst_password.moc"
