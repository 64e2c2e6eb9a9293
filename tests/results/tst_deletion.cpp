// SPDX-License-Identifier: GPL-3.0-or-later
// Deleting one pupil's or a whole class's results: the files left, byte for byte,
// and the main window's state after each command.
#include "app/MainWindow.h"
#include "data/Cp1252.h"
#include "data/DataFiles.h"
#include "results/Deletion.h"
#include "support/RecordingDialogs.h"
#include "support/TestHelpers.h"
#include "support/TestServices.h"

#include <QAction>
#include <QFileInfo>
#include <QScopeGuard>
#include <QThread>
#include <atomic>
#include <memory>

using comptelot::MainWindow;
namespace data = comptelot::data;
using testing::fileBytes;

namespace {

// Builds the exact bytes a list file should hold, without going through the code that writes
// lists: each name in Windows-1252 plus CR LF, the last one included. "Léa" gives five bytes, the
// é being the single byte E9. An empty list gives no bytes at all.
QByteArray crlf(const QStringList& lines) {
    QByteArray out;
    for (const QString& line : lines) {
        out += data::encodeCp1252(line) + "\r\n";
    }
    return out;
}

// QVERIFY returns from this helper only, so a failed write is recorded against the running test
// while the caller carries on with its next line.
void write(const QDir& folder, const QString& name, const QByteArray& content) {
    QVERIFY(data::writeBytes(folder, name, content));
}

// Adds one fixed result, level 3 with score 92, because these tests look at whether the pupil's
// file exists and not at its content.
void addResults(const QDir& folder, const QString& pupil) {
    QVERIFY(data::WriteResultLine(folder, pupil, 3, 92, QDate(2007, 3, 5), 15));
}

bool exists(const QDir& folder, const QString& name) {
    return QFileInfo::exists(folder.filePath(name));
}

} // namespace

// Each test builds a small data folder, triggers a menu command on a real MainWindow and then
// compares both the files and the window's state. The dialogs are recorded instead of shown, so
// nothing waits for a user.
class TestDeletion : public QObject {
    Q_OBJECT

    // A main window showing a class and a pupil, with teacher access granted.
    static std::unique_ptr<MainWindow> chosen(TestServices& t, const QString& klass,
                                              const QString& pupil) {
        // The window is built on the services owned by t, so t has to outlive it. Every caller
        // declares t first, which makes the window the first of the two to be destroyed.
        auto main = std::make_unique<MainWindow>(*t.services);
        main->setClassName(klass);
        main->setPupilName(pupil);
        main->setLevelsEnabled(true);
        main->setResultsReadable(true);
        main->setTeacherItemsEnabled(true);
        return main;
    }

    // True only when each teacher item is disabled and the results are unreadable too; a single
    // item still enabled is enough for false.
    static bool accessOff(MainWindow& main) {
        for (const QString& name : MainWindow::teacherItemNames()) {
            if (main.action(name)->isEnabled()) {
                return false;
            }
        }
        return !main.resultsReadable();
    }

private Q_SLOTS:
    // Lists are written here as names joined by "|", which deletePupil splits again. The values of
    // a row must follow the order of the columns, and every row works on class CP.
    void deletePupil_data() {
        QTest::addColumn<QStringList>("classes");
        QTest::addColumn<QString>("listFile"); // content of ELEVESCP.txt, "<missing>" for none
        QTest::addColumn<QString>("pupil");
        QTest::addColumn<QString>("listAfter");
        QTest::addColumn<QString>("classesAfter");
        QTest::addColumn<QString>("classShown");

        const QStringList cp = {QStringLiteral("CE1"), QStringLiteral("CP")};
        // Tom leaves the list and the others keep their order. CP still has pupils, so it stays in
        // CLASSES.txt and stays shown.
        QTest::newRow("one of several") << cp << "Léa|Tom|Zoé"
                                        << "Tom"
                                        << "Léa|Zoé"
                                        << "CE1|CP"
                                        << "CP";
        // Both entries of Tom must go in one deletion; removing just the first would leave
        // "Léa|Tom".
        QTest::newRow("listed twice") << cp << "Tom|Léa|Tom"
                                      << "Tom"
                                      << "Léa"
                                      << "CE1|CP"
                                      << "CP";
        // An emptied class disappears altogether: its list file is deleted instead of being left
        // empty, its name leaves CLASSES.txt and the window shows no class.
        QTest::newRow("last of its class") << cp << "Tom"
                                           << "Tom"
                                           << "<missing>"
                                           << "CE1"
                                           << "";
        // Removing both entries of Tom empties CP, and removing CP empties the class list, so
        // CLASSES.txt is deleted as well.
        QTest::newRow("last of the last class") << QStringList{QStringLiteral("CP")} << "Tom|Tom"
                                                << "Tom"
                                                << "<missing>"
                                                << "<missing>"
                                                << "";
        // A default pupil removed from the list since: its results go, the list and the
        // class stay.
        QTest::newRow("not in the list") << cp << "Léa|Zoé"
                                         << "Tom"
                                         << "Léa|Zoé"
                                         << "CE1|CP"
                                         << "CP";
        // The list file vanished: nothing but the results file goes.
        QTest::newRow("no list file") << cp << "<missing>"
                                      << "Tom"
                                      << "<missing>"
                                      << "CE1|CP"
                                      << "CP";
        // Both CP entries must leave CLASSES.txt, since one left over would name a class that has
        // no pupil list.
        QTest::newRow("class listed twice") << QStringList{"CP", "CE1", "CP"} << "Tom"
                                            << "Tom"
                                            << "<missing>"
                                            << "CE1"
                                            << "";
    }
    void deletePupil() {
        QFETCH(QStringList, classes);
        QFETCH(QString, listFile);
        QFETCH(QString, pupil);
        QFETCH(QString, listAfter);
        QFETCH(QString, classesAfter);
        QFETCH(QString, classShown);
        TestServices t;
        const QDir& f = t.folder;
        write(f, QStringLiteral("CLASSES.txt"), crlf(classes));
        // For "<missing>" no list file is written, which is a different case from an empty one.
        if (listFile != QStringLiteral("<missing>")) {
            write(f, QStringLiteral("ELEVESCP.txt"), crlf(listFile.split(QLatin1Char('|'))));
        }
        // DEFAUT.txt holds a class and then a pupil. It names the very pupil being deleted, so the
        // later comparison shows that the command leaves the default choice alone.
        write(f, QStringLiteral("DEFAUT.txt"), crlf({QStringLiteral("CP"), pupil}));
        addResults(f, pupil);
        // Léa gets results in every row, even where no list names her, as the bystander whose file
        // has to survive.
        addResults(f, QStringLiteral("Léa"));
        const QByteArray defaut = fileBytes(f, QStringLiteral("DEFAUT.txt"));

        auto main = chosen(t, QStringLiteral("CP"), pupil);
        main->action(QStringLiteral("mnuSupRésultElevChoisi"))->trigger();

        // One confirmation and nothing after it. No answer was queued, yet the deletion below goes
        // ahead, so the recording dialogs agree by default.
        QCOMPARE(t.dialogs->messages.size(), 1);
        const auto& ask = t.dialogs->messages.first();
        QCOMPARE(ask.text, QStringLiteral("Voulez-vous réellement effacer les résultats de ") +
                               pupil + QStringLiteral(" ?"));
        QCOMPARE(ask.title, QStringLiteral("Confirmation"));
        QCOMPARE(ask.buttons, ui::Buttons::OkCancel);
        QCOMPARE(ask.icon, ui::Icon::None);

        QVERIFY(!exists(f, pupil + QStringLiteral(".txt")));
        QVERIFY(exists(f, QStringLiteral("Léa.txt")) || pupil == QStringLiteral("Léa"));
        // Turns a column value into the bytes to compare. The "<missing>" marker passes through
        // unchanged because fileBytes is expected to return the same marker for an absent file.
        auto expect = [](const QString& lines) {
            return lines == QStringLiteral("<missing>") ? QByteArray("<missing>")
                                                        : crlf(lines.split(QLatin1Char('|')));
        };
        QCOMPARE(fileBytes(f, QStringLiteral("ELEVESCP.txt")), expect(listAfter));
        QCOMPARE(fileBytes(f, QStringLiteral("CLASSES.txt")), expect(classesAfter));
        QCOMPARE(fileBytes(f, QStringLiteral("DEFAUT.txt")), defaut);

        // The class is cleared only in the rows where CP itself disappears, while the pupil is
        // cleared in all of them. With no pupil chosen the levels must be off, whatever the class.
        QCOMPARE(main->className(), classShown);
        QCOMPARE(main->pupilName(), QString());
        QVERIFY(!main->levelsEnabled());
        QVERIFY(accessOff(*main));
    }

    void cancelledDeletionChangesOnlyTheMenus() {
        TestServices t;
        write(t.folder, QStringLiteral("ELEVESCP.txt"), crlf({QStringLiteral("Tom")}));
        addResults(t.folder, QStringLiteral("Tom"));
        auto main = chosen(t, QStringLiteral("CP"), QStringLiteral("Tom"));
        // One Cancel for each of the two commands below. Without them the recorder's default
        // answer would let the deletions through.
        t.dialogs->answers << ui::Answer::Cancel << ui::Answer::Cancel;
        main->action(QStringLiteral("mnuSupRésultElevChoisi"))->trigger();
        // The first command takes teacher access away even when cancelled, so the items are
        // enabled again before the second one is triggered.
        main->setTeacherItemsEnabled(true);
        main->action(QStringLiteral("mnuSuppRésultatsElèves"))->trigger();
        // Two messages show that the second command really ran and asked its own question, so the
        // unchanged files below cover both.
        QCOMPARE(t.dialogs->messages.size(), 2);
        QVERIFY(exists(t.folder, QStringLiteral("Tom.txt")));
        QCOMPARE(fileBytes(t.folder, QStringLiteral("ELEVESCP.txt")),
                 crlf({QStringLiteral("Tom")}));
        QCOMPARE(main->pupilName(), QStringLiteral("Tom"));
        QCOMPARE(main->className(), QStringLiteral("CP"));
        QVERIFY(main->levelsEnabled());
        QVERIFY(accessOff(*main));
    }

    // The lists are not cut at 40 pupils or 20 classes.
    void longListsKeepEveryOtherName() {
        TestServices t;
        QStringList pupils;
        for (int i = 0; i < 60; ++i) {
            // Pads the number to two digits, so the names run from "Élève 00" to "Élève 59" and an
            // index in the list equals the number in the name.
            pupils << QStringLiteral("Élève %1").arg(i, 2, 10, QLatin1Char('0'));
        }
        QStringList classes;
        for (int i = 0; i < 30; ++i) {
            classes << QStringLiteral("Classe %1").arg(i, 2, 10, QLatin1Char('0'));
        }
        write(t.folder, QStringLiteral("ELEVESClasse 25.txt"), crlf(pupils));
        write(t.folder, QStringLiteral("CLASSES.txt"), crlf(classes));
        // Pupil 50 lies beyond 40 and class 25 beyond 20, so a list cut at those sizes would lose
        // the chosen name as well as the later ones. No results file is written, so the deletion
        // must also manage without one.
        auto main = chosen(t, QStringLiteral("Classe 25"), pupils[50]);
        main->action(QStringLiteral("mnuSupRésultElevChoisi"))->trigger();
        QStringList left = pupils;
        left.removeAt(50);
        QCOMPARE(fileBytes(t.folder, QStringLiteral("ELEVESClasse 25.txt")), crlf(left));

        // The class still has 59 pupils and therefore stays chosen. Deleting it needs no pupil,
        // only the teacher items enabled again.
        main->setTeacherItemsEnabled(true);
        main->action(QStringLiteral("mnuSuppRésultatsElèves"))->trigger();
        classes.removeAt(25);
        QCOMPARE(fileBytes(t.folder, QStringLiteral("CLASSES.txt")), crlf(classes));
    }

    void deleteClass() {
        TestServices t;
        const QDir& f = t.folder;
        // CP is listed twice and both entries must go, which leaves CE1 alone.
        write(f, QStringLiteral("CLASSES.txt"), crlf({"CE1", "CP", "CP"}));
        // Tom is listed twice; CLASSES names a pupil that must never name a file.
        write(f, QStringLiteral("ELEVESCP.txt"), crlf({"Léa", "Tom", "Tom", "Zoé", "CLASSES"}));
        write(f, QStringLiteral("ELEVESCE1.txt"), crlf({"Noé"}));
        write(f, QStringLiteral("DEFAUT.txt"), crlf({"CP", "Léa"}));
        // Zoé is in the class but gets no results file, so the command has to pass over a pupil
        // who has nothing to delete. Noé belongs to CE1 and must not be touched.
        for (const char* pupil : {"Léa", "Tom", "Noé"}) {
            addResults(f, QString::fromUtf8(pupil));
        }
        auto main = chosen(t, QStringLiteral("CP"), QStringLiteral("Léa"));
        main->action(QStringLiteral("mnuSuppRésultatsElèves"))->trigger();

        // The whole class is confirmed with a single question, not one for each pupil.
        QCOMPARE(t.dialogs->messages.size(), 1);
        QCOMPARE(t.dialogs->messages[0].text,
                 QStringLiteral("Voulez-vous réellement effacer les résultats de tous les "
                                "élèves de cette classe ?"));
        QCOMPARE(t.dialogs->messages[0].title, QStringLiteral("Confirmation"));
        QCOMPARE(t.dialogs->messages[0].buttons, ui::Buttons::OkCancel);

        QVERIFY(!exists(f, QStringLiteral("Léa.txt")));
        QVERIFY(!exists(f, QStringLiteral("Tom.txt")));
        QVERIFY(!exists(f, QStringLiteral("ELEVESCP.txt")));
        QVERIFY(exists(f, QStringLiteral("Noé.txt")));
        QCOMPARE(fileBytes(f, QStringLiteral("ELEVESCE1.txt")), crlf({"Noé"}));
        // The results of a pupil called CLASSES would be in CLASSES.txt, the very list compared
        // here. It must survive as a class list, with only the CP entries gone.
        QCOMPARE(fileBytes(f, QStringLiteral("CLASSES.txt")), crlf({"CE1"}));
        QCOMPARE(fileBytes(f, QStringLiteral("DEFAUT.txt")), crlf({"CP", "Léa"}));
        QCOMPARE(main->className(), QString());
        QCOMPARE(main->pupilName(), QString());
        QVERIFY(!main->levelsEnabled());
        QVERIFY(accessOff(*main));
    }

    void deleteLastClassRemovesClassList() {
        TestServices t;
        write(t.folder, QStringLiteral("CLASSES.txt"), crlf({"CP"}));
        write(t.folder, QStringLiteral("ELEVESCP.txt"), crlf({"Tom"}));
        addResults(t.folder, QStringLiteral("Tom"));
        auto main = chosen(t, QStringLiteral("CP"), QStringLiteral("Tom"));
        main->action(QStringLiteral("mnuSuppRésultatsElèves"))->trigger();
        // Results, pupil list and class list are all gone. Comparing the whole folder also catches
        // any stray visible file the command might leave behind.
        QCOMPARE(QDir(t.folder).entryList(QDir::Files), QStringList());
    }

    // Without a pupil list file the command stops once the pupil is cleared; without a
    // class list nothing is created.
    void deleteClassWithMissingFiles() {
        TestServices t;
        write(t.folder, QStringLiteral("CLASSES.txt"), crlf({"CP"}));
        // No ELEVESCP.txt exists at this point, so the command cannot tell which pupils to delete.
        // The class, the levels and CLASSES.txt must stay as they were.
        auto main = chosen(t, QStringLiteral("CP"), QStringLiteral("Tom"));
        main->action(QStringLiteral("mnuSuppRésultatsElèves"))->trigger();
        QCOMPARE(main->pupilName(), QString());
        QCOMPARE(main->className(), QStringLiteral("CP"));
        QVERIFY(main->levelsEnabled());
        QCOMPARE(fileBytes(t.folder, QStringLiteral("CLASSES.txt")), crlf({"CP"}));

        // Now the reverse case: the pupil list exists but the class list does not. CP is still
        // chosen in the window from the first half, so it is not set again.
        QVERIFY(data::removeFile(t.folder, QStringLiteral("CLASSES.txt")));
        write(t.folder, QStringLiteral("ELEVESCP.txt"), crlf({"Tom"}));
        main->setTeacherItemsEnabled(true);
        main->action(QStringLiteral("mnuSuppRésultatsElèves"))->trigger();
        QCOMPARE(main->className(), QString());
        // An empty folder shows both that the pupil list was deleted and that CLASSES.txt was not
        // written anew.
        QCOMPARE(QDir(t.folder).entryList(QDir::Files), QStringList());
    }

    // A teacher deletes a pupil's results while a series ends on another PC: each
    // record lands before a deletion (and goes with it) or after it. Records carry
    // their number in their date; after a deletion no record that the file held
    // before it may come back.
    void deletionRacingAnAppendNeverBringsRecordsBack() {
        TestServices t;
        const QDir& folder = t.folder;
        // Zoé keeps the class from becoming empty. Tom leaves the list in the first round, and
        // later rounds still have to delete his results though he is no longer listed.
        write(folder, "ELEVESCP.txt", crlf({"Tom", "Zoé"}));
        const QDate first(2000, 1, 1);
        constexpr int kRecords = 150;
        // Written by the other thread and read by this one, hence atomic. A QVERIFY inside the
        // thread could not end the test function, so the flag is checked after the thread has
        // finished.
        std::atomic<bool> failed{false};
        // QThread::create does not start the thread. The lambda uses this function's locals by
        // reference, so it must be finished before they go out of scope.
        std::unique_ptr<QThread> other(QThread::create([&] {
            for (int i = 0; i < kRecords; ++i) {
                if (!data::WriteResultLine(folder, "Tom", 1, 20, first.addDays(i), 5)) {
                    failed = true;
                }
            }
        }));
        // The numbers of the records a file holds now.
        const auto numbers = [&] {
            QList<int> held;
            // The file is absent right after a deletion, and that counts as holding no records.
            for (const QString& line : data::readLines(folder, "Tom.txt").value_or(QStringList())) {
                if (!line.isEmpty()) {
                    // The date starts at column 24 because the score 20 has two digits: 3 blanks,
                    // the level, 9 blanks, the score, 9 blanks. Record 31 is dated 01/02/2000,
                    // which is 31 days after the first, so the number comes back as 31.
                    held << int(first.daysTo(QDate::fromString(line.mid(24, 10), "dd/MM/yyyy")));
                }
            }
            return held;
        };
        other->start();
        // A failing QVERIFY or QCOMPARE returns at once. This guard then waits for the thread,
        // since destroying a running QThread aborts the program. It is declared after everything
        // the thread uses, so it runs before any of that is destroyed.
        const auto joined = qScopeGuard([&] { other->wait(); });
        // Below every record number, so the first reading passes whatever it holds.
        int deletedUpTo = -1;
        int rounds = 0;
        while (!other->isFinished()) {
            const QList<int> held = numbers();
            for (int n : held) {
                QVERIFY2(n > deletedUpTo, qPrintable(QStringLiteral("record %1 came back").arg(n)));
            }
            if (held.isEmpty()) {
                // Tom's file has nothing yet, or was just deleted; the pause lets the other thread
                // append before the next look.
                QThread::msleep(1);
                continue;
            }
            // Records are appended in order, so the last is the highest. If 0 to 4 are held, the
            // mark becomes 4; a record 5 written just before the deletion may go with the file,
            // but a later reading that shows 4 or less means old records returned.
            deletedUpTo = held.last();
            QCOMPARE(comptelot::results::deletePupilFiles(folder, "CP", "Tom").error, QString());
            ++rounds;
        }
        other->wait();
        QVERIFY(!failed);
        // Without at least one deletion during the appends, the checks above would have proved
        // nothing.
        QVERIFY(rounds > 0);
        // Records appended after the last reading in the loop get the same check.
        for (int n : numbers()) {
            QVERIFY(n > deletedUpTo);
        }
    }

    // With no class chosen there is only the error and no confirmation. Pupil and levels stay, yet
    // teacher access is withdrawn here too.
    void deleteClassWithoutClassRefuses() {
        TestServices t;
        auto main = chosen(t, QString(), QStringLiteral("Tom"));
        main->action(QStringLiteral("mnuSuppRésultatsElèves"))->trigger();
        QCOMPARE(t.dialogs->texts(),
                 QStringList{QStringLiteral("Vous n'avez pas choisi la classe !")});
        QCOMPARE(t.dialogs->messages[0].icon, ui::Icon::Critical);
        QCOMPARE(t.dialogs->messages[0].title, QStringLiteral("Erreur"));
        QCOMPARE(main->pupilName(), QStringLiteral("Tom"));
        QVERIFY(main->levelsEnabled());
        QVERIFY(accessOff(*main));
    }
};

COMPTELOT_TEST_MAIN(TestDeletion)
#include "tst_deletion.moc"
