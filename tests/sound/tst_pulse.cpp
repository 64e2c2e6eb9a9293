// SPDX-License-Identifier: GPL-3.0-or-later
// What a real sound server receives from the program's audio output. The test runs
// its own PulseAudio daemon (user mode, private runtime folder and socket) with a null
// sink as its only output, records the sink's monitor with parec while recordings
// play, and compares what arrived with the recordings' own samples. Skipped, with the
// reason, only when the PulseAudio tools are not installed or the daemon cannot start.
#include "PrivatePulse.h"
#include "app/MainWindow.h"
#include "app/ProductionServices.h"
#include "levels/Levels.h"
#include "sound/Mixer.h"
#include "sound/Play.h"
#include "sound/Recordings.h"
#include "sound/SoundOutput.h"
#include "sound/Wav.h"
#include "support/RecordingDialogs.h"
#include "support/TestHelpers.h"
#include "support/TestServices.h"

#include <QAction>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstring>

using namespace comptelot::sound;

namespace {

constexpr int loud = 100; // a sample above this is sound, not silence

struct Span {
    qsizetype first = -1; // first and last frame holding sound, -1 if none
    qsizetype last = -1;
};

// Frames of stereo samples from..to (end excluded) that hold sound.
Span soundSpan(const QList<qint16>& s, qsizetype from, qsizetype to) {
    Span span;
    to = std::min(to, s.size() / 2);
    for (qsizetype f = std::max<qsizetype>(from, 0); f < to; ++f) {
        if (std::abs(s[2 * f]) > loud || std::abs(s[2 * f + 1]) > loud) {
            if (span.first < 0) {
                span.first = f;
            }
            span.last = f;
        }
    }
    return span;
}

QList<qint16> samplesOfFile(const QString& file) {
    QFile in(resourcePath(file));
    if (!in.open(QIODevice::ReadOnly)) {
        return {};
    }
    return *toStereo(*parseWav(in.readAll()));
}

QList<qint16> samplesOf(const QString& window, const QString& name) {
    return samplesOfFile(findRecording(window, name)->file);
}

// Keeps one core busy for as long as it lives, at normal priority.
class Spinner {
public:
    Spinner() {
        process_.start(QStringLiteral("/bin/sh"),
                       {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
        process_.waitForStarted(3000);
    }
    ~Spinner() {
        process_.kill();
        process_.waitForFinished(3000);
    }

private:
    QProcess process_;
};

} // namespace

class TestPulse : public QObject {
    Q_OBJECT

private:
    testing::PrivatePulse pulse_;

    // Records the null sink's monitor. An idle null sink takes up to two seconds to
    // start reading a new stream; once the recorder's own low-latency stream delivers
    // its first samples, the sink runs every 20 ms and a new stream starts at once.
    bool startCapture(QProcess& parec) {
        parec.start(QStringLiteral("parec"),
                    {pulse_.serverArgument(), QStringLiteral("-d"),
                     QStringLiteral("capture.monitor"), QStringLiteral("--rate=22050"),
                     QStringLiteral("--channels=2"), QStringLiteral("--format=s16le"),
                     QStringLiteral("--raw"), QStringLiteral("--latency-msec=20")});
        if (!parec.waitForStarted(10000) || !parec.waitForReadyRead(15000)) {
            return false;
        }
        QTest::qWait(200);
        return true;
    }

    QList<qint16> stopCapture(QProcess& parec) {
        parec.terminate();
        parec.waitForFinished(3000);
        const QByteArray raw = parec.readAllStandardOutput();
        QList<qint16> s(raw.size() / 2);
        std::memcpy(s.data(), raw.constData(), size_t(s.size()) * 2);
        return s;
    }

    // Checks that the first sound in the capture after frame `quietFrom` is the whole
    // recording, sample for sample, ending where it belongs: anything else before it
    // (a replay of an earlier sound) or in it (a cut, a gap) fails. Returns the frame
    // after the recording's sound in the capture, or -1.
    qsizetype expectWhole(const QList<qint16>& capture, qsizetype quietFrom, const QString& window,
                          const QString& name) {
        return expectWhole(capture, quietFrom, samplesOf(window, name),
                           window + QLatin1Char('/') + name);
    }
    qsizetype expectWhole(const QList<qint16>& capture, qsizetype quietFrom,
                          const QList<qint16>& source, const QString& what) {
        const Span want = soundSpan(source, 0, source.size() / 2);
        const Span got = soundSpan(capture, quietFrom, capture.size() / 2);
        if (got.first < 0) {
            qWarning("%s: nothing arrived", qPrintable(what));
            return -1;
        }
        // Align on the first sound, then compare the whole span sample by sample.
        const qsizetype length = want.last - want.first + 1;
        double dot = 0, energyWant = 0, energyGot = 0;
        for (qsizetype i = 0; i < 2 * length; ++i) {
            const qsizetype c = 2 * got.first + i;
            const double a = source[2 * want.first + i];
            const double b = c < capture.size() ? capture[c] : 0.0;
            dot += a * b;
            energyWant += a * a;
            energyGot += b * b;
        }
        const double likeness = dot / std::sqrt(energyWant * energyGot + 1e-9);
        const Span after = soundSpan(capture, got.first, got.first + length + sampleRate / 5);
        qInfo("%s: sound %.3f s sent, %.3f s arrived; likeness %.4f, energy ratio %.3f",
              qPrintable(what), double(length) / sampleRate,
              double(after.last - after.first + 1) / sampleRate, likeness, energyGot / energyWant);
        if (likeness < 0.98 || std::abs(energyGot / energyWant - 1.0) > 0.05) {
            qWarning("%s arrived changed, cut or mixed with other audio", qPrintable(what));
            return -1;
        }
        if (std::abs(after.last - got.first - (want.last - want.first)) > sampleRate / 100) {
            qWarning("%s: its end did not arrive where it belongs", qPrintable(what));
            return -1;
        }
        return got.first + length;
    }

    // This process is one of the sound server's clients.
    bool isClient() {
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"),
                    {pulse_.serverArgument(), QStringLiteral("list"), QStringLiteral("clients")});
        pactl.waitForFinished(5000);
        return pactl.readAllStandardOutput().contains(
            QByteArray("application.process.id = \"") +
            QByteArray::number(QCoreApplication::applicationPid()) + '"');
    }
    // Waits, up to a first run's loading of the multimedia layer from a cold disk.
    bool becomesClient() {
        for (int i = 0; i < 100; ++i) {
            if (isClient()) {
                return true;
            }
            QTest::qWait(100);
        }
        return false;
    }

private Q_SLOTS:
    void initTestCase() {
        const QString why = pulse_.start();
        if (!why.isEmpty()) {
            QSKIP(qPrintable(why));
        }
        // Before anything of the multimedia layer runs in this process.
        qputenv("PULSE_SERVER", pulse_.address().toLocal8Bit());
    }

    // Starting the program does not touch the sound server; the first play connects.
    // Runs first: nothing of the multimedia layer has run in this process yet.
    void startingDoesNotConnectToTheSoundServer() {
        QTemporaryDir folder;
        QDir::setCurrent(folder.path());
        auto services = comptelot::app::productionServices();
        comptelot::MainWindow main(*services);
        main.show();
        testing::settle(200);
        QVERIFY(!isClient());
        comptelot::sound::play(main, QStringLiteral("frmNiveau1"), QStringLiteral("CASES1"));
        QVERIFY(becomesClient());
        QDir::setCurrent(QDir::tempPath());
    }

    void cleanupTestCase() { pulse_.stop(); }

    // Where there is sound, level 1 opens without a word.
    void level1SaysNothingWhenThereIsSound() {
        auto recorded = std::make_unique<RecordingDialogs>();
        RecordingDialogs* dialogs = recorded.get();
        comptelot::Services::Parts parts;
        parts.folder = QDir(QDir::tempPath());
        parts.dialogs = std::move(recorded);
        parts.newRandom = [] {
            return std::make_unique<ScriptedRandom>(std::make_shared<QQueue<float>>());
        };
        parts.today = [] { return QDate(2007, 3, 5); };
        parts.newSoundOutput = [] { return createOutput(); };
        parts.newPrinter = [] { return nullptr; };
        comptelot::Services services(std::move(parts));
        comptelot::MainWindow main(services);
        main.show();
        comptelot::levels::openLevel(main, 1);
        testing::settle(300);
        QVERIFY(main.windows().isOpen(QStringLiteral("frmNiveau1")));
        QCOMPARE(dialogs->messages.size(), 0);
        main.windows().destroyAll();
    }

    // A recording, a chime while the stream is open, then the first again after the
    // stream has closed: each arrives whole, and the last is not preceded by any
    // part of an earlier sound.
    void recordingsArriveWholeAndNothingStaleIsReplayed() {
        QProcess parec;
        QVERIFY(startCapture(parec));

        const auto idleClose = std::chrono::milliseconds(500);
        auto output = createOutput(idleClose);
        const QString bravo = QStringLiteral("frmBravo");
        const QString level1 = QStringLiteral("frmNiveau1");
        output->play(bravo, QStringLiteral("BRAVO"));
        QTest::qWait(1590 + 200);
        output->play(level1, QStringLiteral("OLE1"));
        QTest::qWait(630 + int(idleClose.count()) + 500); // the stream closes meanwhile
        output->play(bravo, QStringLiteral("BRAVO"));
        QTest::qWait(1590 + 300);
        const QList<qint16> capture = stopCapture(parec);
        QVERIFY2(capture.size() > 2 * sampleRate * 3, "parec recorded nothing");

        const qsizetype afterFirst = expectWhole(capture, 0, bravo, QStringLiteral("BRAVO"));
        QVERIFY(afterFirst > 0);
        const qsizetype afterChime =
            expectWhole(capture, afterFirst, level1, QStringLiteral("OLE1"));
        QVERIFY(afterChime > 0);
        // The chime was asked for 1.79 s after the first. What is left, once the
        // places of the sounds in their files are taken off, is the delay of a play on
        // the open stream against the first play (which opened it).
        const Span first = soundSpan(capture, 0, afterFirst);
        const Span chime = soundSpan(capture, afterFirst, afterChime);
        const QList<qint16> bravoFile = samplesOf(bravo, QStringLiteral("BRAVO"));
        const QList<qint16> chimeFile = samplesOf(level1, QStringLiteral("OLE1"));
        const qsizetype inFiles = soundSpan(chimeFile, 0, chimeFile.size() / 2).first -
                                  soundSpan(bravoFile, 0, bravoFile.size() / 2).first;
        qInfo("a play on the open stream is %.0f ms later than the first play",
              (double(chime.first - first.first - inFiles) / sampleRate - 1.79) * 1000);
        const qsizetype afterLast =
            expectWhole(capture, afterChime, bravo, QStringLiteral("BRAVO"));
        QVERIFY(afterLast > 0);
        QCOMPARE(soundSpan(capture, afterLast, capture.size() / 2).first, qsizetype(-1));
    }

    // Two recordings that overlap (a second wrong answer, then the end screen's chime a
    // second later):
    // the speech is not cut; after the chime it goes on unchanged to its end.
    void overlappingRecordingsAreMixed() {
        QProcess parec;
        QVERIFY(startCapture(parec));
        auto output = createOutput();
        output->play(QStringLiteral("frmNiveau3"), QStringLiteral("OLE7"));
        QTest::qWait(1000);
        output->play(QStringLiteral("frmFin"), QStringLiteral("OLE1"));
        QTest::qWait(3030 - 1000 + 300);
        const QList<qint16> capture = stopCapture(parec);

        const QList<qint16> speech =
            samplesOf(QStringLiteral("frmNiveau3"), QStringLiteral("OLE7"));
        const Span want = soundSpan(speech, 0, speech.size() / 2);
        const Span got = soundSpan(capture, 0, capture.size() / 2);
        QVERIFY(got.first >= 0);
        qInfo("overlap: speech %.3f s sent, %.3f s of sound arrived",
              double(want.last - want.first + 1) / sampleRate,
              double(got.last - got.first + 1) / sampleRate);
        // The speech's end arrives where it belongs (the chime ended before it).
        QVERIFY(std::abs((got.last - got.first) - (want.last - want.first)) < sampleRate / 100);
        // Its last half second, after the chime, arrives unchanged.
        QVERIFY(want.last - want.first > sampleRate * 2);
        const qsizetype tail = sampleRate / 2;
        for (qsizetype i = 0; i < tail; ++i) {
            QVERIFY(std::abs(capture[2 * (got.last - i)] - speech[2 * (want.last - i)]) <= 2);
        }
    }

    // On a busy machine (both cores taken by two spinning processes at normal
    // priority), every recording still arrives whole: no gap, no block repeated or
    // dropped. Each plays once, the next 0.3 s after the end of its sound.
    void everyRecordingArrivesWholeUnderLoad() {
        QList<Recording> files; // one recording of each file
        for (const Recording& r : recordings()) {
            if (std::none_of(files.cbegin(), files.cend(),
                             [&r](const Recording& f) { return f.file == r.file; })) {
                files.append(r);
            }
        }
        QProcess parec;
        QVERIFY(startCapture(parec));
        QList<qsizetype> sent;
        {
            Spinner one, two;
            QTest::qWait(300);
            auto output = createOutput();
            for (const Recording& r : files) {
                const QList<qint16> source = samplesOfFile(r.file);
                const Span sound = soundSpan(source, 0, source.size() / 2);
                output->play(r.window, r.name);
                QTest::qWait(int(sound.last * 1000 / sampleRate) + 300);
            }
            QTest::qWait(300);
        }
        const QList<qint16> capture = stopCapture(parec);
        qsizetype from = 0;
        for (const Recording& r : files) {
            from = expectWhole(capture, from, samplesOfFile(r.file), r.file);
            QVERIFY2(from > 0, qPrintable(r.file + QStringLiteral(" did not arrive whole")));
        }
    }
};

COMPTELOT_TEST_MAIN(TestPulse)
#include "tst_pulse.moc"
