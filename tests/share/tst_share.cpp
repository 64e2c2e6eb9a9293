// SPDX-License-Identifier: GPL-3.0-or-later
// The program's writers on a real network share: one folder served on loopback and
// mounted twice (tests/share/share.sh), each mount a PC. The same table runs on each
// kind of share the fixture serves: CTest gives the fixture's folder in
// COMPTELOT_SHARE_DIR, and COMPTELOT_SHARE_KIND ("sshfs" or "samba"; "local" runs it
// on one folder of the local disk, no fixture needed). Each PC is a
// copy of share_writer in a host-name namespace of its own, so that no PC can ask
// whether another's process still runs. Nothing written may be lost, split or undone.
#include "data/DataFiles.h"
#include "data/ResultLine.h"
#include "data/TextFiles.h"
#include "support/TestHelpers.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <unistd.h>

using namespace comptelot::data;

namespace {

struct Shares {
    QString skip;
    QString kind;
    QDir a;
    QDir b;
};

Shares shares() {
    Shares s;
    const QString dir = qEnvironmentVariable("COMPTELOT_SHARE_DIR");
    s.kind = qEnvironmentVariable("COMPTELOT_SHARE_KIND");
    if (dir.isEmpty()) {
        s.skip = QStringLiteral("no share: run through CTest, which starts the share's fixture");
        return s;
    }
    if (s.kind == QLatin1String("local")) {
        // Both PCs on one local folder: the same table on a local disk.
        if (::geteuid() != 0) {
            s.skip = QStringLiteral("each PC's host name needs root here (unshare -u)");
            return s;
        }
        QDir().mkpath(dir + QStringLiteral("/classe"));
        s.a = s.b = QDir(dir + QStringLiteral("/classe"));
        return s;
    }
    QFile skip(dir + QStringLiteral("/skip"));
    if (skip.open(QIODevice::ReadOnly)) {
        s.skip = QString::fromUtf8(skip.readAll()).trimmed();
        return s;
    }
    QFile env(dir + QStringLiteral("/share.env"));
    if (env.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : env.readAll().split('\n')) {
            const QString text = QString::fromUtf8(line);
            if (text.startsWith(QLatin1String("SHARE_A="))) {
                s.a = QDir(text.mid(8));
            } else if (text.startsWith(QLatin1String("SHARE_B="))) {
                s.b = QDir(text.mid(8));
            }
        }
    }
    return s;
}

// One PC: share_writer with these arguments, named host `host`; `extra` adds to
// its environment.
std::unique_ptr<QProcess> startPc(const QString& host, const QStringList& args,
                                  const QStringList& extra = {}) {
    auto pc = std::make_unique<QProcess>();
    pc->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Pupils write a few milliseconds apart at the least: back-to-back writes of
    // one PC could keep another waiting past the lock's wait on a loaded machine.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SHARE_WRITER_PAUSE_MS"), QStringLiteral("30"));
    for (const QString& pair : extra) {
        env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    }
    pc->setProcessEnvironment(env);
    pc->start(QStringLiteral("unshare"),
              QStringList{QStringLiteral("-u"), QStringLiteral("sh"), QStringLiteral("-c"),
                          QStringLiteral("hostname \"$0\" && exec \"$@\""), host,
                          QStringLiteral(COMPTELOT_SHARE_WRITER)} +
                  args);
    return pc;
}

struct Figures {
    int ok = -1;
    int refused = -1;
    int busy = -1; // refused as busy after the whole wait
    int waited = -1;
    int undone = 0;
    QList<qint64> saved;    // the results told saved, with SHARE_WRITER_ACKNOWLEDGE=1
    QStringList savedNames; // the names told saved, likewise
    QString line;           // the figures
};

Figures finish(QProcess& pc) {
    Figures f;
    if (!pc.waitForFinished(120000) || pc.exitStatus() != QProcess::NormalExit ||
        pc.exitCode() != 0) {
        return f;
    }
    for (const QString& line : QString::fromUtf8(pc.readAllStandardOutput()).split('\n')) {
        if (line.startsWith(QLatin1String("saved "))) {
            bool number = false;
            const qint64 n = line.mid(6).toLongLong(&number);
            if (number) {
                f.saved << n;
            } else {
                f.savedNames << line.mid(6);
            }
        } else if (!line.isEmpty()) {
            f.line = line;
        }
    }
    const auto number = [&](const char* key) {
        const QRegularExpression re(QStringLiteral("\\b%1=(\\d+)").arg(QLatin1String(key)));
        const auto m = re.match(f.line);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    };
    // The PC's figures, for measuring the share from the test's log.
    qInfo("%s", qPrintable(f.line));
    f.ok = number("ok");
    f.refused = number("refused");
    f.busy = number("busy");
    f.waited = number("waited");
    f.undone = std::max(0, number("undone"));
    return f;
}

void empty(const QDir& folder) {
    for (const QFileInfo& entry :
         folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        QVERIFY2(entry.isDir() ? QDir(entry.filePath()).removeRecursively()
                               : QFile::remove(entry.filePath()),
                 qPrintable(entry.fileName()));
    }
}

// The numbers of the results in a file, after checking that every line is a
// whole results line or the empty line after one.
QList<qint64> wholeResults(const QByteArray& bytes) {
    static const QRegularExpression record(
        QStringLiteral("^   \\d +\\d+ +05/03/2007 +Sommes inférieures à (\\d+)$"));
    QList<qint64> numbers;
    const QStringList lines = splitLines(bytes);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto m = record.match(lines.at(i));
        if (!m.hasMatch() || lines.value(i + 1, QStringLiteral("x")) != QString()) {
            qWarning("line %lld split or damaged: %s", qlonglong(i), qPrintable(lines.at(i)));
            return {};
        }
        numbers << m.captured(1).toLongLong();
        ++i;
    }
    if (!bytes.isEmpty() && !bytes.endsWith("\r\n\r\n")) {
        qWarning("the file ends in the middle of a record");
        return {};
    }
    return numbers;
}

QStringList lockFiles(const QDir& folder) {
    return folder.entryList({QStringLiteral("*.lock"), QStringLiteral("*.rmlock")},
                            QDir::Files | QDir::Dirs | QDir::Hidden);
}

// Waits until the entry exists (a lock being held), up to ms.
bool appears(const QString& path, int ms) {
    for (int waited = 0; waited < ms; waited += 5) {
        if (QFileInfo::exists(path)) {
            return true;
        }
        QTest::qSleep(5);
    }
    return false;
}

// How many times the Samba server (smbd) broke down so far, from its log. Debian 12's
// Samba 4.17 panics now and then when many clients create, list and remove entries
// of one folder at once ("Could not unlock share mode", "Could not store share mode
// data"); smbnetfs tries the call again, and when the server breaks down again it
// answers with an I/O error. That is the server's fault, not the program's: the
// program tells that save as failed, and loses nothing that it told saved.
int serverBreakdowns() {
    QFile log(qEnvironmentVariable("COMPTELOT_SHARE_DIR") + QStringLiteral("/samba/smbd.log"));
    if (!log.open(QIODevice::ReadOnly)) {
        return 0;
    }
    return int(log.readAll().count("PANIC ("));
}

} // namespace

class TestShare : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        const Shares s = shares();
        if (!s.skip.isEmpty()) {
            QSKIP(qPrintable(s.skip));
        }
        QVERIFY2(s.a.exists() && s.b.exists(), "the share fixture did not mount the share");
    }

    void pcsOnOneShare_data() {
        QTest::addColumn<QString>("work");
        QTest::addColumn<int>("pcs");
        QTest::newRow("names added at once in both dialogs") << "names" << 2;
        QTest::newRow("names added at once, three PCs") << "names" << 3;
        QTest::newRow("series finished at once") << "series" << 2;
        QTest::newRow("series finished at once, three PCs") << "series" << 3;
        QTest::newRow("a deletion racing appends") << "delete" << 2;
        QTest::newRow("a copy killed mid-save, the other saving after it") << "killed" << 2;
        QTest::newRow("a holder frozen mid-save, the other saving meanwhile") << "frozen" << 2;
        QTest::newRow("a holder frozen mid-save, two others saving meanwhile") << "frozen" << 3;
        QTest::newRow("back-to-back saves of one file by one PC") << "back-to-back" << 1;
        QTest::newRow("a whole class adding names and finishing a series at once") << "class" << 10;
    }
    void pcsOnOneShare() {
        QFETCH(QString, work);
        QFETCH(int, pcs);
        const Shares s = shares();
        empty(s.a);
        // A Samba share through smbnetfs is several times slower than sshfs: each
        // PC saves fewer times there, the cases stay the same.
        const bool samba = s.kind == QLatin1String("samba");
        const auto times = [&](int n) { return samba ? std::max(1, n / 3) : n; };
        const auto mount = [&](int pc) { return (pc % 2 == 0 ? s.a : s.b).path(); };
        const auto host = [](int pc) { return QStringLiteral("poste-%1").arg(pc + 1); };
        std::vector<std::unique_ptr<QProcess>> running;
        const QStringList acknowledge{QStringLiteral("SHARE_WRITER_ACKNOWLEDGE=1")};
        // No save is refused, not even after the whole wait for a lock; only a Samba
        // server that broke down during the case (serverBreakdowns) may make a save
        // fail, and then with the error it gave.
        const int breakdownsBefore = serverBreakdowns();
        const auto refusedOnlyByServer = [&](const Figures& f) {
            return f.ok >= 0 &&
                   (f.refused == 0 || (f.busy == 0 && serverBreakdowns() > breakdownsBefore));
        };
        // Every save told done is there once: no name or result lost or doubled.
        const auto allThere = [](const QStringList& list, const QStringList& told) {
            if (QSet<QString>(list.begin(), list.end()).size() != list.size()) {
                return false;
            }
            return std::all_of(told.begin(), told.end(),
                               [&](const QString& name) { return list.contains(name); });
        };
        const auto allResultsThere = [](const QList<qint64>& numbers, const QList<qint64>& told) {
            const QSet<qint64> found(numbers.begin(), numbers.end());
            return found.size() == numbers.size() &&
                   std::all_of(told.begin(), told.end(),
                               [&](qint64 number) { return found.contains(number); });
        };

        // Waits for every running PC: their figures added up, and whether each PC's
        // own figures were as `allowed`.
        struct AllPcs {
            Figures sum;
            bool asAllowed = true;
        };
        const auto finishAll = [&](const std::function<bool(const Figures&)>& allowed) {
            AllPcs all;
            all.sum.ok = all.sum.refused = all.sum.busy = 0;
            for (auto& pc : running) {
                const Figures f = finish(*pc);
                all.asAllowed = all.asAllowed && allowed(f);
                all.sum.ok += f.ok;
                all.sum.refused += f.refused;
                all.sum.busy += f.busy;
                all.sum.saved += f.saved;
                all.sum.savedNames += f.savedNames;
                all.sum.line += f.line + QLatin1Char(' ');
            }
            return all;
        };

        if (work == "names") {
            const int kNames = times(12);
            for (int pc = 0; pc < pcs; ++pc) {
                running.push_back(
                    startPc(host(pc),
                            {"names", mount(pc), QString(QChar('A' + pc)), QString::number(kNames)},
                            acknowledge));
            }
            const AllPcs all = finishAll(refusedOnlyByServer);
            QVERIFY2(all.asAllowed, qPrintable(all.sum.line));
            QString error;
            const QStringList classes = LoadClassList(s.b, &error);
            const QStringList pupils = LoadPupilList(s.a, QStringLiteral("CP"), &error);
            QVERIFY(error.isEmpty());
            QVERIFY(allThere(classes + pupils, all.sum.savedNames));
            if (all.sum.refused == 0) {
                QCOMPARE(classes.size(), pcs * kNames);
                QCOMPARE(pupils.size(), pcs * kNames);
            }
        } else if (work == "series") {
            const int kSeries = times(40);
            for (int pc = 0; pc < pcs; ++pc) {
                running.push_back(startPc(
                    host(pc),
                    {"append", mount(pc), "Tom", QString::number(pc + 1), QString::number(kSeries)},
                    acknowledge));
            }
            const AllPcs all = finishAll(refusedOnlyByServer);
            QVERIFY2(all.asAllowed, qPrintable(all.sum.line));
            const QList<qint64> numbers =
                wholeResults(readBytes(s.b, "Tom.txt").value_or(QByteArray()));
            QVERIFY(allResultsThere(numbers, all.sum.saved));
            if (all.sum.refused == 0) {
                QCOMPARE(numbers.size(), pcs * kSeries);
            }
        } else if (work == "delete") {
            const int appending = times(80);
            const int deleting = times(20);
            running.push_back(
                startPc(host(0), {"append", mount(0), "Tom", "7", QString::number(appending)}));
            running.push_back(
                startPc(host(1), {"delete", mount(1), "Tom", QString::number(deleting)}));
            const Figures appends = finish(*running[0]);
            const Figures deletions = finish(*running[1]);
            QVERIFY2(refusedOnlyByServer(appends), qPrintable(appends.line));
            QVERIFY2(refusedOnlyByServer(deletions), qPrintable(deletions.line));
            QCOMPARE(deletions.undone, 0);
            // What is left is whole and in the order it was written.
            const QList<qint64> left =
                wholeResults(readBytes(s.a, "Tom.txt").value_or(QByteArray()));
            QVERIFY(std::is_sorted(left.begin(), left.end()));
        } else if (work == "killed") {
            auto writer = startPc(host(0), {"rewrite", mount(0)});
            QVERIFY(writer->waitForReadyRead(30000));
            QTest::qWait(1500);
            writer->kill();
            writer->waitForFinished(10000);
            auto other = startPc(host(1), {"names", mount(1), "K", "1"});
            const Figures f = finish(*other);
            QVERIFY2(refusedOnlyByServer(f), qPrintable(f.line));
            const QStringList classes = LoadClassList(s.b);
            // The killed save left the list it replaced or its own, whole.
            const int added = f.refused == 0 ? 1 : int(classes.contains("Classe K-0"));
            QVERIFY2(classes.size() == 20000 + added || classes.size() == added,
                     qPrintable(QString::number(classes.size())));
            QVERIFY(f.refused > 0 || classes.contains(QStringLiteral("Classe K-0")));
        } else if (work == "frozen") {
            // The first PC saves back to back, so that it nearly always holds the
            // lock; it is stopped there (a laptop whose lid is closed) longer than a
            // lock is trusted, and the other PCs save meanwhile. Every result any
            // was told saved must be in the file at the end.
            QByteArray earlier;
            for (int i = 0; i < 300; ++i) {
                earlier += resultRecord(4, 50, QDate(2007, 3, 5), i);
            }
            QVERIFY(writeBytes(s.a, QStringLiteral("Tom.txt"), earlier));
            const QStringList acknowledge{QStringLiteral("SHARE_WRITER_ACKNOWLEDGE=1"),
                                          QStringLiteral("SHARE_WRITER_PAUSE_MS=0")};
            auto holder = startPc(host(0), {"append", mount(0), "Tom", "1", "10"}, acknowledge);
            QVERIFY(appears(s.a.filePath(QStringLiteral("Tom.txt.lock")), 30000));
            ::kill(pid_t(holder->processId()), SIGSTOP);
            QElapsedTimer frozen;
            frozen.start();
            for (int pc = 1; pc < pcs; ++pc) {
                running.push_back(
                    startPc(host(pc), {"append", mount(pc), "Tom", QString::number(pc + 1), "3"},
                            acknowledge));
            }
            const AllPcs others = finishAll([&](const Figures& f) {
                return refusedOnlyByServer(f) || (samba && f.ok + f.refused == 3);
            });
            const Figures& saved = others.sum;
            QTest::qWait(int(std::max<qint64>(0, 12000 - frozen.elapsed())));
            ::kill(pid_t(holder->processId()), SIGCONT);
            const Figures woke = finish(*holder);
            QVERIFY2(refusedOnlyByServer(woke) && woke.saved.size() == woke.ok,
                     qPrintable(woke.line));
            // A Windows or Samba server refuses to remove a file that is open: a
            // holder stopped while its new copy is open keeps its lock until it
            // wakes, and the others may be told the file is busy. Nothing is lost.
            QVERIFY2(others.asAllowed, qPrintable(saved.line));
            const QList<qint64> numbers =
                wholeResults(readBytes(s.b, "Tom.txt").value_or(QByteArray()));
            QList<qint64> earlierNumbers;
            for (int i = 0; i < 300; ++i) {
                earlierNumbers << i;
            }
            QVERIFY(allResultsThere(numbers, earlierNumbers + saved.saved + woke.saved));
            if (woke.refused == 0 && (saved.refused == 0 || saved.busy == saved.refused)) {
                QCOMPARE(numbers.size(), 300 + 10 + saved.ok);
            }
        } else if (work == "back-to-back") {
            // A pupil's series saved one after the other by one PC: no save waits for
            // a lock that an earlier one left behind.
            auto pc = startPc(host(0), {"append", mount(0), "Tom", "1", "5"},
                              {QStringLiteral("SHARE_WRITER_PAUSE_MS=0")});
            const Figures f = finish(*pc);
            QVERIFY2(refusedOnlyByServer(f), qPrintable(f.line));
            QVERIFY2(f.waited == 0 || serverBreakdowns() > breakdownsBefore, qPrintable(f.line));
        } else if (work == "class") {
            // Every PC of a class saves at one moment: half add a class and a pupil
            // to the two lists, half finish a series, each of its own pupil.
            const QString startAt =
                QString::number(QDateTime::currentMSecsSinceEpoch() + 1500 + 150 * pcs);
            const QStringList together{QStringLiteral("SHARE_WRITER_START_AT=") + startAt,
                                       QStringLiteral("SHARE_WRITER_PAUSE_MS=0"),
                                       acknowledge.first()};
            const auto pupil = [](int pc) { return QStringLiteral("Élève %1").arg(pc); };
            for (int pc = 0; pc < pcs; ++pc) {
                running.push_back(
                    startPc(host(pc), {"names", mount(pc), QString::number(pc), "1"}, together));
                running.push_back(startPc(
                    host(pcs + pc),
                    {"append", mount(pc + 1), pupil(pc), QString::number(pc + 1), "1"}, together));
            }
            const AllPcs all = finishAll(refusedOnlyByServer);
            QVERIFY2(all.asAllowed, qPrintable(all.sum.line));
            const QStringList& told = all.sum.savedNames;
            const QList<qint64>& results = all.sum.saved;
            const int refused = all.sum.refused;
            QString error;
            const QStringList classes = LoadClassList(s.b, &error);
            const QStringList pupils = LoadPupilList(s.a, QStringLiteral("CP"), &error);
            QVERIFY(error.isEmpty());
            QVERIFY(allThere(classes + pupils, told));
            QList<qint64> found;
            for (int pc = 0; pc < pcs; ++pc) {
                const auto bytes = readBytes(s.b, pupil(pc) + QStringLiteral(".txt"));
                const QList<qint64> numbers = wholeResults(bytes.value_or(QByteArray()));
                QVERIFY(numbers.size() <= 1);
                found += numbers;
            }
            QVERIFY(allResultsThere(found, results));
            if (refused == 0) {
                QCOMPARE(classes.size(), pcs);
                QCOMPARE(pupils.size(), pcs);
                QCOMPARE(found.size(), pcs);
            }
            qInfo("class of %d PCs: %d saves told done, %d refused, the server broke down %d "
                  "times",
                  pcs, int(told.size() + results.size()), refused,
                  serverBreakdowns() - breakdownsBefore);
        }
        QCOMPARE(lockFiles(s.a), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestShare)
#include "tst_share.moc"
