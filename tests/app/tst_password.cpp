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

const QString kPassword = QStringLiteral("KM47TWZQ");
const QString kDialog = QStringLiteral("frmMotDePasse");

QByteArray settingsBytes(const QDir& folder) {
    return testing::fileBytes(folder, app::kPasswordSettingsFile);
}

// Runs the password program in the folder with the lines as its input.
int runTool(const QDir& folder, const QStringList& args, const QByteArray& input) {
    QProcess tool;
    tool.setWorkingDirectory(folder.path());
    tool.start(QStringLiteral(COMPTELOT_PASSWORD_TOOL), args);
    if (!tool.waitForStarted()) {
        return -1;
    }
    tool.write(input);
    tool.closeWriteChannel();
    if (!tool.waitForFinished(120000)) {
        return -2;
    }
    const QByteArray said = tool.readAllStandardOutput() + tool.readAllStandardError();
    // The program never shows what was typed.
    const QByteArray typed = input.left(input.indexOf('\n'));
    if (!typed.isEmpty() && said.contains(typed)) {
        return -3;
    }
    return tool.exitCode();
}

} // namespace

class TestPassword : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // RFC 7914, section 11.
    void pbkdf2Vectors_data() {
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QByteArray>("salt");
        QTest::addColumn<int>("iterations");
        QTest::addColumn<QByteArray>("key");
        QTest::newRow("one iteration")
            << QByteArray("passwd") << QByteArray("salt") << 1
            << QByteArray::fromHex("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dac"
                                   "bc49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a1"
                                   "9783");
        QTest::newRow("80000 iterations")
            << QByteArray("Password") << QByteArray("NaCl") << 80000
            << QByteArray::fromHex("4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab"
                                   "56a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f3"
                                   "3c8d");
    }
    void pbkdf2Vectors() {
        QFETCH(QByteArray, password);
        QFETCH(QByteArray, salt);
        QFETCH(int, iterations);
        QFETCH(QByteArray, key);
        QCOMPARE(app::pbkdf2Sha256(password, salt, iterations, 64).toHex(), key.toHex());
        QCOMPARE(app::pbkdf2Sha256(password, salt, iterations, 20).toHex(), key.left(20).toHex());
    }

    // A new installation has no setting: the password is the one the program has
    // always had, case and spaces included.
    void defaultPassword() {
        TestServices t;
        QVERIFY(app::checkPassword(t.folder, kPassword));
        QVERIFY(!app::checkPassword(t.folder, kPassword.toLower()));
        QVERIFY(!app::checkPassword(t.folder, kPassword + QLatin1Char(' ')));
        QVERIFY(!QFileInfo::exists(t.folder.filePath(app::kPasswordSettingsFile)));
    }

    void changedPassword() {
        TestServices t;
        const QString fresh = QStringLiteral("Récré 2007");
        QCOMPARE(app::setPassword(t.folder, fresh, 1000), QString());
        QVERIFY(app::checkPassword(t.folder, fresh));
        QVERIFY(!app::checkPassword(t.folder, kPassword));
        QVERIFY(!app::checkPassword(t.folder, QString()));

        const QByteArray ini = settingsBytes(t.folder);
        QVERIFY(ini.contains("PBKDF2-HMAC-SHA256"));
        for (const QByteArray& clear : {fresh.toUtf8(), fresh.toLatin1(), fresh.toUtf8().toBase64(),
                                        fresh.toUtf8().toHex(), QByteArray("2007")}) {
            QVERIFY2(!ini.contains(clear), ini.constData());
        }
        // Two settings of one password differ by their salt.
        QCOMPARE(app::setPassword(t.folder, fresh, 1000), QString());
        QVERIFY(settingsBytes(t.folder) != ini);
    }

    // A setting that is there but spoilt opens nothing, not even the default.
    void spoiltSettingRefusesEverything() {
        TestServices t;
        QFile file(t.folder.filePath(app::kPasswordSettingsFile));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[MotDePasse]\nalgorithme=PBKDF2-HMAC-SHA256\niterations=1000\nsel=\n");
        file.close();
        QVERIFY(!app::checkPassword(t.folder, kPassword));
        QVERIFY(!app::checkPassword(t.folder, QString()));
    }

    void passwordProgram() {
        TestServices t;
        QCOMPARE(runTool(t.folder, {}, "Tableau\nTablaeu\n"), 1); // the two differ
        QVERIFY(!QFileInfo::exists(t.folder.filePath(app::kPasswordSettingsFile)));
        QCOMPARE(runTool(t.folder, {}, "\n\n"), 1); // empty
        QCOMPARE(runTool(t.folder, {}, "Tableau\nTableau\n"), 0);
        QVERIFY(app::checkPassword(t.folder, QStringLiteral("Tableau")));
        QVERIFY(!app::checkPassword(t.folder, kPassword));
        QVERIFY(!settingsBytes(t.folder).contains("Tableau"));
        QCOMPARE(runTool(t.folder, {QStringLiteral("--defaut")}, {}), 0);
        QVERIFY(!QFileInfo::exists(t.folder.filePath(app::kPasswordSettingsFile)));
    }

    void dialogLook() {
        TestServices t;
        MainWindow main(*t.services);
        main.action(QStringLiteral("mnuMotDePasse"))->trigger();
        auto* dialog = testing::window(kDialog);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Mot de passe"));
        QCOMPARE(dialog->size(), QSize(286, 118));
        QCOMPARE(testing::pixel(dialog, QPoint(3, 3)), QColor(0xFF, 0x80, 0x00));
        QVERIFY(!(dialog->windowFlags() & Qt::WindowCloseButtonHint));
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
        QCOMPARE(box->displayText(), QStringLiteral("***"));

        auto* ok = child<QPushButton>(dialog, QStringLiteral("cmdOK"));
        auto* cancel = child<QPushButton>(dialog, QStringLiteral("cmdAnnuler"));
        QCOMPARE(ok->text(), QStringLiteral("&OK"));
        QCOMPARE(ok->geometry(), QRect(184, 16, 81, 33));
        QCOMPARE(ok->toolTip(), QStringLiteral("Cliquez ici pour aller à la suite."));
        QVERIFY(ok->isDefault());
        QCOMPARE(cancel->text(), QStringLiteral("&Annuler"));
        QCOMPARE(cancel->geometry(), QRect(184, 64, 81, 33));
        QCOMPARE(cancel->toolTip(), QStringLiteral("Cliquez ici pour annuler."));

        QCOMPARE(testing::tabOrder(dialog), (QStringList{"txtMotDePasse", "cmdOK", "cmdAnnuler"}));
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
        QCOMPARE(app::setPassword(t.folder, kPassword, 1000), QString());
        MainWindow main(*t.services);
        main.setClassName(QStringLiteral("CP"));
        main.action(QStringLiteral("mnuMotDePasse"))->trigger();
        auto* box = child<ui::TextBox>(testing::window(kDialog), QStringLiteral("txtMotDePasse"));
        QPointer<ui::TextBox> alive(box);
        testing::type(box, kPassword.toLower());
        child<QPushButton>(testing::window(kDialog), QStringLiteral("cmdOK"))->click();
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
        main.setTeacherItemsEnabled(true);
        main.action(QStringLiteral("mnuMotDePasse"))->trigger();
        auto* box = child<ui::TextBox>(testing::window(kDialog), QStringLiteral("txtMotDePasse"));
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
