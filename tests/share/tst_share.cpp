// SPDX-License-Identifier: GPL-3.0-or-later
// The program's writers on a real network share: one folder served over SFTP and
// mounted twice (tests/share/share.sh), each mount a PC. Each PC is a copy of
// share_writer in a host-name namespace of its own, so that no PC can ask whether
// another's process still runs. Nothing written may be lost, split or undone.
#include "data/DataFiles.h"
#include "data/TextFiles.h"
#include "support/TestHelpers.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <memory>

using namespace comptelot::data;

namespace {

struct Shares {
    QString skip;
    QDir a;
    QDir b;
};

Shares shares() {
    Shares s;
    const QString dir = QStringLiteral(COMPTELOT_SHARE_DIR);
    QFile skip(dir + QStringLiteral("/skip"));
    if (skip.open(QIODevice::ReadOnly)) {
        s.skip = QString::fromUtf8(skip.readAll()).trimmed();
        return s;
    }
    s.a = QDir(dir + QStringLiteral("/a"));
    s.b = QDir(dir + QStringLiteral("/b"));
    return s;
}

// One PC: share_writer with these arguments, named host `host`.
std::unique_ptr<QProcess> startPc(const QString& host, const QStringList& args) {
    auto pc = std::make_unique<QProcess>();
    pc->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Pupils write a few milliseconds apart at the least: back-to-back writes of
    // one PC could keep another waiting past the lock's wait on a loaded machine.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SHARE_WRITER_PAUSE_MS"), QStringLiteral("30"));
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
    int undone = 0;
    QString line;
};

Figures finish(QProcess& pc) {
    Figures f;
    if (!pc.waitForFinished(120000) || pc.exitStatus() != QProcess::NormalExit ||
        pc.exitCode() != 0) {
        return f;
    }
    f.line = QString::fromUtf8(pc.readAllStandardOutput()).trimmed();
    const auto number = [&](const char* key) {
        const QRegularExpression re(QStringLiteral("\\b%1=(\\d+)").arg(QLatin1String(key)));
        const auto m = re.match(f.line);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    };
    f.ok = number("ok");
    f.refused = number("refused");
    f.undone = std::max(0, number("undone"));
    return f;
}

void empty(const QDir& folder) {
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        QVERIFY(QFile::remove(folder.filePath(name)));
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
    }
    void pcsOnOneShare() {
        QFETCH(QString, work);
        QFETCH(int, pcs);
        const Shares s = shares();
        empty(s.a);
        const auto mount = [&](int pc) { return (pc % 2 == 0 ? s.a : s.b).path(); };
        const auto host = [](int pc) { return QStringLiteral("poste-%1").arg(pc + 1); };
        std::vector<std::unique_ptr<QProcess>> running;

        if (work == "names") {
            constexpr int kNames = 12;
            for (int pc = 0; pc < pcs; ++pc) {
                running.push_back(startPc(host(pc), {"names", mount(pc), QString(QChar('A' + pc)),
                                                     QString::number(kNames)}));
            }
            for (auto& pc : running) {
                const Figures f = finish(*pc);
                QVERIFY2(f.ok == 2 * kNames && f.refused == 0, qPrintable(f.line));
            }
            QString error;
            const QStringList classes = LoadClassList(s.b, &error);
            const QStringList pupils = LoadPupilList(s.a, QStringLiteral("CP"), &error);
            QVERIFY(error.isEmpty());
            QCOMPARE(QSet<QString>(classes.begin(), classes.end()).size(), pcs * kNames);
            QCOMPARE(QSet<QString>(pupils.begin(), pupils.end()).size(), pcs * kNames);
            QCOMPARE(classes.size(), pcs * kNames);
            QCOMPARE(pupils.size(), pcs * kNames);
        } else if (work == "series") {
            constexpr int kSeries = 40;
            for (int pc = 0; pc < pcs; ++pc) {
                running.push_back(
                    startPc(host(pc), {"append", mount(pc), "Tom", QString::number(pc + 1),
                                       QString::number(kSeries)}));
            }
            for (auto& pc : running) {
                const Figures f = finish(*pc);
                QVERIFY2(f.ok == kSeries && f.refused == 0, qPrintable(f.line));
            }
            const QList<qint64> numbers =
                wholeResults(readBytes(s.b, "Tom.txt").value_or(QByteArray()));
            QCOMPARE(numbers.size(), pcs * kSeries);
            QCOMPARE(QSet<qint64>(numbers.begin(), numbers.end()).size(), pcs * kSeries);
        } else if (work == "delete") {
            running.push_back(startPc(host(0), {"append", mount(0), "Tom", "7", "80"}));
            running.push_back(startPc(host(1), {"delete", mount(1), "Tom", "20"}));
            const Figures appends = finish(*running[0]);
            const Figures deletions = finish(*running[1]);
            QVERIFY2(appends.ok == 80 && appends.refused == 0, qPrintable(appends.line));
            QVERIFY2(deletions.ok == 20 && deletions.refused == 0, qPrintable(deletions.line));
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
            QVERIFY2(f.ok == 2 && f.refused == 0, qPrintable(f.line));
            const QStringList classes = LoadClassList(s.b);
            // The killed save left the list it replaced or its own, whole.
            QVERIFY2(classes.size() == 20001 || classes.size() == 1,
                     qPrintable(QString::number(classes.size())));
            QVERIFY(classes.contains(QStringLiteral("Classe K-0")));
        }
        QCOMPARE(lockFiles(s.a), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestShare)
#include "tst_share.moc"
