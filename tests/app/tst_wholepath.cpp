// SPDX-License-Identifier: GPL-3.0-or-later
// One whole run as a teacher and a pupil go through it, through the object names
// only: a class and a pupil entered into an empty folder, a level 2 series, the
// results read, printed and deleted, and the files and the main window left after.
#include "app/MainWindow.h"
#include "levels/SeriesEngine.h"
#include "support/ChoiceDriver.h"
#include "support/LevelFixture.h"
#include "support/RecordingDialogs.h"
#include "support/TestHelpers.h"
#include "support/TestServices.h"

#include <QAction>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

using comptelot::MainWindow;
using testing::child;
using testing::fileBytes;

namespace {

// Every file of the folder, hidden ones included, by name.
QStringList files(const QDir& folder) {
    // Hidden and system files count so that a forgotten temporary file fails the checks at the
    // start and at the end. Subfolders are not listed.
    return folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Leaves the teacher's menu items enabled for the command that follows. A QVERIFY that fails here
// marks the test as failed but returns from this function alone, so the test itself goes on.
void enterPassword(MainWindow& main) {
    main.action(QStringLiteral("mnuMotDePasse"))->trigger();
    QWidget* dialog = testing::window(QStringLiteral("frmMotDePasse"));
    QVERIFY(dialog);
    // The password of a new installation: the folder holds no password setting.
    testing::type(child<QWidget>(dialog, QStringLiteral("txtMotDePasse")),
                  QStringLiteral("KM47TWZQ"));
    child<QPushButton>(dialog, QStringLiteral("cmdOK"))->click();
    testing::settle();
    for (const QString& item : MainWindow::teacherItemNames()) {
        QVERIFY2(main.action(item)->isEnabled(), qPrintable(item));
    }
}

} // namespace

// One long test on purpose: each step works on the files and the state left by the one before, so
// steps can't be moved or taken out alone.
class TestWholePath : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void classPupilSeriesResultsPrintAndDelete() {
        TestServices t;
        const QDir& folder = t.folder;
        QVERIFY(files(folder).isEmpty());
        MainWindow main(*t.services);
        main.show();
        // Levels need a class and a pupil, results need a file of the pupil. Both are false here,
        // and the steps below turn them true one after the other.
        QVERIFY(!main.levelsEnabled());
        QVERIFY(!main.resultsReadable());

        testing::ChoiceDriver classes =
            testing::openChoice(main, QStringLiteral("mnuEntChoixClasse"), testing::kClassDialog);
        classes.addAndChoose(QStringLiteral("CP"));
        QVERIFY(!classes.open());
        QCOMPARE(main.className(), QStringLiteral("CP"));
        // Compared as raw bytes, so that the line ending, CR then LF, is checked too.
        QCOMPARE(fileBytes(folder, "CLASSES.txt"), QByteArray("CP\r\n"));
        testing::settle();

        testing::ChoiceDriver pupils =
            testing::openChoice(main, QStringLiteral("mnuEntChoixElève"), testing::kPupilDialog);
        pupils.addAndChoose(QStringLiteral("Léa"));
        QVERIFY(!pupils.open());
        QCOMPARE(main.pupilName(), QStringLiteral("Léa"));
        QCOMPARE(main.chosenPupil(), QStringLiteral("Léa"));
        // The literal is cut in two because a hex escape takes in every hex digit after it:
        // written in one piece, the a of Léa would become part of \xe9. The file name is ELEVES
        // followed by the class, here CP.
        QCOMPARE(fileBytes(folder, "ELEVESCP.txt"), QByteArray("L\xe9"
                                                               "a\r\n"));
        QVERIFY(main.levelsEnabled());
        // The pupil exists but has done no series, so there is no Léa.txt to read yet.
        QVERIFY(!main.resultsReadable());
        testing::settle();

        // Numbers below 10: 3, 9, 1, 5 and 7; the third needs help.
        testing::LevelDriver<> level(t, main, 2);
        level.start(1, {3, 9, 1, 5, 7});
        QVERIFY(level.w);
        // One letter for each of the five exercises, with H for the one helped. Four R and one H
        // give the 92 in the record below.
        level.series(QStringLiteral("RRHRR"));
        QVERIFY(level.w->engine().finished());
        // The date is a constant, so the level must take it from the test's services and not from
        // the computer's clock. The accents are single bytes, as in the class files.
        const QByteArray record = QByteArray(
            "   2         92         05/03/2007         Nombres inf\xe9rieurs \xe0 10\r\n\r\n");
        QCOMPARE(fileBytes(folder, QStringLiteral("Léa.txt")), record);
        QVERIFY(main.resultsReadable());
        // Timer1 shows frmBravo from its first tick and closes it at its fourth.
        QCOMPARE((QList<bool>{level.tick("Timer1", "frmBravo"), level.tick("Timer1", "frmBravo"),
                              level.tick("Timer1", "frmBravo"), level.tick("Timer1", "frmBravo")}),
                 (QList<bool>{true, true, true, false}));
        level.press("cmdFermer");
        testing::settle();
        QVERIFY(!testing::window(QStringLiteral("frmNiveau2")));

        main.action(QStringLiteral("mnuLectRésultElève"))->trigger();
        QWidget* results = testing::window(QStringLiteral("frmLecRésElCh"));
        QVERIFY(results);
        // The text box gives plain \n where the file has CR and LF, and the accents are decoded.
        QCOMPARE(child<QPlainTextEdit>(results, QStringLiteral("txtRésultats"))->toPlainText(),
                 QStringLiteral("   2         92         05/03/2007         "
                                "Nombres inférieurs à 10\n\n"));
        QVERIFY(!main.isEnabled());
        child<QPushButton>(results, QStringLiteral("cmdFermer"))->click();
        testing::settle();
        QVERIFY(main.isEnabled());

        enterPassword(main);
        main.action(QStringLiteral("mnuImpRésultElèveChoisi"))->trigger();
        QVERIFY(QFileInfo(t.printerOutput).size() > 0);
        // The text of the printout is checked where pdftotext is installed; elsewhere the check
        // that the file is not empty has to do.
        if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            QProcess text;
            text.start(QStringLiteral("pdftotext"),
                       {QStringLiteral("-layout"), t.printerOutput, QStringLiteral("-")});
            QVERIFY(text.waitForFinished(60000));
            // The columns as laid out on paper: compared with single spaces.
            const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
            // Only the start and the end are compared, which leaves the column headings in between
            // free to change.
            QVERIFY2(printed.startsWith(QStringLiteral("Résultats de Léa Niveau")),
                     qPrintable(printed));
            QVERIFY2(printed.endsWith(QStringLiteral("2 92 05/03/2007 Nombres inférieurs à 10")),
                     qPrintable(printed));
        }

        enterPassword(main);
        // The answer is queued first because the question is put while trigger() is still running.
        t.dialogs->answers << ui::Answer::Ok;
        main.action(QStringLiteral("mnuSupRésultElevChoisi"))->trigger();

        // She was the only pupil of the only class: only the printout is left.
        QCOMPARE(files(folder), QStringList{QFileInfo(t.printerOutput).fileName()});
        // The whole list is compared, so any other message during the run would fail here.
        QCOMPARE(t.dialogs->texts(),
                 (QStringList{"L'imprimante est-elle prête ?",
                              "Voulez-vous réellement effacer les résultats de Léa ?"}));
        QCOMPARE(main.className(), QString());
        QCOMPARE(main.pupilName(), QString());
        // Read as a property, so the test does not depend on the class of the widget that shows
        // the name.
        QCOMPARE(child<QWidget>(&main, QStringLiteral("lblClasse"))->property("text").toString(),
                 QString());
        QCOMPARE(child<QWidget>(&main, QStringLiteral("lblNomElève"))->property("text").toString(),
                 QString());
        for (const QString& item : MainWindow::teacherItemNames()) {
            QVERIFY2(!main.action(item)->isEnabled(), qPrintable(item));
        }
        QVERIFY(!main.resultsReadable());
        QVERIFY(!main.levelsEnabled());
        QVERIFY(main.isEnabled());
        // The windows go while main and the services of t still exist; both are destroyed on
        // leaving the function.
        main.windows().destroyAll();
    }
};

COMPTELOT_TEST_MAIN(TestWholePath)
#include "tst_wholepath.moc"
