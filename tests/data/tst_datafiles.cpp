// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/Cp1252.h"
#include "data/DataFiles.h"
#include "data/Names.h"
#include "data/TextFiles.h"
#include "support/TestHelpers.h"
#include "support/TestLockWait.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <memory>

#include <cerrno>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace comptelot::data;
using testing::fileBytes;

namespace {

// Opening with Truncate lets a test call this again on the same name and get just the new bytes.
// The file is closed when the function returns, so the code under test reads complete content. A
// failed check returns from this helper only: the test is marked as failed, but its body goes on.
void put(const QDir& folder, const QString& name, const QByteArray& bytes) {
    QFile file(folder.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Runs body in a child process limited to files of `limit` bytes; returns the
// child's wait status. With SIGXFSZ left at its default the child is killed by the
// first write past the limit, in the middle of the save.
template <class Body> int inChildWithFileLimit(rlim_t limit, bool ignoreSignal, Body body) {
    // The file size limit belongs to a process, so it is set in a fork. The test program keeps its
    // own limit and can still write fixtures and logs afterwards.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // With the signal ignored, a write past the limit fails with EFBIG instead of ending the
        // process, so the save gets an error to handle and can clean up after itself.
        if (ignoreSignal) {
            std::signal(SIGXFSZ, SIG_IGN);
        }
        // The present limits are read first so that only the soft one changes. The child then
        // leaves through _exit, which runs no exit handlers and never returns into the test body:
        // its copy of the test's QTemporaryDir cannot delete the folder the parent is about to
        // check.
        rlimit rl{};
        ::getrlimit(RLIMIT_FSIZE, &rl);
        rl.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &rl);
        ::_exit(body() ? 0 : 1);
    }
    // The status is returned raw. Callers have to take it apart with WIFSIGNALED and WTERMSIG or
    // WIFEXITED and WEXITSTATUS before reading a number from it.
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

// Compares by UTF-16 code unit, with no locale: capitals come before small letters, so "CP" sorts
// before "odd order" ('C' is 67, 'o' is 111). The expected file contents in the tests below depend
// on this order.
bool byText(const QString& a, const QString& b) {
    return a < b;
}

// Sets the file's modification time that many seconds back.
void ageFile(const QString& path, int seconds) {
    QFile file(path);
    // ReadWrite does not truncate, so the content stays as it was, and setFileTime needs an open
    // file. Call this after the last write to the file, since a write sets the time to now again.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-seconds),
                             QFileDevice::FileModificationTime));
}

QStringList leftovers(const QDir& folder, const QString& keep) {
    // Hidden files are listed as well, so a lock or temporary file whose name starts with a dot
    // would show up too.
    QStringList names = folder.entryList(QDir::Files | QDir::Hidden);
    names.removeAll(keep);
    return names;
}

} // namespace

// Qt Test runs each private slot as a test of its own, and a slot named like another plus "_data"
// fills the table whose rows that other slot is run with. Tests that touch files build a fresh
// QTemporaryDir, so none depends on files another left behind. Most follow one path: put raw bytes
// in the folder, call the library, then compare the bytes on disk and the list of files that
// remain.
class TestDataFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void codecIsThereAndAllBytesRoundTrip() {
        // Checked first, so that a Qt build without the converter fails with this message rather
        // than with a puzzling difference in bytes.
        QVERIFY2(cp1252Available(), "Qt has no windows-1252 converter (built without ICU?)");
        QByteArray all;
        for (int b = 0; b < 256; ++b) {
            all.append(char(b));
        }
        const QString text = decodeCp1252(all);
        // One character per byte: nothing is dropped, and nothing becomes two characters.
        // Comparing the re-encoded bytes then shows that no two bytes decode to the same
        // character.
        QCOMPARE(text.size(), 256);
        bool ok = false;
        QCOMPARE(encodeCp1252(text, &ok), all);
        QVERIFY(ok);
        // The last two bytes tell windows-1252 from Latin-1: 0x80 is € and 0x9C is œ here, while
        // Latin-1 has control characters at both places.
        QCOMPARE(decodeCp1252("\xe9\xe8\xe0\xe7\x80\x9c"), QStringLiteral("éèàç€œ"));
    }

    void encoderTellsWhatCannotBeStored() {
        QVERIFY(storableInCp1252(QStringLiteral("Élodie Œuvre €")));
        QVERIFY(!storableInCp1252(QStringLiteral("Лена")));
        // The emoji lies beyond U+FFFF, so QString holds it as two surrogate units. One such
        // character is enough to refuse the whole text, even though "Zoé " alone could be stored.
        QVERIFY(!storableInCp1252(QString::fromUtf8("Zoé \xf0\x9f\x98\x80")));
    }

    // A line end closes a line rather than separating two: "A\r\nB\r\n" is two lines and not
    // three, a lone "\r\n" is one empty line, and a file of zero bytes has no line at all.
    void listReaders_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CR LF, final end")
            << QByteArray("CE1\r\nCP\r\n") << QStringList{"CE1", "CP"};
        QTest::newRow("empty line in the middle")
            << QByteArray("A\r\n\r\nB\r\n") << QStringList{"A", "", "B"};
        QTest::newRow("no final end") << QByteArray("A\r\nB") << QStringList{"A", "B"};
        QTest::newRow("LF only") << QByteArray("A\nB\n") << QStringList{"A", "B"};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("one empty line") << QByteArray("\r\n") << QStringList{""};
        QTest::newRow("accents") << QByteArray("L\xe9\x61\r\nZo\xe9\r\n")
                                 << QStringList{"Léa", "Zoé"};
        // Windows-1252 assigns no character to these five bytes. They are read as the control
        // characters of the same number, 0x81 as U+0081, so a later save can write the same bytes
        // back.
        QTest::newRow("undefined bytes kept")
            << QByteArray("a\x81\x8d\x8f\x90\x9d\r\nb\r\n")
            << QStringList{QStringLiteral("a\u0081\u008d\u008f\u0090\u009d"), "b"};
        QTest::newRow("spaces kept") << QByteArray(" A \r\n") << QStringList{" A "};
    }
    void listReaders() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QTemporaryDir dir;
        const QDir folder(dir.path());
        put(folder, QStringLiteral("CLASSES.txt"), bytes);
        QCOMPARE(LoadClassList(folder), lines);
        // The same bytes go through the second reader, whose file name is built from the class:
        // "ELEVES", then "CE1", then ".txt".
        put(folder, QStringLiteral("ELEVESCE1.txt"), bytes);
        QCOMPARE(LoadPupilList(folder, QStringLiteral("CE1")), lines);
    }

    void missingListsAreEmpty() {
        QTemporaryDir dir;
        const QDir folder(dir.path());
        QVERIFY(LoadClassList(folder).isEmpty());
        QVERIFY(LoadPupilList(folder, QStringLiteral("CP")).isEmpty());
        // No value means there is no file. An empty DEFAUT.txt does give a value, with both names
        // empty, as defaultPupil() checks.
        QVERIFY(!LoadDefaultPupil(folder).has_value());
    }

    void listsAreWrittenByteForByte() {
        QTemporaryDir dir;
        const QDir folder(dir.path());
        // writeLines() stores the lines as given: the order is kept, the empty line stays, and
        // each line gets its own CR LF. "É" becomes the single byte 0xC9.
        QVERIFY(writeLines(folder, "CLASSES.txt", {"CE1", "", "Élodie's"}));
        QCOMPARE(fileBytes(folder, "CLASSES.txt"), QByteArray("CE1\r\n\r\n\xc9lodie's\r\n"));
        // Unlike writeLines(), this save sorts what it adds: "Zoé" is passed first but "Léa
        // Dubois" is written first, because 'L' comes before 'Z' in byText.
        QVERIFY(SavePupilList(folder, "CE1", {"Zoé", "Léa Dubois"}, byText));
        QCOMPARE(fileBytes(folder, "ELEVESCE1.txt"), QByteArray("L\xe9\x61 Dubois\r\nZo\xe9\r\n"));
        // A rewrite replaces the whole file, even with a shorter list.
        QVERIFY(writeLines(folder, "CLASSES.txt", {"A"}));
        QCOMPARE(fileBytes(folder, "CLASSES.txt"), QByteArray("A\r\n"));
        // An empty list leaves a file of zero bytes; the file is not deleted.
        QVERIFY(writeLines(folder, "CLASSES.txt", {}));
        QCOMPARE(fileBytes(folder, "CLASSES.txt"), QByteArray());
        QCOMPARE(leftovers(folder, "CLASSES.txt"), QStringList{"ELEVESCE1.txt"});
    }

    // Two PCs open the class dialog on the same list, each adds a class and presses
    // OK: both classes stay. What the file holds keeps its place and its bytes.
    void savesFromStaleListsKeepEveryName() {
        QTemporaryDir dir;
        const QDir folder(dir.path());
        put(folder, "CLASSES.txt", "CE1\r\nCM2\nodd order\r\n");
        // The names passed are additions, not the full new list. "CP" goes after "CM2" and before
        // "odd order". The next call puts "CE2" between "CE1" and "CM2" and does not add "CP" a
        // second time.
        QVERIFY(SaveClassList(folder, {"CP"}, byText));
        QVERIFY(SaveClassList(folder, {"CE2", "CP"}, byText));
        // The names already there keep their order, but the rewritten file ends every line with CR
        // LF: the lone LF after "CM2" has become CR LF.
        QCOMPARE(fileBytes(folder, "CLASSES.txt"),
                 QByteArray("CE1\r\nCE2\r\nCM2\r\nCP\r\nodd order\r\n"));
        QVERIFY(SavePupilList(folder, "CP", {"Tom"}, byText));
        QVERIFY(SavePupilList(folder, "CP", {"Léa"}, byText));
        // Another PC's "LÉA" is the name already there: one file on a case-blind server.
        QVERIFY(SavePupilList(folder, "CP", {"LÉA", "tom"}, byText));
        QCOMPARE(LoadPupilList(folder, "CP"), (QStringList{"Léa", "Tom"}));
    }

    // Choosing a listed name writes nothing: the file is not even replaced, so a
    // folder that cannot be written still lets a pupil choose.
    void listHoldingEveryNameIsNotRewritten() {
        QTemporaryDir dir;
        const QDir folder(dir.path());
        put(folder, "CLASSES.txt", "CP\nCE1\n");
        // Comparing bytes would not notice a file replaced by an identical copy. A replacement
        // moved into place has another inode number, so an unchanged number shows the file was
        // left alone.
        const auto inode = [&] {
            struct stat st {};
            ::stat(QFile::encodeName(folder.filePath("CLASSES.txt")).constData(), &st);
            return st.st_ino;
        };
        const auto before = inode();
        // From here to the end of the test a sync fails, and a failed sync makes a save fail. The
        // save below can succeed only if it never gets as far as writing.
        testing::FailingSync failing(testing::FailingSync::Fsync);
        // The names come in another order than in the file. That alone is no reason to rewrite:
        // "CP" stays first and the LF line ends stay.
        QVERIFY(SaveClassList(folder, {"CE1", "CP"}, byText));
        QCOMPARE(inode(), before);
        QCOMPARE(fileBytes(folder, "CLASSES.txt"), QByteArray("CP\nCE1\n"));
        QVERIFY(!QFile::exists(folder.filePath("CLASSES.txt.lock")));
    }

    // A list that is there but cannot be read is told, and never written over.
    void unreadableListIsToldAndKept_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << "folder";
        QTest::newRow("symbolic link") << "link";
        QTest::newRow("too large") << "large";
    }
    void unreadableListIsToldAndKept() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QDir folder(dir.path());
        QTemporaryDir outside;
        // The target is created for every row, not just for the link, so the check of its bytes at
        // the end holds in all three cases. It lies in a second temporary folder, outside the data
        // folder.
        const QString target = QDir(outside.path()).filePath("elsewhere.txt");
        {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("CE1\r\n");
        }
        const QString path = folder.filePath("CLASSES.txt");
        if (kind == "folder") {
            QVERIFY(folder.mkdir("CLASSES.txt"));
        } else if (kind == "link") {
            QVERIFY(QFile::link(target, path));
        } else {
            // Sparse: its size alone refuses it, before any byte is read.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(50 * 1024 * 1024));
        }
        QString error;
        QVERIFY(LoadClassList(folder, &error).isEmpty());
        QVERIFY(!error.isEmpty());
        // The save has to read the list before it can merge into it, so it stops at the same
        // obstacle as the load and reports the same text. Taking the unreadable list for an empty
        // one would replace it with "CP" alone.
        const WriteResult saved = SaveClassList(folder, {"CP"}, byText);
        QVERIFY(!saved.ok);
        QCOMPARE(saved.error, error);
        QCOMPARE(testing::fileBytes(QDir(outside.path()), "elsewhere.txt"), QByteArray("CE1\r\n"));
        // The entry must still be what it was. A save that renamed a new file over the link would
        // leave the target intact but turn the link into a plain file.
        QCOMPARE(QFileInfo(path).isSymLink(), kind == "link");
        QCOMPARE(QFileInfo(path).isDir(), kind == "folder");
    }

    void symbolicLinksAreNeverFollowed() {
        QTemporaryDir dir;
        const QDir folder(dir.path());
        QTemporaryDir outside;
        const QString target = QDir(outside.path()).filePath("Tom.txt");
        put(QDir(outside.path()), "Tom.txt", "mine\r\n");
        QVERIFY(QFile::link(target, folder.filePath("Tom.txt")));
        // An append that opened the path in the ordinary way would follow the link and add the
        // record to the file in the other folder.
        const WriteResult appended = WriteResultLine(folder, "Tom", 1, 20, QDate(2007, 3, 5), 5);
        QVERIFY(!appended.ok);
        QCOMPARE(appended.error, QStringLiteral("le fichier est un lien symbolique"));
        QCOMPARE(fileBytes(QDir(outside.path()), "Tom.txt"), QByteArray("mine\r\n"));
        QVERIFY(!readBytes(folder, "Tom.txt"));
        // A link that leads nowhere is not a way to create a file elsewhere either.
        QVERIFY(
            QFile::link(QDir(outside.path()).filePath("new.txt"), folder.filePath("DEFAUT.txt")));
        // Opening a dangling link with the create flag would make its target, so this case is
        // checked apart from the link to an existing file.
        QVERIFY(!writeLines(folder, "DEFAUT.txt", {"CP", "Tom"}).ok);
        QVERIFY(!QFile::exists(QDir(outside.path()).filePath("new.txt")));
    }

    // A share that reports a delayed write failure at fsync or close: the save is
    // told as failed and the old file stays whole.
    void syncAndCloseFailuresAreTold_data() {
        QTest::addColumn<int>("call");
        QTest::newRow("fsync") << int(testing::FailingSync::Fsync);
        QTest::newRow("close") << int(testing::FailingSync::Close);
    }
    void syncAndCloseFailuresAreTold() {
        QFETCH(int, call);
        QTemporaryDir dir;
        const QDir folder(dir.path());
        put(folder, "CLASSES.txt", "CE1\r\n");
        put(folder, "Tom.txt", "old\r\n");
        testing::FailingSync failing{testing::FailingSync::Call(call)};
        // All three saves run before the first check, since the list is built before the loop
        // starts. They cover three paths: merging into a list, writing a file that does not exist
        // yet, and appending to a results file.
        for (const WriteResult& result :
             {SaveClassList(folder, {"CP"}, byText), writeLines(folder, "DEFAUT.txt", {"A", "B"}),
              WriteResultLine(folder, "Tom", 1, 20, QDate(2007, 3, 5), 5)}) {
            QVERIFY(!result.ok);
            QCOMPARE(result.error, QStringLiteral("erreur d'entrée-sortie sur le disque"));
        }
        QCOMPARE(fileBytes(folder, "CLASSES.txt"), QByteArray("CE1\r\n"));
        QCOMPARE(fileBytes(folder, "Tom.txt"), QByteArray("old\r\n"));
        // DEFAUT.txt must be absent: a new file whose save failed is not left behind, nor is any
        // temporary or lock file.
        QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"CLASSES.txt", "Tom.txt"}));
    }

    // A lock left empty by a program killed between creating and filling it, for
    // the longest name accepted: cleared at once, and every name that clearing takes
    // fits the file system.
    // A lock left by another PC that stopped (its process cannot be asked about)
    // is cleared once it is older than the stale time, not after 30 s.
    void staleLockOfTheLongestNameIsCleared_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("age");
        // The ages are in seconds and have to lie beyond the stale time of their kind of lock. The
        // empty lock names no holder and is given the smaller age.
        QTest::newRow("empty") << QByteArray() << 3;
        QTest::newRow("another PC's")
            << QByteArray("4242\ncomptelot\nautre-poste\nabcdef\n123456\n") << 9;
    }
    void staleLockOfTheLongestNameIsCleared() {
        QFETCH(QByteArray, content);
        QFETCH(int, age);
        QTemporaryDir dir;
        const QDir folder(dir.path());
        // The limit is found by asking checkName(), starting well above it. nameChecks_data() puts
        // it at 232 letters, so 68 are chopped off. The file name is then 232 + 4 = 236 bytes,
        // ".lock" makes it 241, and two ".rmlock" endings of 7 bytes each bring it to exactly 255.
        QString longest(300, 'a');
        while (checkName(NameKind::Pupil, longest) == NameProblem::TooLong) {
            longest.chop(1);
        }
        const QString lock = folder.filePath(longest + ".txt.lock");
        // The content goes in before the age is set, because writing would make the lock look new
        // again.
        put(folder, longest + ".txt.lock", content);
        ageFile(lock, age);
        QVERIFY(WriteResultLine(folder, longest, 1, 20, QDate(2007, 3, 5), 5));
        QVERIFY(!QFile::exists(lock));
        QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), QStringList{longest + ".txt"});
    }

    // A lock held elsewhere is tried again through the installed wait, and the save
    // goes through as soon as the lock is free.
    void heldLockIsWaitedForThroughTheInstalledWait() {
        QTemporaryDir dir;
        const QDir folder(dir.path());
        // Held by pointer so that the timer can release it: resetting destroys the QLockFile, and
        // its destructor unlocks.
        auto other = std::make_unique<QLockFile>(folder.filePath("CLASSES.txt.lock"));
        QVERIFY(other->tryLock(0));
        testing::CountingLockWait wait;
        // The timer fires only while this thread processes events. The save is blocking it, so the
        // release can happen in time only if the installed wait lets events through.
        QTimer::singleShot(300, [&] { other.reset(); });
        QVERIFY(SaveClassList(folder, {"CP"}, byText));
        QVERIFY(wait.tries > 1);
        // Shows that the timer has run, so the save got through after the release and did not take
        // the lock from a live holder.
        QVERIFY(!other);
        QCOMPARE(fileBytes(folder, "CLASSES.txt"), QByteArray("CP\r\n"));
    }

    // A lock is renewed while it is held, however long the save takes, so that
    // another PC never finds it old.
    void heldLockIsKeptFresh() {
        QTemporaryDir dir;
        const QDir folder(dir.path());
        const QString lock = folder.filePath("CLASSES.txt.lock");
        QDateTime before;
        QDateTime during;
        // updateLines() calls the function while it holds the lock, which makes this the place to
        // observe the lock from inside a save.
        QVERIFY(updateLines(folder, "CLASSES.txt", [&](const auto&) {
            before = QFileInfo(lock).lastModified();
            // The sleep blocks this thread and its event loop, so the renewal cannot depend on
            // either. The span is above one second, which leaves a visible difference even where
            // file times are kept in whole seconds.
            QThread::msleep(1600);
            during = QFileInfo(lock).lastModified();
            return LinesUpdate{LinesUpdate::Action::Rewrite, {"CP"}};
        }));
        // lastModified() gives an invalid time for a path that does not exist, so this also shows
        // that the lock was there when the function was called.
        QVERIFY(before.isValid());
        QVERIFY(during > before);
        QVERIFY(!QFile::exists(lock));
    }

    // Another PC removed the lock (took it for stale) and saved in the meantime:
    // the holder sees before its commit that the lock is no longer its own, takes
    // it again and merges with what the other PC saved; nothing is lost.
    void lockTakenFromItsHolderIsRetakenAndMerged() {
        QTemporaryDir dir;
        const QDir folder(dir.path());
        put(folder, "CLASSES.txt", "CE1\r\n");
        int rounds = 0;
        QVERIFY(SaveClassList(folder, {"CP"}, byText));
        // The counter is not specific to this test, so only its growth is compared.
        const int lostBefore = locksLostBeforeCommit();
        QVERIFY(updateLines(folder, "CLASSES.txt", [&](const std::optional<QStringList>& lines) {
            // Only the first round plays the other PC. That round was given CE1 and CP, and its
            // result CE1, CP, CM1 is thrown away. The second round is given CE1, CE2, CP and adds
            // CM1, which makes the four lines expected below.
            if (++rounds == 1) {
                QFile::remove(folder.filePath("CLASSES.txt.lock"));
                put(folder, "CLASSES.txt", "CE1\r\nCE2\r\nCP\r\n");
            }
            // The function can be called more than once for one update, so it must work out its
            // result from the lines passed in, not from what an earlier call saw. No value is
            // treated as an empty list.
            QStringList kept = lines.value_or(QStringList());
            kept << "CM1";
            return LinesUpdate{LinesUpdate::Action::Rewrite, kept};
        }));
        QCOMPARE(rounds, 2);
        QCOMPARE(locksLostBeforeCommit(), lostBefore + 1);
        QCOMPARE(fileBytes(folder, "CLASSES.txt"), QByteArray("CE1\r\nCE2\r\nCP\r\nCM1\r\n"));
        QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), QStringList{"CLASSES.txt"});
    }

    // Temporary files of killed saves go once they are an hour old; a recent one
    // may be another PC's save in progress.
    void abandonedTemporariesAreRemoved() {
        QTemporaryDir dir;
        const QDir folder(dir.path());
        put(folder, "CLASSES.txt.Ab12Cd", "old save");
        // Two hours is 7200 seconds, past the one-hour limit. "Ab12Cd" is both old enough and
        // shaped like a temporary's ending, and only the two together get a file removed.
        ageFile(folder.filePath("CLASSES.txt.Ab12Cd"), 2 * 3600);
        put(folder, "CLASSES.txt.Xy34Zw", "recent save");
        // Seven characters after the dot instead of six: the name does not have the form of a
        // temporary, so the file stays although it is just as old.
        put(folder, "CLASSES.txt.seven77", "not ours");
        ageFile(folder.filePath("CLASSES.txt.seven77"), 2 * 3600);
        QVERIFY(SaveClassList(folder, {"CP"}, byText));
        // QDir sorts by name without regard to case unless told otherwise, which is why ".seven77"
        // comes before ".Xy34Zw".
        QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"CLASSES.txt", "CLASSES.txt.seven77", "CLASSES.txt.Xy34Zw"}));
    }

    void longLinesAreShownCut() {
        const QByteArray longLine(3 * 1024 * 1024, 'x');
        // The limit applies to each line. The long one keeps its first kMaxShownLineChars
        // characters and gains an ellipsis, so it is one character longer than the limit. The rest
        // of it is skipped up to its line end, and "b" is still found as the third line.
        const QStringList lines = splitLines("a\r\n" + longLine + "\r\nb", kMaxShownLineChars);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[1], QString(kMaxShownLineChars, 'x') + QChar(0x2026));
        QCOMPARE(lines[2], QStringLiteral("b"));
        // Without the second argument nothing is cut, so text that will be written back must be
        // split this way.
        QCOMPARE(splitLines(longLine).at(0).size(), longLine.size());
    }

    void unsafeNamesNameNoFile() {
        QTemporaryDir dir;
        const QDir folder(dir.path());
        QVERIFY(!SavePupilList(folder, "../x", {"A"}, byText));
        // A pupil's results go to "<name>.txt", so a pupil called "CLASSES" would have records
        // appended to the list of classes.
        QVERIFY(!WriteResultLine(folder, "CLASSES", 1, 20, QDate(2007, 3, 5), 5));
        QVERIFY(!WriteResultLine(folder, "a/b", 1, 20, QDate(2007, 3, 5), 5));
        QVERIFY(folder.entryList(QDir::Files | QDir::Hidden).isEmpty());
        // This is the very file that the class ".." leads to: "ELEVES" + ".." + ".txt". Because it
        // exists and holds a name, the empty result comes from refusing the class name and not
        // from a missing file.
        put(folder, "ELEVES...txt", "X\r\n");
        QVERIFY(LoadPupilList(folder, "..").isEmpty());
    }

    void defaultPupil_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("klass");
        QTest::addColumn<QString>("pupil");
        // The first line is the class and the second the pupil. A missing second line reads as an
        // empty name, and lines after the second are ignored.
        QTest::newRow("two lines") << QByteArray("CE1\r\nL\xe9\x61\r\n") << "CE1"
                                   << "Léa";
        QTest::newRow("empty pupil") << QByteArray("CE1\r\n\r\n") << "CE1"
                                     << "";
        QTest::newRow("one line") << QByteArray("CE1\r\n") << "CE1"
                                  << "";
        QTest::newRow("empty file") << QByteArray() << ""
                                    << "";
        QTest::newRow("more lines") << QByteArray("A\r\nB\r\nC\r\n") << "A"
                                    << "B";
        QTest::newRow("LF, no final end") << QByteArray("A\nB") << "A"
                                          << "B";
    }
    void defaultPupil() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, klass);
        QFETCH(QString, pupil);
        QTemporaryDir dir;
        const QDir folder(dir.path());
        put(folder, "DEFAUT.txt", bytes);
        const auto read = LoadDefaultPupil(folder);
        // Holds for each row, the empty file included: only a missing file gives no value.
        QVERIFY(read.has_value());
        QCOMPARE(read->className, klass);
        QCOMPARE(read->pupilName, pupil);
    }

    // A series appends its line and an empty line, CR LF each; the line's every
    // column is tested with the codec (tst_resultline), so one line shows the record.
    void resultLinesAreAppendedAsRecords() {
        // Numbers are aligned to the right: 12 has one more space before it than 100 has in
        // appendKeepsForeignBytes(). The date is written day first, and the last argument, 20,
        // closes the text.
        const QByteArray line(
            "   7         12         31/12/2009         Sommes inf\xe9rieures \xe0 20");
        QTemporaryDir dir;
        const QDir folder(dir.path());
        QVERIFY(WriteResultLine(folder, "Léa", 7, 12, QDate(2009, 12, 31), 20));
        QCOMPARE(fileBytes(folder, "Léa.txt"), line + "\r\n\r\n");
        // The same record a second time is stored again. Results are a log, unlike the lists,
        // where a name already present is not added.
        QVERIFY(WriteResultLine(folder, "Léa", 7, 12, QDate(2009, 12, 31), 20));
        QCOMPARE(fileBytes(folder, "Léa.txt"), line + "\r\n\r\n" + line + "\r\n\r\n");
        QCOMPARE(leftovers(folder, "Léa.txt"), QStringList{});
    }

    void appendKeepsForeignBytes() {
        // A results file written elsewhere (LF only, no final line end) is kept as
        // it is: the record goes after its last byte.
        QTemporaryDir dir;
        const QDir folder(dir.path());
        put(folder, "Tom.txt", "old\nline");
        QVERIFY(WriteResultLine(folder, "Tom", 1, 100, QDate(2007, 3, 5), 5));
        QCOMPARE(fileBytes(folder, "Tom.txt"),
                 QByteArray("old\nline   1        100         05/03/2007         Nombres "
                            "inf\xe9rieurs \xe0 5\r\n\r\n"));
    }

    void saveKilledMidwayLeavesOldFile() {
        QTemporaryDir dir;
        const QDir folder(dir.path());
        const QByteArray old = QByteArray("CE1\r\nCP\r\n");
        put(folder, "CLASSES.txt", old);
        // Each line is 28 characters plus CR LF, so the whole text is 30 * 20000 = 600,000 bytes,
        // far past the limit of 65,536.
        const QStringList big(20000, QStringLiteral("une classe au nom assez long"));
        const int status = inChildWithFileLimit(
            64 * 1024, false, [&] { return bool(writeLines(folder, "CLASSES.txt", big)); });
        // Without this check the test would also pass if the child had never reached the limit, or
        // had failed before writing anything.
        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(WTERMSIG(status), SIGXFSZ);
        // The killed process had no chance to undo anything, so the old content survives only
        // because the new text was not being written over it.
        QCOMPARE(fileBytes(folder, "CLASSES.txt"), old);
        QCOMPARE(LoadClassList(folder), (QStringList{"CE1", "CP"}));
        // The lock of the killed writer does not block the next save.
        QVERIFY(SaveClassList(folder, {"CE2"}, byText));
        QCOMPARE(fileBytes(folder, "CLASSES.txt"), QByteArray("CE1\r\nCE2\r\nCP\r\n"));
    }

    void shortWriteIsReportedAndLeavesOldFile() {
        QTemporaryDir dir;
        const QDir folder(dir.path());
        const QByteArray old = QByteArray("   1         0         05/03/2007         x\r\n\r\n");
        put(folder, "Tom.txt", old);
        put(folder, "CLASSES.txt", "A\r\n");
        // 262,144 bytes, four times the limit set for the child, so neither save can fit.
        const QByteArray big(256 * 1024, 'x');
        // A QVERIFY inside the child would be recorded only in the child's memory. The three
        // conditions are therefore joined into one value that comes back as the exit code, 0 when
        // all hold.
        const int status = inChildWithFileLimit(64 * 1024, true, [&] {
            const WriteResult whole = writeBytes(folder, "CLASSES.txt", big);
            const WriteResult append = appendBytes(folder, "Tom.txt", big);
            return !whole.ok && !whole.error.isEmpty() && !append.ok;
        });
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        QCOMPARE(fileBytes(folder, "CLASSES.txt"), QByteArray("A\r\n"));
        QCOMPARE(fileBytes(folder, "Tom.txt"), old);
        // Here the saves lived to see the error, so they also have to remove their temporary and
        // lock files.
        QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"CLASSES.txt", "Tom.txt"}));
    }

    void unwritableFolderIsReported() {
        // A "folder" that is a file: nothing can be created in it, even as root.
        QTemporaryDir dir;
        const QDir folder(dir.path());
        put(folder, "plain", "x");
        const QDir notAFolder(folder.filePath("plain"));
        const WriteResult result = SaveClassList(notAFolder, {"CP"}, byText);
        QVERIFY(!result.ok);
        QVERIFY(!result.error.isEmpty());
        QVERIFY(!WriteResultLine(notAFolder, "Tom", 1, 20, QDate(2007, 3, 5), 5));
        QCOMPARE(fileBytes(folder, "plain"), QByteArray("x"));
    }

    void nameChecks_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("problem");
        const int pupil = int(NameKind::Pupil);
        const int klass = int(NameKind::Class);
        QTest::newRow("plain") << pupil << "Léa Dubois" << int(NameProblem::None);
        QTest::newRow("spaces and case kept") << klass << " c e1" << int(NameProblem::None);
        QTest::newRow("final space") << klass << "CE1 " << int(NameProblem::TrailingDotOrSpace);
        // Windows drops a final dot or space from a file name, so such a name would lead to a
        // different file there.
        QTest::newRow("final dot") << pupil << "Tom J." << int(NameProblem::TrailingDotOrSpace);
        for (const char* device : {"CON", "prn", "Aux", "NUL", "COM1", "com9", "LPT1", "LPT9"}) {
            QTest::addRow("device %s", device)
                << pupil << QString::fromLatin1(device) << int(NameProblem::WindowsDevice);
        }
        // Windows looks at the part before the dot, so an extension does not turn a device name
        // into an ordinary one: "con.Tom" still counts as "con".
        QTest::newRow("device with extension")
            << pupil << "con.Tom" << int(NameProblem::WindowsDevice);
        QTest::newRow("superscript COM¹") << pupil << "COM¹" << int(NameProblem::WindowsDevice);
        QTest::newRow("superscript lpt³") << pupil << "lpt³.a" << int(NameProblem::WindowsDevice);
        QTest::newRow("COM10 is a name") << pupil << "COM10" << int(NameProblem::None);
        QTest::newRow("COM0 is a name") << pupil << "COM0" << int(NameProblem::None);
        QTest::newRow("CONrad is a name") << pupil << "CONrad" << int(NameProblem::None);
        // What counts is the file name that results. A class gets the prefix "ELEVES", so "CON" is
        // harmless here but refused for a pupil.
        QTest::newRow("class CON: ELEVESCON.txt") << klass << "CON" << int(NameProblem::None);
        QTest::newRow("apostrophe, dash, dot")
            << pupil << "N'Dour-Lé. Jo" << int(NameProblem::None);
        for (const char* c : {"\\", "/", ":", "*", "?", "\"", "<", ">", "|"}) {
            QTest::addRow("separator %s", c)
                << pupil << QStringLiteral("a%1b").arg(QLatin1String(c))
                << int(NameProblem::ForbiddenCharacter);
        }
        // The slash decides the reason given, although the name also begins with two dots.
        QTest::newRow("escape up") << klass << "../x" << int(NameProblem::ForbiddenCharacter);
        QTest::newRow("tab") << pupil << "a\tb" << int(NameProblem::ControlCharacter);
        QTest::newRow("C1 control")
            << pupil << QStringLiteral("a\u0081") << int(NameProblem::ControlCharacter);
        // These names end in a dot as well. DotName has to be tested before TrailingDotOrSpace for
        // this answer to come out.
        QTest::newRow("dot") << pupil << "." << int(NameProblem::DotName);
        QTest::newRow("dot dot") << pupil << ".." << int(NameProblem::DotName);
        QTest::newRow("cyrillic") << pupil << "Лена" << int(NameProblem::NotStorable);
        QTest::newRow("emoji") << klass << QString::fromUtf8("CP \xf0\x9f\x98\x80")
                               << int(NameProblem::NotStorable);
        // Room is left for the lock's names: "<file>.lock.rmlock.rmlock" fits in 255.
        QTest::newRow("236 bytes fit") << pupil << QString(232, 'a') << int(NameProblem::None);
        // The limit covers the file name with its ".txt": 233 + 4 = 237 bytes, one more than the
        // 236 that still fit.
        QTest::newRow("237 bytes too long")
            << pupil << QString(233, 'a') << int(NameProblem::TooLong);
        // Length is counted in UTF-8 bytes and not in characters: 123 times "é" is 246 bytes, and
        // 250 with ".txt".
        QTest::newRow("accents count twice")
            << pupil << QString(123, QChar(0xE9)) << int(NameProblem::TooLong);
        // "ELEVES" takes 6 bytes: 6 + 227 + 4 = 237, so a class name has six bytes less room than
        // a pupil's.
        QTest::newRow("class prefix counts")
            << klass << QString(227, 'a') << int(NameProblem::TooLong);
        // These pupils' files would coincide with files the program uses for something else, such
        // as CLASSES.txt or the pupil list of class CP. Case is ignored, so "defaut" is refused
        // too.
        QTest::newRow("pupil CLASSES") << pupil << "CLASSES" << int(NameProblem::ReservedFile);
        QTest::newRow("pupil defaut") << pupil << "defaut" << int(NameProblem::ReservedFile);
        QTest::newRow("pupil Nombres") << pupil << "Nombres" << int(NameProblem::ReservedFile);
        QTest::newRow("pupil list file") << pupil << "ELEVESCP" << int(NameProblem::ReservedFile);
        // The prefix again makes the difference: this class has its pupils in ELEVESCLASSES.txt,
        // which clashes with nothing.
        QTest::newRow("class CLASSES is fine") << klass << "CLASSES" << int(NameProblem::None);
    }
    // Names a case-blind server takes for one file are one name; the key keeps
    // what differs otherwise.
    void sameNames_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("accented capitals") << "LÉA"
                                           << "Léa" << true;
        QTest::newRow("class") << "cp"
                               << "CP" << true;
        // "e" followed by the combining accent U+0301 is two characters where "É" is one. The
        // names match only if they are brought to one composed form as well as to one case.
        QTest::newRow("decomposed accent") << "e\u0301lodie"
                                           << "ÉLODIE" << true;
        QTest::newRow("œ and Œ") << "Œdipe"
                                 << "œDIPE" << true;
        // Accents are not folded away: "Lea" and "Léa" are two pupils with two files.
        QTest::newRow("accent differs") << "Lea"
                                        << "Léa" << false;
        QTest::newRow("space differs") << "Léa D"
                                       << "LéaD" << false;
    }
    void sameNames() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(sameName(a, b), same);
        // The same pair is looked up in a list. "Tom" stands in front, so the search has to go
        // past an entry that does not match, and must not return it when nothing matches.
        QCOMPARE(listedSameName({"Tom", b}, a).has_value(), same);
    }

    void nameChecks() {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(int, problem);
        QCOMPARE(int(checkName(NameKind(kind), name)), problem);
        // Every refusal in the table needs a text to show to the user; an accepted name needs
        // none.
        if (problem != int(NameProblem::None)) {
            QVERIFY(!refusalText(NameKind(kind), NameProblem(problem)).isEmpty());
        }
    }
};

// The class is defined in a .cpp file, so the moc output that Q_OBJECT requires is included after
// it, where the full definition is known.
COMPTELOT_TEST_MAIN(TestDataFiles)
#include "tst_datafiles.moc"
