// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/TeacherCommands.h"

#include "data/NewFiles.h"
#include "results/ClassOverviewWindow.h"
#include "results/ClassResults.h"
#include "results/ClassResultsWindow.h"
#include "results/Deletion.h"
#include "results/LinePrinter.h"
#include "results/Printouts.h"
#include "state/LevelCatalogue.h"
#include "state/RunState.h"
#include "state/Services.h"
#include "ui/Dialogs.h"

#include <QPrinter>

namespace comptelot::results {

namespace {

// Carries out the teacher's commands: opening the class windows, printing and deleting results.
// Each command first switches the teacher items off, so access is over even when the command stops
// early. The two print commands build a script from the results files and hand it to printOrSave,
// which turns to a PDF file if the printer fails. The two delete commands ask for confirmation,
// remove the files, then bring the names and levels held by RunState into line before telling of
// an error.
const QString kDocumentName = QStringLiteral("Comptelot 1");

// The teacher items and mnuLectRésultElève, as a delete command starts.
void endAccessForDeletion(RunState& main) {
    // Both are switched off before the question is asked, so they stay off when the teacher
    // refuses the deletion.
    main.setTeacherItemsEnabled(false);
    main.setResultsReadable(false);
}

// The question before a deletion; true when the teacher answers OK.
bool confirmed(RunState& main, const QString& question) {
    // Anything but OK counts as a refusal.
    return main.services().dialogs().message(main.dialogParent(), question, ui::Icon::None,
                                             ui::Buttons::OkCancel,
                                             QStringLiteral("Confirmation")) == ui::Answer::Ok;
}

// A deletion that stopped on a file that could not be changed.
void tellDeletionError(RunState& main, const QString& error) {
    // An empty text means that the deletion went through, and nothing is shown.
    if (!error.isEmpty()) {
        main.services().dialogs().error(
            main.dialogParent(),
            QStringLiteral("Les résultats n'ont pas pu être effacés entièrement (%1).").arg(error));
    }
}

void askPrinterReady(RunState& main) {
    // There is only an OK button and the answer is not used: the message just holds the command
    // until the teacher has seen to the printer.
    main.services().dialogs().message(
        main.dialogParent(), QStringLiteral("L'imprimante est-elle prête ?"), ui::Icon::None,
        ui::Buttons::Ok, QStringLiteral("Comptelot 1"));
}

// A printer that has somewhere to print: a PDF printer without a file, or a system
// printer that is not there, is no printer.
bool hasPrinter(const QPrinter* printer) {
    if (!printer) {
        return false;
    }
    if (printer->outputFormat() == QPrinter::PdfFormat) {
        return !printer->outputFileName().isEmpty();
    }
    return printer->isValid() && !printer->printerName().isEmpty();
}

// Writes the document into a new PDF file of the working folder; returns its name,
// or an empty text when that failed too.
QString saveAsPdf(RunState& main, const PrintScript& script, QString* why) {
    // The file is made new under a free name here, so the printer never writes
    // through a symbolic link planted under that name.
    const data::NewFile made =
        data::createNewFile(main.services().folder(),
                            QStringLiteral("Impression du ") +
                                main.services().today().toString(QStringLiteral("dd-MM-yyyy")),
                            QStringLiteral(".pdf"));
    if (made.fileName.isEmpty()) {
        *why = made.error;
        return QString();
    }
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(main.services().folder().filePath(made.fileName));
    pdf.setDocName(kDocumentName);
    *why = paintScript(pdf, script);
    // An empty *why means the painting succeeded, so the caller gets either a name or a reason.
    return why->isEmpty() ? made.fileName : QString();
}

} // namespace

void printOrSave(RunState& main, const PrintScript& script, QWidget* parent) {
    std::unique_ptr<QPrinter> printer = main.services().newPrinter();
    // The reason the printer could not be used; it opens the message at the end, before the
    // outcome of the PDF file.
    QString failure;
    if (!hasPrinter(printer.get())) {
        failure = QStringLiteral("Aucune imprimante n'est installée.");
    } else {
        printer->setDocName(kDocumentName);
        const QString why = paintScript(*printer, script);
        if (why.isEmpty()) {
            // The one silent way out: once the document is printed there is nothing to tell. Every
            // path below ends in a message.
            return;
        }
        failure = QStringLiteral("L'impression n'a pas pu se faire : %1.").arg(why);
    }
    // The failed printer is destroyed before saveAsPdf sets up a second one.
    printer.reset();
    QString why;
    const QString saved = saveAsPdf(main, script, &why);
    // Each arg call applies only to the literal it follows, so a percent sign inside failure is
    // left alone. The file and folder names go in through a single call for the same reason: a
    // "%2" in the first is not taken for the place of the second.
    const QString text =
        saved.isEmpty()
            ? failure +
                  QStringLiteral(" Le document n'a pas pu être enregistré non plus : %1.").arg(why)
            : failure + QStringLiteral(" Le document a été enregistré dans le fichier « %1 » "
                                       "du dossier « %2 », pour être imprimé ailleurs.")
                            .arg(saved,
                                 QDir::toNativeSeparators(main.services().folder().absolutePath()));
    main.services().dialogs().error(parent ? parent : main.dialogParent(), text);
}

void openClassResults(RunState& main) {
    main.setTeacherItemsEnabled(false);
    main.windows().open<ClassResultsWindow>(QStringLiteral("frmLectRésultElèves"),
                                            main.dialogParent(),
                                            [&main] { return new ClassResultsWindow(main); });
}

void openClassOverview(RunState& main) {
    main.setTeacherItemsEnabled(false);
    main.windows().open<ClassOverviewWindow>(QStringLiteral("frmSuiviClasse"), main.dialogParent(),
                                             [&main] { return new ClassOverviewWindow(main); });
}

void printChosenPupil(RunState& main) {
    main.setTeacherItemsEnabled(false);
    askPrinterReady(main);
    const QString pupil = main.chosenPupil();
    // Without a chosen pupil the command ends here with no further message.
    if (pupil.isEmpty()) {
        return;
    }
    ReadProblems problems;
    const auto lines = pupilResultsLines(main.services().folder(), pupil, &problems);
    // Tested apart from lines: problems may be reported although there are lines, and those are
    // still printed.
    if (!problems.isEmpty()) {
        main.services().dialogs().error(main.dialogParent(), readProblemsText(problems));
    }
    if (!lines) {
        return;
    }
    printOrSave(main, pupilPrintout(pupil, *lines));
}

void printLevelForClass(RunState& main) {
    main.setTeacherItemsEnabled(false);
    askPrinterReady(main);
    QString level;
    // Asks again until the number in front lies between 1 and levelCount. "4 abc" reads as 4 and
    // is accepted; "abc" reads as 0 and brings the question back. The text as typed, not the
    // number, goes on to levelPrintout.
    for (;;) {
        level = main.services().dialogs().input(main.dialogParent(),
                                                QStringLiteral("Tapez le niveau choisi (Ex : 4)"),
                                                QStringLiteral("Choix du niveau"));
        const double value = leadingNumber(level);
        if (value >= 1 && value <= levelCount) {
            break;
        }
    }
    if (main.className().isEmpty()) {
        main.services().dialogs().error(
            main.dialogParent(), QStringLiteral("Vous n'avez pas choisi le nom de la classe !"));
        return;
    }
    ReadProblems problems;
    const PrintScript script =
        levelPrintout(main.services().folder(), main.className(), level, &problems);
    // The files that could not be read are named first, then the script made from the others is
    // printed.
    if (!problems.isEmpty()) {
        main.services().dialogs().error(main.dialogParent(), readProblemsText(problems));
    }
    printOrSave(main, script);
}

void deleteChosenPupil(RunState& main) {
    endAccessForDeletion(main);
    // A copy, taken before the name is cleared below; the question and the deletion both use it.
    const QString pupil = main.pupilName();
    if (!confirmed(main, QStringLiteral("Voulez-vous réellement effacer les résultats de ") +
                             pupil + QStringLiteral(" ?"))) {
        return;
    }
    const PupilDeletion done = deletePupilFiles(main.services().folder(), main.className(), pupil);
    // The class name is dropped only when the deletion reports the class as emptied; otherwise the
    // class stays chosen.
    if (done.classEmptied) {
        main.setClassName(QString());
    }
    // Done even when the deletion stopped on an error, so no pupil stays chosen whose files may be
    // partly gone. The error is told last, once the state is settled.
    main.setPupilName(QString());
    main.setLevelsEnabled(false);
    tellDeletionError(main, done.error);
}

void deleteClass(RunState& main) {
    endAccessForDeletion(main);
    if (main.className().isEmpty()) {
        main.services().dialogs().error(main.dialogParent(),
                                        QStringLiteral("Vous n'avez pas choisi la classe !"));
        return;
    }
    if (!confirmed(main, QStringLiteral("Voulez-vous réellement effacer les résultats de tous "
                                        "les élèves de cette classe ?"))) {
        return;
    }
    // Cleared before the files are touched, so no pupil is chosen even if the class list is not
    // found. In that case the class name and the levels are left as they were.
    main.setPupilName(QString());
    const ClassDeletion done = deleteClassFiles(main.services().folder(), main.className());
    if (!done.listFound) {
        return;
    }
    main.setClassName(QString());
    main.setLevelsEnabled(false);
    tellDeletionError(main, done.error);
}

} // namespace comptelot::results
