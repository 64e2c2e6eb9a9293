// SPDX-License-Identifier: GPL-3.0-or-later
// frmSuiviClasse: the results lines read back, the table of last scores with its
// colours and tooltips, a pupil's curve, the printout and the spreadsheet file.
#include "app/MainWindow.h"
#include "data/DataFiles.h"
#include "data/NewFiles.h"
#include "results/ClassOverview.h"
#include "results/ClassOverviewWindow.h"
#include "results/ProgressCurve.h"
#include "state/LevelCatalogue.h"
#include "support/RecordingDialogs.h"
#include "support/TestHelpers.h"
#include "support/TestServices.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <functional>

using comptelot::MainWindow;
using testing::child;
namespace data = comptelot::data;
namespace results = comptelot::results;

namespace {

const QString kName = QStringLiteral("frmSuiviClasse");
const QByteArray kBom("\xEF\xBB\xBF");

// The fixture class CP, listed in this order:
//   Léa       level 4: 84 on the 5th, 96 on the 6th; level 2 once: 50; level 7: 70 and 75
//   Tom       no results file
//   ../Max    a name that cannot name a file (skipped)
//   Zoé       level 4: 0
//   Jean;Paul level 1: 100 (a name the spreadsheet file must quote)
void writeFixture(const QDir& f) {
    QVERIFY(
        data::writeLines(f, QStringLiteral("ELEVESCP.txt"),
                         {QStringLiteral("Léa"), QStringLiteral("Tom"), QStringLiteral("../Max"),
                          QStringLiteral("Zoé"), QStringLiteral("Jean;Paul")}));
    const QDate d5(2007, 3, 5), d6(2007, 3, 6);
    QVERIFY(data::WriteResultLine(f, QStringLiteral("Léa"), 4, 84, d5, 20));
    QVERIFY(data::WriteResultLine(f, QStringLiteral("Léa"), 7, 70, d5, 10));
    QVERIFY(data::WriteResultLine(f, QStringLiteral("Léa"), 2, 50, d6, 15));
    QVERIFY(data::WriteResultLine(f, QStringLiteral("Léa"), 4, 96, d6, 20));
    QVERIFY(data::WriteResultLine(f, QStringLiteral("Léa"), 7, 75, d6, 20));
    QVERIFY(data::WriteResultLine(f, QStringLiteral("Zoé"), 4, 0, d6, 10));
    QVERIFY(data::WriteResultLine(f, QStringLiteral("Jean;Paul"), 1, 100, d6, 5));
}

const QByteArray kFixtureCsv = kBom + "Élève;Niveau;Score;Date;Nombres\r\n"
                                      "Léa;4;84;05/03/2007;Sommes inférieures à 20\r\n"
                                      "Léa;7;70;05/03/2007;Sommes inférieures à 10\r\n"
                                      "Léa;2;50;06/03/2007;Nombres inférieurs à 15\r\n"
                                      "Léa;4;96;06/03/2007;Sommes inférieures à 20\r\n"
                                      "Léa;7;75;06/03/2007;Sommes inférieures à 20\r\n"
                                      "Zoé;4;0;06/03/2007;Sommes inférieures à 10\r\n"
                                      "\"Jean;Paul\";1;100;06/03/2007;Nombres inférieurs à 5\r\n";

struct Open {
    TestServices t;
    std::unique_ptr<MainWindow> main;
    QWidget* window = nullptr;
    QTableView* grid = nullptr;
    results::ProgressCurve* curve = nullptr;

    QString cell(int row, int column, int role = Qt::DisplayRole) const {
        return grid->model()->index(row, column).data(role).toString();
    }
    QVariant colour(int row, int column) const {
        return grid->model()->index(row, column).data(Qt::BackgroundRole);
    }
    void click(const QString& button) { child<QPushButton>(window, button)->click(); }
};

// The fixture class opened from the teacher item, class CP chosen; prepare changes
// the folder before.
std::unique_ptr<Open> open(const QString& className = QStringLiteral("CP"),
                           const std::function<void(const QDir&)>& prepare = {}) {
    auto o = std::make_unique<Open>();
    writeFixture(o->t.folder);
    if (prepare) {
        prepare(o->t.folder);
    }
    o->main = std::make_unique<MainWindow>(*o->t.services);
    o->main->setClassName(className);
    o->main->setTeacherItemsEnabled(true);
    o->main->action(QStringLiteral("mnuSuiviClasse"))->trigger();
    o->window = testing::window(kName);
    o->grid = child<QTableView>(o->window, QStringLiteral("grdSuivi"));
    o->curve = child<results::ProgressCurve>(o->window, QStringLiteral("graSuivi"));
    return o;
}

} // namespace

class TestClassOverview : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One row per listed pupil whose name can name a file, the last score of each
    // level coloured by it, the tooltip telling the series.
    void tableFromTheClass() {
        auto o = open();
        QVERIFY(o->window && o->grid && o->curve);
        QCOMPARE(o->window->windowTitle(), QStringLiteral("Suivi de la classe     CP"));
        QCOMPARE(o->grid->model()->rowCount(), 4);
        // The pupils, then one column per level of the catalogue.
        QCOMPARE(o->grid->model()->columnCount(), 1 + comptelot::levelCount);
        QStringList names, headings;
        for (int row = 0; row < 4; ++row) {
            names << o->cell(row, 0);
        }
        for (int column = 0; column <= comptelot::levelCount; ++column) {
            headings << o->grid->model()->headerData(column, Qt::Horizontal).toString();
        }
        QCOMPARE(names, QStringList({"Léa", "Tom", "Zoé", "Jean;Paul"}));
        QStringList levelHeadings = {"Élève"};
        for (const comptelot::LevelInfo& level : comptelot::kLevels) {
            levelHeadings << QStringLiteral("Niveau %1").arg(level.number);
        }
        QCOMPARE(headings, levelHeadings);

        const QStringList lea = {"", "50", "", "96", "", "", "75"};
        for (int level = 1; level <= comptelot::levelCount; ++level) {
            QCOMPARE(o->cell(0, level), lea.value(level - 1));
            QCOMPARE(o->cell(1, level), QString()); // Tom never played
            QCOMPARE(o->cell(1, level, Qt::ToolTipRole), QString());
            // An empty cell is named for assistive technology; a score is read as shown.
            QCOMPARE(o->cell(1, level, Qt::AccessibleTextRole),
                     QStringLiteral("Tom, niveau %1 : pas encore joué").arg(level));
        }
        QCOMPARE(o->cell(0, 2, Qt::AccessibleTextRole), QString());
        QCOMPARE(o->colour(0, 4).value<QColor>(), QColor(0x00, 0xC0, 0x00)); // 96
        QCOMPARE(o->colour(0, 2).value<QColor>(), QColor(0xFF, 0xC0, 0xC0)); // 50
        QVERIFY(!o->colour(0, 7).isValid());                                 // 75: neutral
        QCOMPARE(o->cell(2, 4), QStringLiteral("0"));
        QCOMPARE(o->colour(2, 4).value<QColor>(), QColor(0xFF, 0xC0, 0xC0));
        QCOMPARE(o->cell(0, 4, Qt::ToolTipRole),
                 QStringLiteral("2 série(s), la dernière le 06/03/2007, meilleur score 96"));
        QCOMPARE(o->cell(0, 2, Qt::ToolTipRole),
                 QStringLiteral("1 série(s), la dernière le 06/03/2007, meilleur score 50"));
        QCOMPARE(o->cell(0, 7, Qt::ToolTipRole),
                 QStringLiteral("2 série(s), la dernière le 06/03/2007, meilleur score 75"));

        // The colours as drawn in the cells.
        o->window->activateWindow();
        QImage picture = testing::drawn(o->window, kName);
        const QPoint green = o->grid->viewport()->mapTo(
            o->window, o->grid->visualRect(o->grid->model()->index(0, 4)).topLeft() + QPoint(4, 4));
        const QPoint red = o->grid->viewport()->mapTo(
            o->window, o->grid->visualRect(o->grid->model()->index(0, 2)).topLeft() + QPoint(4, 4));
        QCOMPARE(picture.pixelColor(green), QColor(0x00, 0xC0, 0x00));
        QCOMPARE(picture.pixelColor(red), QColor(0xFF, 0xC0, 0xC0));
    }

    // The window locks the main window; Fermer gives it back, and access stays ended.
    void opensLockedAndFermerGivesBack() {
        auto o = open();
        QVERIFY(o->window);
        QVERIFY(!o->main->isEnabled());
        QVERIFY(!o->main->action(QStringLiteral("mnuSuiviClasse"))->isEnabled());
        testing::press(o->window, Qt::Key_Escape);
        testing::settle();
        QVERIFY(!testing::window(kName));
        QVERIFY(o->main->isEnabled());
        for (const QString& item : MainWindow::teacherItemNames()) {
            QVERIFY2(!o->main->action(item)->isEnabled(), qPrintable(item));
        }
    }

    // Choosing a row draws that pupil's curve: a line per level played, a level
    // played once as a dot in its colour.
    void choosingARowDrawsTheCurve() {
        auto o = open();
        QVERIFY(o->curve);
        // The first pupil's curve shows when the window opens.
        QCOMPARE(o->curve->pupil(), QStringLiteral("Léa"));
        o->grid->setCurrentIndex(o->grid->model()->index(2, 3));
        QCOMPARE(o->curve->pupil(), QStringLiteral("Zoé"));
        o->grid->setCurrentIndex(o->grid->model()->index(0, 3));
        QCOMPARE(o->curve->pupil(), QStringLiteral("Léa"));
        const auto& lines = o->curve->lines();
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0].level, 2);
        QCOMPARE(lines[1].level, 4);
        QCOMPARE(lines[2].level, 7);
        // Two series a day, in the order played: the 5th holds 84 then 70, the 6th
        // holds 50, 96, 75.
        const double d5 = double(QDate(2007, 3, 5).toJulianDay());
        const double d6 = d5 + 1;
        QCOMPARE(lines[0].points, QList<QPointF>({{d6, 50}}));
        QCOMPARE(lines[1].points, QList<QPointF>({{d5, 84}, {d6 + 1.0 / 3, 96}}));
        QCOMPARE(lines[2].points, QList<QPointF>({{d5 + 0.5, 70}, {d6 + 2.0 / 3, 75}}));

        // On screen: the scores inside the plot, 0 at its bottom and 100 at its top,
        // the dates from left to right; the lone point is a dot of the level's colour.
        const QRectF area = o->curve->plotArea();
        const auto drawn = o->curve->drawnPoints();
        QCOMPARE(drawn[1][0].y(), area.bottom() - 0.84 * area.height());
        QVERIFY(drawn[1][0].x() < drawn[2][0].x() && drawn[2][0].x() < drawn[0][0].x());
        QVERIFY(drawn[0][0].x() < drawn[1][1].x() && drawn[1][1].x() < drawn[2][1].x());
        for (const auto& points : drawn) {
            for (const QPointF& p : points) {
                QVERIFY(area.contains(p));
            }
        }
        const QImage picture = testing::drawn(o->curve, QStringLiteral("graSuivi"));
        QCOMPARE(picture.pixelColor(drawn[0][0].toPoint()), results::levelColour(2));

        // A pupil without results: no line.
        o->grid->setCurrentIndex(o->grid->model()->index(1, 0));
        QCOMPARE(o->curve->pupil(), QStringLiteral("Tom"));
        QVERIFY(o->curve->lines().isEmpty());
    }

    void csvFields_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << "Léa"
                               << "Léa";
        QTest::newRow("semicolon") << "Jean;Paul"
                                   << "\"Jean;Paul\"";
        QTest::newRow("quote") << "Le \"grand\""
                               << "\"Le \"\"grand\"\"\"";
        QTest::newRow("line feed") << "a\nb"
                                   << "\"a\nb\"";
        QTest::newRow("carriage return") << "a\rb"
                                         << "\"a\rb\"";
        QTest::newRow("comma stays bare") << "a,b"
                                          << "a,b";
    }
    void csvFields() {
        QFETCH(QString, text);
        QFETCH(QString, written);
        QCOMPARE(results::csvField(text), written);
    }

    // A results file that is there but cannot be read is told once the window shows,
    // as the class results tell it; its pupil keeps a row without scores.
    void unreadableResultsFileIsTold() {
        auto o = open(QStringLiteral("CP"),
                      [](const QDir& f) { QVERIFY(f.mkdir(QStringLiteral("Tom.txt"))); });
        QVERIFY(o->window);
        QCOMPARE(o->t.dialogs->messages.size(), 0);
        testing::settle();
        QCOMPARE(o->t.dialogs->messages.size(), 1);
        const auto& told = o->t.dialogs->messages[0];
        QCOMPARE(told.title, QStringLiteral("Erreur"));
        QCOMPARE(told.parent, kName);
        QCOMPARE(told.text, QStringLiteral("Des fichiers de résultats n'ont pas pu être lus "
                                           "(Tom.txt : ce n'est pas un fichier ordinaire)."));
        QCOMPARE(o->cell(1, 0), QStringLiteral("Tom"));
        for (int column = 1; column <= comptelot::levelCount; ++column) {
            QCOMPARE(o->cell(1, column), QString());
        }
    }

    // An export whose data does not reach the disk is told in French and leaves
    // nothing.
    void exportThatCannotBeSyncedIsTold() {
        auto o = open();
        QVERIFY(o->window);
        const QDir& f = o->t.folder;
        {
            testing::FailingSync failing(testing::FailingSync::Fsync);
            o->click(QStringLiteral("cmdExporter"));
        }
        QCOMPARE(o->t.dialogs->messages.size(), 1);
        QVERIFY2(o->t.dialogs->messages[0].text.endsWith(
                     QStringLiteral(" : erreur d'entrée-sortie sur le disque.")),
                 qPrintable(o->t.dialogs->messages[0].text));
        const QStringList left = f.entryList(QDir::Files | QDir::Hidden | QDir::System);
        QCOMPARE(left.filter(QStringLiteral(".csv")), QStringList());
        QCOMPARE(left.filter(QStringLiteral(".tmp")), QStringList());
    }

    // Exporter writes the class into a new file, never over an existing name (a
    // dangling link included), and says where.
    void exportWritesNewFiles() {
        auto o = open();
        QVERIFY(o->window);
        const QDir& f = o->t.folder;
        const QString first = QStringLiteral("Résultats CP du 05-03-2007.csv");
        const QString second = QStringLiteral("Résultats CP du 05-03-2007 (2).csv");
        const QString third = QStringLiteral("Résultats CP du 05-03-2007 (3).csv");
        const QString fourth = QStringLiteral("Résultats CP du 05-03-2007 (4).csv");
        QVERIFY(QFile::link(f.filePath(QStringLiteral("nowhere")), f.filePath(third)));

        for (int press = 0; press < 3; ++press) {
            o->click(QStringLiteral("cmdExporter"));
        }
        for (const QString& name : {first, second, fourth}) {
            QCOMPARE(testing::fileBytes(f, name), kFixtureCsv);
        }
        QVERIFY(QFileInfo(f.filePath(third)).isSymLink());
        QVERIFY(!QFileInfo::exists(f.filePath(QStringLiteral("nowhere"))));

        QCOMPARE(o->t.dialogs->messages.size(), 3);
        const auto& told = o->t.dialogs->messages[2];
        QCOMPARE(told.text, QStringLiteral("Les résultats de la classe ont été enregistrés dans le "
                                           "fichier « %1 ».")
                                .arg(QDir::toNativeSeparators(f.absoluteFilePath(fourth))));
        QCOMPARE(told.title, QStringLiteral("Comptelot 1"));
        QCOMPARE(told.parent, kName);
        // Nothing else was left in the folder.
        QCOMPARE(f.entryList(QDir::Files | QDir::Hidden | QDir::System).filter(".tmp"),
                 QStringList());
    }

    // A write that fails is told and leaves no file, whole or partial.
    void failedExportIsToldAndLeavesNothing() {
        // The file name of a class this long is too long for the file system.
        const QString longClass(230, QLatin1Char('c'));
        auto o = open(longClass);
        QVERIFY(o->window);
        const QDir& f = o->t.folder;
        o->click(QStringLiteral("cmdExporter"));
        QCOMPARE(o->t.dialogs->messages.size(), 1);
        const auto& told = o->t.dialogs->messages[0];
        QCOMPARE(told.title, QStringLiteral("Erreur"));
        QVERIFY2(
            told.text.startsWith(
                QStringLiteral("Les résultats n'ont pas pu être enregistrés dans le dossier « ") +
                QDir::toNativeSeparators(f.absolutePath()) + QStringLiteral(" » : ")),
            qPrintable(told.text));
        const QStringList left = f.entryList(QDir::Files | QDir::Hidden | QDir::System);
        QCOMPARE(left.filter(QStringLiteral(".csv")), QStringList());
        QCOMPARE(left.filter(QStringLiteral(".tmp")), QStringList());

        // A folder that is gone.
        const auto none = data::writeNewFile(QDir(f.filePath(QStringLiteral("gone"))),
                                             QStringLiteral("x"), QStringLiteral(".csv"), "a");
        QVERIFY(none.fileName.isEmpty());
        QVERIFY(!none.error.isEmpty());
    }

    // The printout: the class, the date, one line per pupil with the last scores.
    void printout() {
        TestServices t;
        writeFixture(t.folder);
        const auto pupils = results::readClassRecords(t.folder, QStringLiteral("CP"));
        const auto script = results::overviewPrintout(QStringLiteral("CP"), t.date, pupils);
        QCOMPARE(
            script.textLines(),
            QStringList({"Suivi de la classe CP", "Dernier score à chaque niveau, le 05/03/2007",
                         "", "Élève      Niv. 1  Niv. 2  Niv. 3  Niv. 4  Niv. 5  Niv. 6  Niv. 7",
                         "Léa             -      50       -      96       -       -      75",
                         "Tom             -       -       -       -       -       -       -",
                         "Zoé             -       -       -       0       -       -       -",
                         "Jean;Paul     100       -       -       -       -       -       -"}));

        // Imprimer prints it on the printer of the services.
        auto o = open();
        QVERIFY(o->window);
        o->click(QStringLiteral("cmdImprimer"));
        QVERIFY(QFileInfo(o->t.printerOutput).size() > 0);
        QVERIFY(o->t.dialogs->messages.isEmpty());

        // Without a printer the PDF is kept, and the message belongs to the window:
        // the main window is locked.
        o->t.printer = TestServices::Printer::None;
        o->click(QStringLiteral("cmdImprimer"));
        QCOMPARE(o->t.dialogs->messages.size(), 1);
        QCOMPARE(o->t.dialogs->messages[0].parent, kName);
        QVERIFY(
            QFileInfo(o->t.folder.filePath(QStringLiteral("Impression du 05-03-2007.pdf"))).size() >
            0);
    }

    // The spreadsheet bytes for the class, and for a class without a list.
    void csvBytes() {
        TestServices t;
        writeFixture(t.folder);
        QCOMPARE(results::classCsv(results::readClassRecords(t.folder, QStringLiteral("CP"))),
                 kFixtureCsv);
        QCOMPARE(results::classCsv(results::readClassRecords(t.folder, QStringLiteral("CE1"))),
                 kBom + "Élève;Niveau;Score;Date;Nombres\r\n");
    }
};

COMPTELOT_TEST_MAIN(TestClassOverview)
#include "tst_classoverview.moc"
