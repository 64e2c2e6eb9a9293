// SPDX-License-Identifier: GPL-3.0-or-later
// The two printouts as print steps, and the print commands' dialogs, without a printer.
#include "app/MainWindow.h"
#include "data/DataFiles.h"
#include "results/Printouts.h"
#include "state/LevelCatalogue.h"
#include "support/RecordingDialogs.h"
#include "support/TestHelpers.h"
#include "support/TestServices.h"

#include <QAction>
#include <QFile>

using comptelot::MainWindow;
namespace data = comptelot::data;
namespace results = comptelot::results;

namespace {

// The runs of blanks are part of the expected value, as they place the column titles. The two
// literals join into one string, so the break between them adds nothing.
const QString kHeader = QStringLiteral(
    "       Niveau                     Score                                            Date   "
    "                                            Tables");

} // namespace

// Most tests compare a script's describe, which lists every print step, or textLines, which keeps
// only the text. The others drive the menu commands and look at the recorded dialogs and at
// whether a PDF appeared.
class TestPrintouts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void headerLineIs140Characters() {
        QCOMPARE(results::headerLine(), kHeader);
        // Checks the length apart from the text, so an accidental edit to the blanks in both
        // header strings would still be noticed.
        QCOMPARE(results::headerLine().size(), 140);
    }

    void pupilPrintoutSteps() {
        // The empty entries stand for the blank lines of a results file. The pupil printout copies
        // them, so each one becomes a "line " step with no text.
        const QStringList lines = {
            QStringLiteral("   4         84         05/03/2007         Sommes inférieures à 20"),
            QString(),
            QStringLiteral("   2        100         06/03/2007         Nombres inférieurs à 10"),
            QString()};
        // The order is part of the check, since a font, size or style step affects the lines after
        // it. Underlining must end before the column header, and Courier New must be set before
        // the results so that their columns line up.
        const QStringList expected = {"font Times New Roman",
                                      "size 14",
                                      "line ",
                                      "underline on",
                                      "line Résultats de Léa",
                                      "line ",
                                      "size 10",
                                      "underline off",
                                      "line " + kHeader,
                                      "font Courier New",
                                      "size 12",
                                      "line " + lines[0],
                                      "line ",
                                      "line " + lines[2],
                                      "line ",
                                      "end"};
        QCOMPARE(results::pupilPrintout(QStringLiteral("Léa"), lines).describe(), expected);
    }

    void levelPrintoutSteps() {
        TestServices t;
        // Tom is listed without a results file, to show that he still gets a heading.
        QVERIFY(data::writeLines(t.folder, QStringLiteral("ELEVESCP.txt"),
                                 {QStringLiteral("Léa"), QStringLiteral("Tom")}));
        QVERIFY(
            data::WriteResultLine(t.folder, QStringLiteral("Léa"), 4, 84, QDate(2007, 3, 5), 20));
        // This level 7 result lies between two of level 4 and must not appear in the expected
        // steps.
        QVERIFY(
            data::WriteResultLine(t.folder, QStringLiteral("Léa"), 7, 60, QDate(2007, 3, 6), 10));
        QVERIFY(
            data::WriteResultLine(t.folder, QStringLiteral("Léa"), 4, 0, QDate(2007, 3, 7), 10));
        // "stay" prints the level number without ending the line, so the title follows it on the
        // same line. Each pupil's block sets Times New Roman and size 14 again because the block
        // before it ended in Courier New at size 12. Unlike the pupil printout, no blank lines
        // come between the results.
        const QStringList expected = {
            "line ",
            "font Times New Roman",
            "size 16",
            "underline on",
            "italic on",
            "stay 4   ",
            "line Ecrire la somme correspondant aux cases coloriées",
            "underline off",
            "size 12",
            "line ",
            "italic off",
            "bold on",
            "line ",
            "bold off",
            "size 10",
            "line " + kHeader,
            "font Times New Roman",
            "size 14",
            "line ",
            "underline on",
            "line Résultats de Léa",
            "font Courier New",
            "size 12",
            "underline off",
            "line " + QStringLiteral(
                          "   4         84         05/03/2007         Sommes inférieures à 20"),
            "line " +
                QStringLiteral("   4         0         07/03/2007         Sommes inférieures à 10"),
            "font Times New Roman",
            "size 14",
            "line ",
            "underline on",
            "line Résultats de Tom",
            "font Courier New",
            "size 12",
            "underline off",
            "end"};
        QCOMPARE(
            results::levelPrintout(t.folder, QStringLiteral("CP"), QStringLiteral("4")).describe(),
            expected);
    }

    void levelPrintoutWithoutPupilListHasTitleAndHeaderOnly() {
        TestServices t;
        // No pupil list exists for CE2, so the script ends after the column header. In textLines
        // the number and the title form a single entry, "6", three blanks and the title, because
        // the number was printed without ending its line.
        const QStringList text =
            results::levelPrintout(t.folder, QStringLiteral("CE2"), QStringLiteral("6"))
                .textLines();
        QCOMPARE(text, (QStringList{QString(),
                                    "6   Calculer la somme de 2 nombres de 1 chiffre (avec "
                                    "visualisation)",
                                    QString(), QString(), kHeader}));
    }

    // Here the level is matched as text, not as a number: leadingNumber reads "03" as 3 and " 4"
    // as 4, yet neither names a level in the printout.
    void unknownLevelTextPrintsOnlyTheTitle_data() {
        QTest::addColumn<QString>("level");
        QTest::newRow("decimal") << QStringLiteral("2.5");
        QTest::newRow("leading zero") << QStringLiteral("03");
        QTest::newRow("letters after") << QStringLiteral("4abc");
        QTest::newRow("space before") << QStringLiteral(" 4");
    }
    void unknownLevelTextPrintsOnlyTheTitle() {
        QFETCH(QString, level);
        TestServices t;
        // The class has a pupil, so the missing header and headings below come from the unknown
        // level and not from an absent list.
        QVERIFY(
            data::writeLines(t.folder, QStringLiteral("ELEVESCP.txt"), {QStringLiteral("Léa")}));
        const auto script = results::levelPrintout(t.folder, QStringLiteral("CP"), level);
        // The text is printed just as it was typed: "03" gives "03   Ce niveau n'existe pas !".
        // Nothing follows it, neither column header nor pupils.
        QCOMPARE(script.textLines(),
                 (QStringList{QString(), level + QStringLiteral("   Ce niveau n'existe pas !")}));
        // Even this short script finishes with the "end" step.
        QCOMPARE(script.describe().last(), QStringLiteral("end"));
    }

    // Leading blanks are skipped, then the longest number at the start counts and the rest is
    // ignored. An exponent counts only if digits follow it: "0.5e1" is 5, but "6e" is 6. Text that
    // starts with no number gives 0.
    void leadingNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("digit") << "4" << 4.0;
        QTest::newRow("blanks first") << "  \t7" << 7.0;
        QTest::newRow("letters after") << "4abc" << 4.0;
        QTest::newRow("decimal") << "2.5" << 2.5;
        QTest::newRow("leading zero") << "03" << 3.0;
        QTest::newRow("exponent") << "0.5e1" << 5.0;
        QTest::newRow("dangling exponent") << "6e" << 6.0;
        QTest::newRow("negative") << "-3" << -3.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("word") << "quatre" << 0.0;
        QTest::newRow("lone point") << "." << 0.0;
        // The function checks no range; refusing a level that is too high is left to the question
        // loop.
        QTest::newRow("too big") << "10" << 10.0;
    }
    void leadingNumber() {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(results::leadingNumber(text), value);
    }

    // Cancel gives an empty text, which is no level: the box comes back until the
    // number of a level is typed.
    void levelQuestionLoopsUntilALevel() {
        TestServices t;
        MainWindow main(*t.services);
        main.setClassName(QStringLiteral("CP"));
        main.setTeacherItemsEnabled(true);
        // Read by leadingNumber, the first five answers give 0, one more than levelCount, 0.5, 0
        // and half above levelCount. All of these lie below 1 or above levelCount, so the box
        // returns each time. "07" reads as 7 and ends the loop.
        t.dialogs->typed << QString() << QString::number(comptelot::levelCount + 1)
                         << QStringLiteral("0.5") << QStringLiteral("abc")
                         << QString::number(comptelot::levelCount) + QStringLiteral(".5")
                         << QStringLiteral("07");
        main.action(QStringLiteral("mnuImpRésultatsElèves"))->trigger();
        // Six boxes for six typed answers: none was accepted early and none was left over.
        QCOMPARE(t.dialogs->inputs.size(), 6);
        for (const auto& box : t.dialogs->inputs) {
            QCOMPARE(box.text, QStringLiteral("Tapez le niveau choisi (Ex : 4)"));
            QCOMPARE(box.title, QStringLiteral("Choix du niveau"));
        }
        const auto& ready = t.dialogs->messages.first();
        QCOMPARE(ready.text, QStringLiteral("L'imprimante est-elle prête ?"));
        QCOMPARE(ready.title, QStringLiteral("Comptelot 1"));
        QCOMPARE(ready.icon, ui::Icon::None);
        // The printer message has only an OK button, so it is a reminder and offers no way to
        // cancel the printing.
        QCOMPARE(ready.buttons, ui::Buttons::Ok);
        QVERIFY(QFileInfo::exists(t.printerOutput)); // "07": a title with no such level
    }

    // No class is set, but the level box and the printer message still come first and only then
    // the error. Moving the class check to the front would change what the user sees and break
    // this test.
    void levelPrintWithoutClassRefusesAfterTheLevel() {
        TestServices t;
        MainWindow main(*t.services);
        main.setTeacherItemsEnabled(true);
        t.dialogs->typed << QStringLiteral("3");
        main.action(QStringLiteral("mnuImpRésultatsElèves"))->trigger();
        QCOMPARE(t.dialogs->inputs.size(), 1);
        QCOMPARE(t.dialogs->texts(),
                 (QStringList{QStringLiteral("L'imprimante est-elle prête ?"),
                              QStringLiteral("Vous n'avez pas choisi le nom de la classe !")}));
        QCOMPARE(t.dialogs->messages.last().icon, ui::Icon::Critical);
        QCOMPARE(t.dialogs->messages.last().title, QStringLiteral("Erreur"));
        // The refusal must come before any document is started, so no output file may exist.
        QVERIFY(!QFileInfo::exists(t.printerOutput));
    }

    // The pupil printed is the one the pupil dialog chose, not the one shown: a
    // default pupil alone prints nothing.
    void pupilPrintUsesTheChosenPupil() {
        TestServices t;
        // Tom has a results file, so if nothing is printed at first, the reason can only be that
        // no pupil was chosen.
        QVERIFY(data::WriteResultLine(t.folder, QStringLiteral("Tom"), 1, 100, t.date, 5));
        QVERIFY(data::writeLines(t.folder, QStringLiteral("DEFAUT.txt"),
                                 {QStringLiteral("CP"), QStringLiteral("Tom")}));
        MainWindow main(*t.services);
        main.setTeacherItemsEnabled(true);
        main.action(QStringLiteral("mnuImpRésultElèveChoisi"))->trigger();
        // Only the printer message appears; the command then ends without an error.
        QCOMPARE(t.dialogs->texts(), QStringList{QStringLiteral("L'imprimante est-elle prête ?")});
        QVERIFY(!QFileInfo::exists(t.printerOutput));

        // A pupil without a results file prints nothing either.
        main.setChosenPupil(QStringLiteral("Zoé"));
        main.setTeacherItemsEnabled(true);
        main.action(QStringLiteral("mnuImpRésultElèveChoisi"))->trigger();
        QVERIFY(!QFileInfo::exists(t.printerOutput));

        // The printing case has to come last, because the output file would stay and make the
        // earlier checks for its absence fail.
        main.setChosenPupil(QStringLiteral("Tom"));
        // Clearing the name shown leaves the chosen pupil as the only place the command can get
        // Tom from.
        main.setPupilName(QString());
        main.setTeacherItemsEnabled(true);
        main.action(QStringLiteral("mnuImpRésultElèveChoisi"))->trigger();
        QVERIFY(QFileInfo::exists(t.printerOutput));
    }

    // With no printer the document goes into a PDF of the working folder, and the
    // message says which.
    void noPrinterSavesThePdf() {
        TestServices t;
        // Set before the window is created, so the print command finds no printer from the start.
        t.printer = TestServices::Printer::None;
        QVERIFY(data::WriteResultLine(t.folder, QStringLiteral("Léa"), 2, 84, t.date, 20));
        MainWindow main(*t.services);
        // Prints the same document twice on the same day to force a name clash: the second PDF
        // must get " (2)" and leave the first in place.
        for (int run = 1; run <= 2; ++run) {
            // The pupil and the teacher items are set anew for each run, so the second does not
            // depend on what the first left behind.
            main.setChosenPupil(QStringLiteral("Léa"));
            main.setTeacherItemsEnabled(true);
            main.action(QStringLiteral("mnuImpRésultElèveChoisi"))->trigger();
        }
        const QStringList saved = {QStringLiteral("Impression du 05-03-2007.pdf"),
                                   QStringLiteral("Impression du 05-03-2007 (2).pdf")};
        // Each run gives two messages, the printer reminder and then the error, so the errors are
        // at positions 1 and 3. That is the 2 * i + 1 used below.
        QCOMPARE(t.dialogs->messages.size(), 4);
        for (int i = 0; i < 2; ++i) {
            const auto& error = t.dialogs->messages[2 * i + 1];
            QCOMPARE(error.title, QStringLiteral("Erreur"));
            QCOMPARE(error.icon, ui::Icon::Critical);
            QCOMPARE(error.text,
                     QStringLiteral("Aucune imprimante n'est installée. Le document a été "
                                    "enregistré dans le fichier « %1 » du dossier « %2 », "
                                    "pour être imprimé ailleurs.")
                         .arg(saved[i], t.folder.absolutePath()));
            // Both files must have content, as a name given in the message would not prove that
            // the document was written.
            QVERIFY(QFileInfo(t.folder.filePath(saved[i])).size() > 0);
        }
    }
};

COMPTELOT_TEST_MAIN(TestPrintouts)
#include "tst_printouts.moc"
