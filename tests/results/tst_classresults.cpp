// SPDX-License-Identifier: GPL-3.0-or-later
// frmLectRésultElèves: the level filter, blocks that accumulate until Effacer, the
// window's roles and its effect on the main window.
#include "app/MainWindow.h"
#include "data/DataFiles.h"
#include "results/ClassResults.h"
#include "results/ClassResultsWindow.h"
#include "support/RecordingDialogs.h"
#include "support/TestHelpers.h"
#include "support/TestServices.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListView>

using comptelot::MainWindow;
using comptelot::results::ClassResultsWindow;
using testing::child;
namespace data = comptelot::data;
namespace results = comptelot::results;

namespace {
// Also used to prove that the window has closed: testing::window(kName) must then find nothing.
const QString kName = QStringLiteral("frmLectRésultElèves");

} // namespace

// The window tests start from open(), which writes a small class to disk, opens the window through
// the main window's teacher item and returns everything in one Open. They then press the buttons
// through afficher() or the keyboard and compare the list's rows, both as shown and as read by
// assistive technology. The filter and the building of rows are also tested without a window, by
// calling matchesLevel() and classResultRows() directly.
class TestClassResults : public QObject {
    Q_OBJECT

    struct Open {
        // Declared before main because main is built on these services: members are destroyed in
        // reverse order, so the services outlive it.
        TestServices t;
        std::unique_ptr<MainWindow> main;
        // Not owned here, and null when the window did not open; level then stays null too. Tests
        // therefore check window before they use either.
        ClassResultsWindow* window = nullptr;
        QLineEdit* level = nullptr;

        // The rows that lstRésultElèves lists.
        QStringList rows() const {
            const auto* list = child<QListView>(window, QStringLiteral("lstRésultElèves"));
            QStringList shown;
            for (int row = 0; row < list->model()->rowCount(); ++row) {
                // Rows come from the model, so those scrolled out of view are included.
                shown << list->model()->index(row, 0).data().toString();
            }
            return shown;
        }
        // What assistive technology reads for the rows that show nothing.
        QStringList spoken() const {
            const auto* list = child<QListView>(window, QStringLiteral("lstRésultElèves"));
            QStringList read;
            for (int row = 0; row < list->model()->rowCount(); ++row) {
                // The result has one entry per row, at the same index as in rows(); a row that
                // shows text of its own is expected to give an empty string here.
                read << list->model()->index(row, 0).data(Qt::AccessibleTextRole).toString();
            }
            return read;
        }
    };

    // Léa (levels 4 and 2), Tom (no results file), Zoé (level 4, score 0), listed
    // in that order in class CP; the window opened from the teacher item.
    static std::unique_ptr<Open> open() {
        auto o = std::make_unique<Open>();
        const QDir& f = o->t.folder;
        // QVERIFY returns without a value when it fails, which a function returning a unique_ptr
        // cannot do, hence the lambda. A failure in it is recorded, but open() still goes on to
        // build the window.
        [&] {
            QVERIFY(data::writeLines(f, QStringLiteral("ELEVESCP.txt"), {"Léa", "Tom", "Zoé"}));
            QVERIFY(data::WriteResultLine(f, QStringLiteral("Léa"), 4, 84, QDate(2007, 3, 5), 20));
            QVERIFY(data::WriteResultLine(f, QStringLiteral("Léa"), 2, 60, QDate(2007, 3, 6), 10));
            QVERIFY(data::WriteResultLine(f, QStringLiteral("Zoé"), 4, 0, QDate(2007, 3, 7), 10));
        }();
        o->main = std::make_unique<MainWindow>(*o->t.services);
        o->main->setClassName(QStringLiteral("CP"));
        // Has to come before the trigger below, since triggering a disabled QAction does nothing.
        o->main->setTeacherItemsEnabled(true);
        o->main->action(QStringLiteral("mnuLectRésultElèves"))->trigger();
        // Gives null both when no such window is found and when it is of another class.
        o->window = qobject_cast<ClassResultsWindow*>(testing::window(kName));
        if (o->window) {
            o->level = child<QLineEdit>(o->window, QStringLiteral("txtNiveau"));
        }
        return o;
    }

    // Sets the text directly and clicks the button; the way through the keyboard is covered by
    // enterShowsAndEscapeCloses.
    static void afficher(Open& o, const QString& level) {
        o.level->setText(level);
        child<QPushButton>(o.window, QStringLiteral("cmdAfficher"))->click();
    }

private Q_SLOTS:
    void fourthCharacterAgainstTheWholeText_data() {
        QTest::addColumn<QString>("levelText");
        QTest::addColumn<bool>("kept");
        QTest::newRow("4") << "4" << true;
        // The whole typed text must equal the line's single 4th character, so 04 fails although it
        // means the same number, and a space on either side is not trimmed.
        QTest::newRow("04") << "04" << false;
        QTest::newRow("4 with space after") << "4 " << false;
        QTest::newRow("4 with space before") << " 4" << false;
        QTest::newRow("other level") << "2" << false;
        QTest::newRow("letter") << "a" << false;
        QTest::newRow("empty") << "" << false;
    }
    void fourthCharacterAgainstTheWholeText() {
        QFETCH(QString, levelText);
        QFETCH(bool, kept);
        // The line starts with three spaces, which puts the level 4 at the 4th character. The 4
        // that opens the score 84 further on plays no part.
        QCOMPARE(results::matchesLevel(
                     QStringLiteral(
                         "   4         84         05/03/2007         Sommes inférieures à 20"),
                     levelText),
                 kept);
        // The empty line after every results line has no 4th character: only an empty
        // level text selects it.
        QCOMPARE(results::matchesLevel(QString(), levelText), levelText.isEmpty());
    }

    void windowLook() {
        auto o = open();
        QVERIFY(o->window);
        QCOMPARE(o->window->windowTitle(),
                 QStringLiteral("Lecture des résultats des élèves pour le niveau choisi"));
        QCOMPARE(o->window->size(), QSize(760, 528));
        QCOMPARE(testing::pixel(o->window, QPoint(5, 5)), QColor(0x00, 0xC0, 0x00));
        auto* list = child<QListView>(o->window, QStringLiteral("lstRésultElèves"));
        QVERIFY(list);
        QCOMPARE(list->geometry(), QRect(48, 160, 664, 208));
        QCOMPARE(list->font().family(), QStringLiteral("Courier New"));
        QCOMPARE(o->level->geometry(), QRect(472, 40, 40, 39));
        QCOMPARE(o->level->palette().color(QPalette::Text), QColor(0xFF, 0x00, 0x00));
        const struct {
            const char* name;
            const char* text;
        } labels[] = {{"lblNiveau", "Tapez le niveau (Ex : 4) :"},
                      {"Label1", "Niveau"},
                      {"lblScore", "Score"},
                      {"lblDate", "Date"},
                      {"lblCritère", "Critère"}};
        // The names go through fromUtf8 because lblCritère holds an accented letter. QVERIFY2
        // reports which label is missing before its text is read.
        for (const auto& l : labels) {
            auto* label = child<QLabel>(o->window, QString::fromUtf8(l.name));
            QVERIFY2(label, l.name);
            QCOMPARE(label->text(), QString::fromUtf8(l.text));
        }
        // Tab order: the level, the list, Fermer, Afficher, Effacer.
        QCOMPARE(testing::tabOrder(o->window),
                 (QStringList{"txtNiveau", "lstRésultElèves", "cmdFermer", "cmdAfficher",
                              "cmdEffacer"}));
    }

    // Opening ends teacher access and locks the main window; Fermer gives it back and
    // leaves the teacher items off.
    void openingAndClosing() {
        auto o = open();
        QVERIFY(o->window);
        for (const QString& item : MainWindow::teacherItemNames()) {
            QVERIFY2(!o->main->action(item)->isEnabled(), qPrintable(item));
        }
        QVERIFY(!o->main->isEnabled());
        // Checked apart from the main window, because the lock must not reach the window that has
        // to give access back.
        QVERIFY(o->window->isEnabled());
        child<QPushButton>(o->window, QStringLiteral("cmdFermer"))->click();
        testing::settle();
        QVERIFY(!testing::window(kName));
        QVERIFY(o->main->isEnabled());
        for (const QString& item : MainWindow::teacherItemNames()) {
            QVERIFY(!o->main->action(item)->isEnabled());
        }
    }

    void blocksAccumulateUntilEffacer() {
        auto o = open();
        QVERIFY(o->window);
        // A block is, for each pupil in list order, the name, the lines of the chosen level and an
        // empty closing row. Tom has no results file and still gets his name and the closing row.
        const QStringList block4 = {
            "Léa",
            QStringLiteral("   4         84         05/03/2007         Sommes inférieures à 20"),
            "",
            "Tom",
            "",
            "Zoé",
            QStringLiteral("   4         0         07/03/2007         Sommes inférieures à 10"),
            ""};
        // Zoé has played level 4 only, so at level 2 she is reduced to her name and the closing
        // row, just like Tom.
        const QStringList block2 = {
            "Léa",
            QStringLiteral("   2         60         06/03/2007         Nombres inférieurs à 10"),
            "",
            "Tom",
            "",
            "Zoé",
            ""};
        afficher(*o, QStringLiteral("4"));
        QCOMPARE(o->rows(), block4);
        // Lines up with block4 index by index: the texts stand at 2, 4 and 7, where the rows are
        // empty. Closing rows tell a pupil with results from one who has not played.
        const QStringList spoken4 = {
            "", "", "Léa, niveau 4 : fin des résultats", "", "Tom, niveau 4 : pas encore joué",
            "", "", "Zoé, niveau 4 : fin des résultats"};
        QCOMPARE(o->spoken(), spoken4);
        afficher(*o, QStringLiteral("4"));
        QCOMPARE(o->rows(), block4 + block4);
        afficher(*o, QStringLiteral("2"));
        QCOMPARE(o->rows(), block4 + block4 + block2);
        // Two blocks of 8 rows come first, so the level 2 block starts at row 16. Its closing row
        // must name level 2, not the level of the earlier blocks.
        QCOMPARE(o->spoken().mid(16, 3),
                 (QStringList{"", "", "Léa, niveau 2 : fin des résultats"}));
        child<QPushButton>(o->window, QStringLiteral("cmdEffacer"))->click();
        QCOMPARE(o->rows(), QStringList());
        // Effacer empties the list but leaves the typed level alone.
        QCOMPARE(o->level->text(), QStringLiteral("2"));

        // An empty level selects the empty line after each results line.
        afficher(*o, QString());
        // Léa has two results lines, hence two empty lines plus her closing row; Zoé has one line,
        // hence two empty rows. On screen they look alike, so the spoken texts below have to tell
        // them apart.
        QCOMPARE(o->rows(), (QStringList{"Léa", "", "", "", "Tom", "", "Zoé", "", ""}));
        QCOMPARE(o->spoken().mid(0, 4), (QStringList{"", "Léa : ligne vide", "Léa : ligne vide",
                                                     "Léa : fin des résultats"}));
    }

    void enterShowsAndEscapeCloses() {
        auto o = open();
        QVERIFY(o->window);
        testing::type(o->level, QStringLiteral("4"));
        testing::press(o->level, Qt::Key_Return);
        // The 8 rows are one level 4 block, so Return in the level box has acted once, like a
        // single press of Afficher.
        QCOMPARE(o->rows().size(), 8);
        testing::press(o->level, Qt::Key_Escape);
        testing::settle();
        QVERIFY(!testing::window(kName));
        QVERIFY(o->main->isEnabled());
    }

    // A pupil listed twice shows twice; a missing list or class adds nothing.
    void listFileCases() {
        TestServices t;
        QVERIFY(data::writeLines(t.folder, QStringLiteral("ELEVESCE1.txt"), {"Tom", "Noé", "Tom"}));
        QVERIFY(
            data::WriteResultLine(t.folder, QStringLiteral("Tom"), 5, 92, QDate(2007, 3, 5), 20));
        const QString tom =
            QStringLiteral("   5         92         05/03/2007         Sommes inférieures à 20");
        // Tom's results are repeated at each of his places in the list, and Noé, without a results
        // file, keeps a name and a closing row.
        QCOMPARE(results::classResultRows(t.folder, QStringLiteral("CE1"), QStringLiteral("5")),
                 (QStringList{"Tom", tom, "", "Noé", "", "Tom", tom, ""}));
        // Three ways to have no pupils, each giving no rows at all: a class without a list file,
        // an empty class name and, below, a list file that exists but holds no names.
        QCOMPARE(results::classResultRows(t.folder, QStringLiteral("CP"), QStringLiteral("5")),
                 QStringList());
        QCOMPARE(results::classResultRows(t.folder, QString(), QStringLiteral("5")), QStringList());
        QVERIFY(data::writeLines(t.folder, QStringLiteral("ELEVESCE2.txt"), {}));
        QCOMPARE(results::classResultRows(t.folder, QStringLiteral("CE2"), QStringLiteral("5")),
                 QStringList());
    }
};

// The moc include has to follow the class, because a Q_OBJECT class defined in a .cpp file needs
// its generated code compiled in the same file.
COMPTELOT_TEST_MAIN(TestClassResults)
#include "tst_classresults.moc"
