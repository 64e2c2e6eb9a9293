// SPDX-License-Identifier: GPL-3.0-or-later
// Both printouts through a real print queue (CUPS with cups-pdf, when the test run
// could set one up) and through QPrinter's own PDF output; the PDFs are read back with
// pdftotext and pdffonts.
#include "app/MainWindow.h"
#include "data/DataFiles.h"
#include "results/Printouts.h"
#include "support/RecordingDialogs.h"
#include "support/TestHelpers.h"
#include "support/TestServices.h"

#include <QAction>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using comptelot::MainWindow;
namespace data = comptelot::data;
namespace results = comptelot::results;

namespace {

// Gives back the program's standard output, or an empty string if it could not start or did not
// end within a minute. Callers therefore see a missing tool as empty text.
QString run(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(60000)) {
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Non-empty lines with their spaces run together, as text read back from a PDF.
QStringList normalized(const QStringList& lines) {
    QStringList out;
    for (const QString& line : lines) {
        // Turns "   4         84" into "4 84", because pdftotext pads columns with a varying
        // number of blanks. The form feed it puts after a page counts as a blank too and vanishes.
        const QString s = line.simplified();
        if (!s.isEmpty()) {
            out << s;
        }
    }
    return out;
}

// The name goes to the print system and to lpstat; out is the folder in which the queue leaves its
// PDFs.
struct Queue {
    QString name;
    QString out;
};

// The queue the test run set up, if any.
std::optional<Queue> printQueue() {
    // The folder comes from the environment, and its file "ready" holds the queue's name. Either
    // one missing means there is no queue, and the cups rows are then skipped.
    const QString dir = qEnvironmentVariable("COMPTELOT_CUPS_DIR");
    QFile ready(dir + QStringLiteral("/ready"));
    if (dir.isEmpty() || !ready.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return Queue{QString::fromUtf8(ready.readAll()).trimmed(), dir + QStringLiteral("/out")};
}

} // namespace

// Every printing test runs once per backend, from the rows of addBackends. A test calls setUp,
// triggers a print command, waits in output for the PDF and compares the text read back from it.
class TestPrinting : public QObject {
    Q_OBJECT

    struct Run {
        // Members are destroyed in reverse order, so the window goes before the services it was
        // built on. Keep t above main.
        TestServices t;
        std::unique_ptr<MainWindow> main;
        std::optional<Queue> queue;
    };

    // A main window printing through the backend of the current data row.
    std::unique_ptr<Run> setUp() {
        // Reads the current data row, so each test calling setUp needs a _data function that calls
        // addBackends.
        QFETCH(QString, backend);
        auto r = std::make_unique<Run>();
        if (backend == QStringLiteral("cups")) {
            r->queue = printQueue();
            if (!r->queue) {
                // The caller has to do the skipping, because QSKIP must return from the test
                // function itself.
                return nullptr;
            }
            // The queue is this run's own: no variable or user option may send the job
            // elsewhere.
            qputenv("PRINTER", r->queue->name.toUtf8());
            qputenv("LPDEST", r->queue->name.toUtf8());
            QDir out(r->queue->out);
            // output takes the first PDF it finds, so one left by an earlier test would be
            // mistaken for this test's.
            for (const QString& f : out.entryList({QStringLiteral("*")}, QDir::Files)) {
                out.remove(f);
            }
            r->t.printer = TestServices::Printer::System;
        }
        r->main = std::make_unique<MainWindow>(*r->t.services);
        return r;
    }

    // The PDF that came out: the direct file, or the queue's once it is empty.
    static QString output(Run& r) {
        // Direct output goes to a known path and needs no waiting. An empty string means nothing
        // was printed.
        if (!r.queue) {
            return QFileInfo::exists(r.t.printerOutput) ? r.t.printerOutput : QString();
        }
        QElapsedTimer waited;
        waited.start();
        // The queue works in its own processes, so its result has to be polled for, up to a minute
        // in all before giving up with an empty string.
        while (waited.elapsed() < 60000) {
            const QString jobs =
                run(QStringLiteral("lpstat"), {QStringLiteral("-o"), r.queue->name}).trimmed();
            const QStringList pdfs =
                QDir(r.queue->out).entryList({QStringLiteral("*.pdf")}, QDir::Files);
            // All three conditions matter: a PDF may appear while its job is still writing it, and
            // an empty queue says nothing until a file with content is there.
            if (jobs.isEmpty() && !pdfs.isEmpty() &&
                QFileInfo(QDir(r.queue->out).filePath(pdfs.first())).size() > 0) {
                return QDir(r.queue->out).filePath(pdfs.first());
            }
            QTest::qWait(100);
        }
        return QString();
    }

    // Page 0 stands for the whole document, otherwise only the given page is read. The final "-"
    // sends the text to standard output, where run collects it.
    static QStringList pdfText(const QString& pdf, int page = 0) {
        QStringList args{QStringLiteral("-layout")};
        if (page > 0) {
            args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                 << QString::number(page);
        }
        args << pdf << QStringLiteral("-");
        return run(QStringLiteral("pdftotext"), args).split(QLatin1Char('\n'));
    }

    static int pageCount(const QString& pdf) {
        const QString info = run(QStringLiteral("pdfinfo"), {pdf});
        // Reads the number from a line such as "Pages:   3". Output without that line gives 0,
        // which no page check accepts.
        const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }

    static void addBackends() {
        QTest::addColumn<QString>("backend");
        QTest::newRow("pdf") << QStringLiteral("pdf");
        QTest::newRow("cups") << QStringLiteral("cups");
    }

private Q_SLOTS:
    void initTestCase() {
        // Looking for pdftotext is enough, as pdfinfo and pdffonts come in the same package.
        // Skipping in initTestCase skips every test of the class.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            QSKIP("poppler-utils is not installed");
        }
    }

    void pupilPrintout_data() { addBackends(); }
    void pupilPrintout() {
        auto r = setUp();
        if (!r) {
            QSKIP("no print queue on this machine");
        }
        const QDir& folder = r->t.folder;
        QVERIFY(data::WriteResultLine(folder, QStringLiteral("Léa"), 4, 84, QDate(2007, 3, 5), 20));
        QVERIFY(
            data::WriteResultLine(folder, QStringLiteral("Léa"), 7, 100, QDate(2008, 1, 1), 10));
        // The pupil print command takes the chosen pupil, so this is set and not the pupil name
        // shown.
        r->main->setChosenPupil(QStringLiteral("Léa"));
        r->main->setTeacherItemsEnabled(true);
        r->main->action(QStringLiteral("mnuImpRésultElèveChoisi"))->trigger();
        QCOMPARE(r->t.dialogs->texts(),
                 QStringList{QStringLiteral("L'imprimante est-elle prête ?")});

        const QString pdf = output(*r);
        QVERIFY2(!pdf.isEmpty(), "no PDF came out");
        const QStringList lines = *data::readLines(folder, QStringLiteral("Léa.txt"));
        // The expected text comes from the same pupilPrintout the command uses, so this checks
        // that the script reaches the paper whole. What the script itself contains is tested in
        // tst_printouts.cpp.
        QCOMPARE(normalized(pdfText(pdf)),
                 normalized(results::pupilPrintout(QStringLiteral("Léa"), lines).textLines()));

        // The results lines come out in a fixed-pitch face, the headings in a serif one.
        const QString fonts = run(QStringLiteral("pdffonts"), {pdf});
        // The script asks for Courier New and Times New Roman, but a machine without them
        // substitutes others, so either family name is accepted for each kind of face.
        QVERIFY2(fonts.contains(QStringLiteral("Mono")) ||
                     fonts.contains(QStringLiteral("Courier")),
                 qPrintable(fonts));
        QVERIFY2(fonts.contains(QStringLiteral("Serif")) || fonts.contains(QStringLiteral("Times")),
                 qPrintable(fonts));
    }

    void levelPrintoutForClass_data() { addBackends(); }
    void levelPrintoutForClass() {
        auto r = setUp();
        if (!r) {
            QSKIP("no print queue on this machine");
        }
        const QDir& folder = r->t.folder;
        QVERIFY(data::writeLines(
            folder, QStringLiteral("ELEVESCP.txt"),
            {QStringLiteral("Léa"), QStringLiteral("Tom"), QStringLiteral("Zoé")}));
        QVERIFY(data::WriteResultLine(folder, QStringLiteral("Léa"), 4, 84, QDate(2007, 3, 5), 20));
        // A level 2 result in a level 4 printout: it must be missing from the expected text. The
        // score of 0 on the next line must not be taken for no result.
        QVERIFY(data::WriteResultLine(folder, QStringLiteral("Léa"), 2, 60, QDate(2007, 3, 6), 10));
        QVERIFY(data::WriteResultLine(folder, QStringLiteral("Zoé"), 4, 0, QDate(2007, 3, 7), 10));
        r->main->setClassName(QStringLiteral("CP"));
        r->main->setTeacherItemsEnabled(true);
        // The empty first answer is no level, so the question comes back and takes "4".
        r->t.dialogs->typed << QString() << QStringLiteral("4");
        r->main->action(QStringLiteral("mnuImpRésultatsElèves"))->trigger();

        const QString pdf = output(*r);
        QVERIFY2(!pdf.isEmpty(), "no PDF came out");
        // Written out in full instead of being computed. Tom has no results and still gets his
        // heading, with nothing under it.
        const QStringList expected = {
            QStringLiteral("4 Ecrire la somme correspondant aux cases coloriées"),
            QStringLiteral("Niveau Score Date Tables"),
            QStringLiteral("Résultats de Léa"),
            QStringLiteral("4 84 05/03/2007 Sommes inférieures à 20"),
            QStringLiteral("Résultats de Tom"),
            QStringLiteral("Résultats de Zoé"),
            QStringLiteral("4 0 07/03/2007 Sommes inférieures à 10"),
        };
        QCOMPARE(normalized(pdfText(pdf)), expected);
        QCOMPARE(pageCount(pdf), 1);
    }

    // A long results file runs over several pages, in order, none lost or repeated.
    void linesFlowOntoFurtherPages_data() { addBackends(); }
    void linesFlowOntoFurtherPages() {
        auto r = setUp();
        if (!r) {
            QSKIP("no print queue on this machine");
        }
        const QDir& folder = r->t.folder;
        QDate day(2007, 1, 1);
        for (int i = 0; i < 70; ++i) {
            // Makes every line different: the level cycles through 1 to 7, the score is i and the
            // date moves on a day. The last one, i = 69, has level 7, score 69 and date
            // 11/03/2007, so a lost, repeated or swapped line shows up.
            QVERIFY(data::WriteResultLine(folder, QStringLiteral("Tom"), 1 + i % 7, i,
                                          day.addDays(i), 10));
        }
        r->main->setChosenPupil(QStringLiteral("Tom"));
        r->main->setTeacherItemsEnabled(true);
        r->main->action(QStringLiteral("mnuImpRésultElèveChoisi"))->trigger();
        const QString pdf = output(*r);
        QVERIFY2(!pdf.isEmpty(), "no PDF came out");

        const int pages = pageCount(pdf);
        // At least three pages, so that one page has a break both before and after it.
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        QStringList byPage;
        // Pages count from 1, since 0 would make pdfText read the whole document. Reading them one
        // by one shows that none is blank and that their order is right.
        for (int p = 1; p <= pages; ++p) {
            const QStringList text = normalized(pdfText(pdf, p));
            QVERIFY2(!text.isEmpty(), qPrintable(QStringLiteral("page %1 is empty").arg(p)));
            byPage << text;
        }
        const QStringList lines = *data::readLines(folder, QStringLiteral("Tom.txt"));
        QCOMPARE(byPage,
                 normalized(results::pupilPrintout(QStringLiteral("Tom"), lines).textLines()));
    }
};

COMPTELOT_TEST_MAIN(TestPrinting)
#include "tst_printing.moc"
