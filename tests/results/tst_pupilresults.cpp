// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"
#include "data/TextFiles.h"
#include "support/TestHelpers.h"
#include "support/TestServices.h"
#include "ui/Geometry.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using comptelot::MainWindow;
using testing::child;

namespace {

// Drives the pupil results window through the real main window: a fixture sets class and pupil,
// triggers the menu action and hands back the window that opened. Table rows store a results file,
// or none, and compare the caption and displayed text. The other tests check the window's layout,
// and that closing it returns control to the main window with the stored bytes unchanged. File
// contents have to be written before the window is opened, since opening is what shows them.
const QByteArray kTwoRecords =
    "   2        100         05/03/2007         Nombres inf\xe9rieurs \xe0 10\r\n\r\n"
    "   5         0         06/03/2007         Sommes inf\xe9rieures \xe0 20\r\n\r\n";

struct Fixture {
    // Declared before main, which is built from *t.services; members are destroyed in reverse, so
    // the services outlive the window.
    TestServices t;
    MainWindow main{*t.services};
    explicit Fixture(const QString& pupil) {
        main.setClassName(QStringLiteral("CE1"));
        main.setPupilName(pupil);
        main.setResultsReadable(true);
        main.show();
    }
    // Runs even when a failed check returns early from a test, so no window outlives its main
    // window.
    ~Fixture() { main.windows().destroyAll(); }
    QWidget* open() {
        main.action(QStringLiteral("mnuLectRésultElève"))->trigger();
        return testing::window(QStringLiteral("frmLecRésElCh"));
    }
};

} // namespace

class TestPupilResults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsTheFileAsStored_data() {
        QTest::addColumn<QString>("pupil");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("caption");
        // The stored bytes decoded, with each CRLF turned into one newline: \r\n\r\n becomes \n\n.
        const QString twoLines =
            QStringLiteral("   2        100         05/03/2007         Nombres inférieurs à 10\n\n"
                           "   5         0         06/03/2007         Sommes inférieures à 20\n\n");
        QTest::newRow("two records")
            << "Léa"
            << "Léa.txt" << kTwoRecords << twoLines << "Résultats de Léa     CE1";
        QTest::newRow("empty file") << "Léa"
                                    << "Léa.txt" << QByteArray() << ""
                                    << "Résultats de Léa     CE1";
        QTest::newRow("no file") << "Tom"
                                 << "" << QByteArray() << ""
                                 << "Résultats de Tom     CE1";
        // An empty name leaves six spaces before CE1: the one after "de" and the five that precede
        // the class.
        QTest::newRow("no pupil") << ""
                                  << "" << QByteArray() << ""
                                  << "Résultats de      CE1";
        // CLASSES.txt really exists in the folder here, yet the box must stay empty while the
        // caption still repeats the name as typed.
        QTest::newRow("name that names no file") << "../CLASSES"
                                                 << "CLASSES.txt" << QByteArray("CP\r\n") << ""
                                                 << "Résultats de ../CLASSES     CE1";
    }
    void showsTheFileAsStored() {
        QFETCH(QString, pupil);
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        QFETCH(QString, shown);
        QFETCH(QString, caption);
        Fixture f(pupil);
        // An empty fileName means no file is created, which keeps a missing file distinct from an
        // existing empty one.
        if (!fileName.isEmpty()) {
            QVERIFY(comptelot::data::writeBytes(f.t.folder, fileName, content));
        }
        QWidget* w = f.open();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), caption);
        auto* box = child<QPlainTextEdit>(w, QStringLiteral("txtRésultats"));
        QVERIFY(box);
        QCOMPARE(box->toPlainText(), shown);
        // font() holds what was requested and QFontInfo what the system matched; either being
        // fixed pitch passes.
        QVERIFY(box->font().fixedPitch() || QFontInfo(box->font()).fixedPitch());
        QCOMPARE(box->geometry(), ui::twRect(690, 1320, 9135, 3015));
        if (!fileName.isEmpty()) {
            // A failed read yields "?", which equals no row's content, so it fails the comparison.
            QCOMPARE(comptelot::data::readBytes(f.t.folder, fileName).value_or("?"), content);
        }
    }

    void headingsAndLook() {
        Fixture f(QStringLiteral("Léa"));
        QWidget* w = f.open();
        QCOMPARE(w->size(), ui::twSize(10545, 5985));
        QCOMPARE(testing::pixel(w, QPoint(3, 3)), QColor(0x80, 0xFF, 0x80));
        const struct {
            const char* name;
            const char* text;
            QRect place;
        } labels[] = {
            {"lblNiveau", "Niveau ", ui::twRect(840, 600, 855, 375)},
            {"lblScore", "Score sur 100", ui::twRect(1920, 480, 855, 615)},
            {"lblDate", "Date", ui::twRect(3720, 720, 975, 255)},
            {"lblCritère", "Critère", ui::twRect(6720, 720, 975, 255)},
        };
        for (const auto& l : labels) {
            auto* label = child<QLabel>(w, QString::fromUtf8(l.name));
            QVERIFY2(label, l.name);
            QCOMPARE(label->text(), QString::fromUtf8(l.text));
            QCOMPARE(label->geometry(), l.place);
        }
        auto* fermer = child<QPushButton>(w, QStringLiteral("cmdFermer"));
        QCOMPARE(fermer->text(), QStringLiteral("&Fermer"));
        // Asks the window for its own focus child, which does not depend on the window being
        // active.
        QCOMPARE(w->focusWidget(), fermer);
    }

    void closingGivesTheMainWindowBack_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Fermer") << false;
        QTest::newRow("Escape") << true;
    }
    void closingGivesTheMainWindowBack() {
        QFETCH(bool, escape);
        Fixture f(QStringLiteral("Léa"));
        QVERIFY(comptelot::data::writeBytes(f.t.folder, QStringLiteral("Léa.txt"), kTwoRecords));
        QWidget* w = f.open();
        QVERIFY(!f.main.isEnabled());
        auto* box = child<QPlainTextEdit>(w, QStringLiteral("txtRésultats"));
        // Typed text must not reach the file; the byte comparison at the end would show it.
        testing::type(box, QStringLiteral("xyz"));
        w->close(); // no close box
        QVERIFY(w->isVisible());
        if (escape) {
            QTest::keyClick(w, Qt::Key_Escape);
        } else {
            child<QPushButton>(w, QStringLiteral("cmdFermer"))->click();
        }
        testing::settle();
        QVERIFY(!testing::window(QStringLiteral("frmLecRésElCh")));
        QVERIFY(f.main.isEnabled());
        QCOMPARE(comptelot::data::readBytes(f.t.folder, QStringLiteral("Léa.txt")).value_or("?"),
                 kTwoRecords);
    }
};

COMPTELOT_TEST_MAIN(TestPupilResults)
#include "tst_pupilresults.moc"
