// SPDX-License-Identifier: GPL-3.0-or-later
// What a real sound server receives from the program's audio output. The test runs
// its own PulseAudio daemon (user mode, private runtime folder and socket) with a null
// sink as its only output, records the sink's monitor with parec while recordings
// play, and compares what arrived with the recordings' own samples. Skipped when
// pulseaudio or parec is not installed or the daemon cannot start.
#include "app/MainWindow.h"
#include "app/Services.h"
#include "sound/Mixer.h"
#include "sound/Play.h"
#include "sound/Recordings.h"
#include "sound/SoundOutput.h"
#include "sound/Wav.h"
#include "support/TestHelpers.h"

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

QList<qint16> samplesOf(const QString& window, const QString& name) {
    const auto recording = findRecording(window, name);
    QFile file(resourcePath(recording->file));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return *toStereo(*parseWav(file.readAll()));
}

} // namespace

class TestPulse : public QObject {
    Q_OBJECT

private:
    // A short path without spaces: it holds the server's socket.
    QTemporaryDir dir_{QStringLiteral("/tmp/comptelot-pulse-XXXXXX")};
    QProcess server_;
    QString socket_;

    // Records the null sink's monitor. An idle null sink takes up to two seconds to
    // start reading a new stream; once the recorder's own low-latency stream delivers
    // its first samples, the sink runs every 20 ms and a new stream starts at once.
    bool startCapture(QProcess& parec) {
        parec.start(QStringLiteral("parec"),
                    {QStringLiteral("--server=unix:") + socket_, QStringLiteral("-d"),
                     QStringLiteral("capture.monitor"), QStringLiteral("--rate=22050"),
                     QStringLiteral("--channels=2"), QStringLiteral("--format=s16le"),
                     QStringLiteral("--raw"), QStringLiteral("--latency-msec=20")});
        if (!parec.waitForStarted(3000) || !parec.waitForReadyRead(5000)) {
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
        const QList<qint16> source = samplesOf(window, name);
        const Span want = soundSpan(source, 0, source.size() / 2);
        const Span got = soundSpan(capture, quietFrom, capture.size() / 2);
        const QString what = window + QLatin1Char('/') + name;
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
        pactl.start(QStringLiteral("pactl"), {QStringLiteral("--server=unix:") + socket_,
                                              QStringLiteral("list"), QStringLiteral("clients")});
        pactl.waitForFinished(3000);
        return pactl.readAllStandardOutput().contains(
            QByteArray("application.process.id = \"") +
            QByteArray::number(QCoreApplication::applicationPid()) + '"');
    }

private Q_SLOTS:
    void initTestCase() {
        const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (pulseaudio.isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty()) {
            QSKIP("pulseaudio, parec or pactl is not installed");
        }
        QVERIFY(dir_.isValid());
        QDir(dir_.path()).mkpath(QStringLiteral("run"));
        QDir(dir_.path()).mkpath(QStringLiteral("home"));
        QFile::setPermissions(dir_.filePath(QStringLiteral("run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        socket_ = dir_.filePath(QStringLiteral("pulse.socket"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.filePath(QStringLiteral("run")));
        env.insert(QStringLiteral("HOME"), dir_.filePath(QStringLiteral("home")));
        server_.setProcessEnvironment(env);
        server_.setProcessChannelMode(QProcess::MergedChannels);
        server_.start(
            pulseaudio,
            {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
             QStringLiteral("--system=false"), QStringLiteral("--exit-idle-time=20"),
             QStringLiteral("--use-pid-file=no"), QStringLiteral("--disable-shm=yes"),
             QStringLiteral("--log-target=stderr"), QStringLiteral("-L"),
             QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socket_,
             QStringLiteral("-L"),
             QStringLiteral("module-null-sink sink_name=capture rate=22050 channels=2")});
        for (int i = 0; i < 50 && !QFile::exists(socket_); ++i) {
            if (server_.state() == QProcess::NotRunning) {
                break;
            }
            QTest::qWait(100);
        }
        if (!QFile::exists(socket_)) {
            qWarning("%s", server_.readAll().constData());
            QSKIP("the PulseAudio daemon could not start here");
        }
        // Before anything of the multimedia layer runs in this process.
        qputenv("PULSE_SERVER", ("unix:" + socket_).toLocal8Bit());
    }

    // Starting the program does not touch the sound server; the first play connects.
    // Runs first: nothing of the multimedia layer has run in this process yet.
    void startingDoesNotConnectToTheSoundServer() {
        QTemporaryDir folder;
        QDir::setCurrent(folder.path());
        auto services = comptelot::Services::production();
        comptelot::MainWindow main(*services);
        main.show();
        testing::settle(200);
        QVERIFY(!isClient());
        comptelot::sound::play(main, QStringLiteral("frmNiveau1"), QStringLiteral("CASES1"));
        testing::settle(200);
        QVERIFY(isClient());
        QDir::setCurrent(QDir::tempPath());
    }

    void cleanupTestCase() {
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            if (!server_.waitForFinished(3000)) {
                server_.kill();
                server_.waitForFinished(1000);
            }
        }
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
        // The chime was asked for 1.79 s after the first; its sound starts 0.04 s
        // earlier in its file. What is left is the delay of a play on the open stream
        // against the first play (which opened it).
        const Span first = soundSpan(capture, 0, afterFirst);
        const Span chime = soundSpan(capture, afterFirst, afterChime);
        qInfo("a play on the open stream is %.0f ms later than the first play",
              (double(chime.first - first.first) / sampleRate - 1.75) * 1000);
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
};

COMPTELOT_TEST_MAIN(TestPulse)
#include "tst_pulse.moc"
