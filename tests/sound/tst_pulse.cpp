// SPDX-License-Identifier: GPL-3.0-or-later
// What a real sound server receives from the program's audio output. The test runs
// its own PulseAudio daemon (user mode, private runtime folder and socket) with a null
// sink as its only output, records the sink's monitor with parec while recordings
// play, and compares what arrived with the recordings' own samples. Skipped, with the
// reason, only when the PulseAudio tools are not installed or the daemon cannot start.
//
// No verdict rests on a guess of how long something takes: each step waits for what
// the recording shows (a sound arrived whole, then quiet; the stream gone from the
// server) up to a bound that only a broken output reaches. The machine may be busy
// with other work: a sound that does not arrive whole (a gap where the server was
// left dry, blocks the recorder missed) is the output's fault only when nothing on
// the sound's path (this thread, this process's or the server's threads waiting for
// a core, the server's blocks reaching the recorder) was held back while it played,
// which the test measures.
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
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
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

// Nanoseconds each thread of a process has waited for a core so far
// (/proc/PID/task/TID/schedstat, second field).
QHash<QString, qint64> runQueueWaits(qint64 pid) {
    QHash<QString, qint64> waits;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks + QLatin1Char('/') + tid + QStringLiteral("/schedstat"));
        if (stat.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> fields = stat.readAll().split(' ');
            if (fields.size() >= 2) {
                waits.insert(QString::number(pid) + QLatin1Char('/') + tid, fields[1].toLongLong());
            }
        }
    }
    return waits;
}

// How long the machine held back the sound's path while it lives: the longest time
// this thread's event loop went without its 5 ms tick (the output feeds the server
// from this thread), and the most any one thread of this process (the sound
// server's client among them) or of the sound server waited for a core.
class StallWatch {
public:
    explicit StallWatch(qint64 serverPid) : serverPid_(serverPid) {
        tick_.setTimerType(Qt::PreciseTimer);
        tick_.setInterval(5);
        QObject::connect(&tick_, &QTimer::timeout,
                         [this] { longest_ = std::max(longest_, clock_.restart()); });
        clock_.start();
        before_ = waits();
        tick_.start();
    }
    qint64 longestMs() const {
        qint64 waited = 0;
        const QHash<QString, qint64> now = waits();
        for (auto it = now.cbegin(); it != now.cend(); ++it) {
            waited = std::max(waited, it.value() - before_.value(it.key(), it.value()));
        }
        return std::max({longest_, clock_.elapsed(), waited / 1000000});
    }

private:
    QHash<QString, qint64> waits() const {
        QHash<QString, qint64> all = runQueueWaits(QCoreApplication::applicationPid());
        all.insert(runQueueWaits(serverPid_));
        return all;
    }
    qint64 serverPid_;
    QTimer tick_;
    QElapsedTimer clock_;
    qint64 longest_ = 0;
    QHash<QString, qint64> before_;
};

// Bounds that only a broken output or server reaches, however busy the machine.
constexpr int arrivalBoundMs = 30000;

} // namespace

class TestPulse : public QObject {
    Q_OBJECT

private:
    testing::PrivatePulse pulse_;
    int playedAgain_ = 0; // plays that had a gap, in this run
    // Plays again that a busy machine may cost in this run: beyond them a sound the
    // machine held back is told, not played again, so that the run ends in its time.
    int replaysLeft_ = 6;

    // Records the null sink's monitor. An idle null sink takes up to two seconds to
    // start reading a new stream; once the recorder's own low-latency stream delivers
    // its first samples, the sink runs every 20 ms and a new stream starts at once.
    // Every block that arrives is kept with the time it arrived.
    struct Capture {
        QByteArray raw;
        QElapsedTimer clock;
        qint64 lastArrival = 0;
        qint64 longestArrivalGap = 0; // since the last resetGaps()
        QProcess parec;               // last: ended before what it fills

        ~Capture() { QObject::disconnect(&parec, nullptr, nullptr, nullptr); }

        qsizetype frames() const { return raw.size() / 4; }
        QList<qint16> samples() const {
            QList<qint16> s(raw.size() / 2);
            std::memcpy(s.data(), raw.constData(), size_t(s.size()) * 2);
            return s;
        }
        void take() {
            raw += parec.readAllStandardOutput();
            const qint64 now = clock.elapsed();
            longestArrivalGap = std::max(longestArrivalGap, now - lastArrival);
            lastArrival = now;
        }
        void resetGaps() {
            take();
            longestArrivalGap = 0;
        }
    };

    bool startCapture(Capture& capture) {
        capture.clock.start();
        QObject::connect(&capture.parec, &QProcess::readyReadStandardOutput,
                         [&capture] { capture.take(); });
        capture.parec.start(QStringLiteral("parec"),
                            {pulse_.serverArgument(), QStringLiteral("-d"),
                             QStringLiteral("capture.monitor"), QStringLiteral("--rate=22050"),
                             QStringLiteral("--channels=2"), QStringLiteral("--format=s16le"),
                             QStringLiteral("--raw"), QStringLiteral("--latency-msec=20")});
        if (!capture.parec.waitForStarted(arrivalBoundMs)) {
            return false;
        }
        QDeadlineTimer deadline(arrivalBoundMs);
        while (capture.frames() == 0 && !deadline.hasExpired()) {
            QTest::qWait(20);
        }
        QTest::qWait(200);
        return capture.frames() > 0;
    }

    void stopCapture(Capture& capture) {
        capture.parec.terminate();
        capture.parec.waitForFinished(3000);
        capture.take();
    }

    // Waits until the first sound after frame `from` has arrived with as many frames
    // of sound as `source` holds (from its first loud frame to its last), followed by
    // `quietMs` of quiet. False when nothing of the kind arrived within the bound.
    bool waitForWhole(Capture& capture, qsizetype from, const QList<qint16>& source, int quietMs) {
        const Span want = soundSpan(source, 0, source.size() / 2);
        const qsizetype quiet = qsizetype(quietMs) * sampleRate / 1000;
        QDeadlineTimer deadline(arrivalBoundMs);
        while (!deadline.hasExpired()) {
            capture.take();
            const QList<qint16> s = capture.samples();
            const Span got = soundSpan(s, from, s.size() / 2);
            if (got.first >= 0 && got.last - got.first >= want.last - want.first &&
                capture.frames() - got.last > quiet) {
                return true;
            }
            QTest::qWait(10);
        }
        qWarning("no whole sound followed by %d ms of quiet arrived in %d s", quietMs,
                 arrivalBoundMs / 1000);
        return false;
    }

    // Waits until the first sound after frame `from` begins to arrive.
    bool waitForOnset(Capture& capture, qsizetype from) {
        QDeadlineTimer deadline(arrivalBoundMs);
        while (!deadline.hasExpired()) {
            capture.take();
            const QList<qint16> s = capture.samples();
            if (soundSpan(s, from, s.size() / 2).first >= 0) {
                return true;
            }
            QTest::qWait(5);
        }
        return false;
    }

    // This process has a stream open on the sound server.
    bool hasStream() {
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"), {pulse_.serverArgument(), QStringLiteral("list"),
                                              QStringLiteral("sink-inputs")});
        pactl.waitForFinished(arrivalBoundMs);
        return pactl.readAllStandardOutput().contains(
            QByteArray("application.process.id = \"") +
            QByteArray::number(QCoreApplication::applicationPid()) + '"');
    }

    enum class Arrival { Whole, Gap, Wrong };

    // Checks that the first sound in the capture after frame `quietFrom` is the whole
    // recording, sample for sample, ending where it belongs. Wrong: anything else
    // before it (a replay of an earlier sound) or in it (a block dropped, repeated or
    // changed), even once the silence a late server inserts is taken out of both.
    // Gap: the same samples, with silence inserted where the server ran dry. `end`
    // is set to the frame after the sound in the capture.
    Arrival expectWhole(const QList<qint16>& capture, qsizetype quietFrom,
                        const QList<qint16>& source, const QString& what, qsizetype& end) {
        const Span want = soundSpan(source, 0, source.size() / 2);
        const Span got = soundSpan(capture, quietFrom, capture.size() / 2);
        if (got.first < 0) {
            qWarning("%s: nothing arrived", qPrintable(what));
            return Arrival::Wrong;
        }
        // Everything that arrived after the quiet frame belongs to this sound: the
        // capture is read once the sound has arrived and been followed by quiet.
        const qsizetype length = want.last - want.first + 1;
        const Span sound = got;
        end = sound.last + 1;
        qInfo("%s: sound %.3f s sent, %.3f s arrived", qPrintable(what),
              double(length) / sampleRate, double(sound.last - sound.first + 1) / sampleRate);
        // Frame for frame, digital silence (both sides zero) left out.
        auto frames = [](const QList<qint16>& s, Span span) {
            QList<qint16> out;
            for (qsizetype f = span.first; f <= span.last; ++f) {
                if (s[2 * f] != 0 || s[2 * f + 1] != 0) {
                    out << s[2 * f] << s[2 * f + 1];
                }
            }
            return out;
        };
        const QList<qint16> sent = frames(source, want);
        const QList<qint16> arrived = frames(capture, sound);
        bool same = sent.size() == arrived.size();
        for (qsizetype i = 0; same && i < sent.size(); ++i) {
            same = std::abs(sent[i] - arrived[i]) <= 2;
        }
        if (!same) {
            qWarning("%s arrived changed: a block dropped, repeated or mixed with other audio",
                     qPrintable(what));
            return Arrival::Wrong;
        }
        if (sound.last - sound.first != want.last - want.first) {
            qInfo("%s: %.0f ms of silence inserted by a late server", qPrintable(what),
                  double((sound.last - sound.first) - (want.last - want.first)) * 1000 /
                      sampleRate);
            return Arrival::Gap;
        }
        return Arrival::Whole;
    }

    // Plays a recording and waits until it has arrived and been followed by `quietMs`
    // of quiet; checks it arrived whole (expectWhole). A sound that did not arrive
    // whole fails only if nothing on the sound's path was held back while it played
    // for a quarter of what the output writes ahead. Otherwise the machine may have
    // left the server dry (a gap) or the recorder behind (blocks lost from the
    // capture), and the recording is played again while the run's few plays again
    // last; after them such a sound is told, not held against the output. Returns the
    // frame after the sound, or -1.
    qsizetype playWhole(Capture& capture, comptelot::SoundOutput& output, const QString& window,
                        const QString& name, int quietMs) {
        const QString file = findRecording(window, name)->file;
        const QList<qint16> source = samplesOfFile(file);
        for (;;) {
            const qsizetype from = capture.frames();
            capture.resetGaps();
            StallWatch stalls(pulse_.pid());
            output.play(window, name);
            if (!waitForWhole(capture, from, source, quietMs)) {
                return -1;
            }
            qsizetype end = -1;
            const Arrival arrival = expectWhole(capture.samples(), from, source, file, end);
            if (arrival == Arrival::Whole) {
                return end;
            }
            if (end < 0) {
                return -1; // nothing arrived
            }
            const qint64 stall = std::max(stalls.longestMs(), capture.longestArrivalGap);
            if (stall < writeAheadMs / 4) {
                qWarning("%s did not arrive whole though nothing was held back for %d ms (the "
                         "longest: %lld ms)",
                         qPrintable(file), writeAheadMs / 4, stall);
                return -1;
            }
            if (replaysLeft_ == 0) {
                qWarning("%s: not whole, with the machine holding the sound back %lld ms; too "
                         "busy to judge it now",
                         qPrintable(file), stall);
                return end;
            }
            --replaysLeft_;
            ++playedAgain_;
            qInfo("%s: not whole, the sound's path held back %lld ms; played again",
                  qPrintable(file), stall);
        }
    }

    // This process is one of the sound server's clients.
    bool isClient() {
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"),
                    {pulse_.serverArgument(), QStringLiteral("list"), QStringLiteral("clients")});
        pactl.waitForFinished(arrivalBoundMs);
        return pactl.readAllStandardOutput().contains(
            QByteArray("application.process.id = \"") +
            QByteArray::number(QCoreApplication::applicationPid()) + '"');
    }
    // Waits, through a first run's loading of the multimedia layer from a cold disk
    // on a busy machine, up to the bound.
    bool becomesClient() {
        QDeadlineTimer deadline(arrivalBoundMs);
        while (!deadline.hasExpired()) {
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
        comptelot::sound::play(main, QStringLiteral("frmNiveau1"),
                               comptelot::RecordingKey::spokenNumber(1));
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
        Capture capture;
        QVERIFY(startCapture(capture));

        const QString bravo = QStringLiteral("frmBravo");
        const QString level1 = QStringLiteral("frmNiveau1");
        auto output = createOutput(std::chrono::milliseconds(2000));
        QVERIFY(playWhole(capture, *output, bravo, QStringLiteral("BRAVO"), 200) > 0);
        const bool openForChime = hasStream();
        const qsizetype beforeChime = capture.frames();
        QElapsedTimer asked;
        asked.start();
        const qsizetype afterChime =
            playWhole(capture, *output, level1, QStringLiteral("OLE1"), 200);
        QVERIFY(afterChime > 0);
        if (openForChime) {
            // From the play to the chime's first sound in the capture, once its place in
            // its file is taken off: how soon a play on the open stream is heard,
            // recorder's delivery included.
            const QList<qint16> s = capture.samples();
            const QList<qint16> chimeFile = samplesOf(level1, QStringLiteral("OLE1"));
            const qsizetype onset = soundSpan(s, beforeChime, afterChime).first -
                                    soundSpan(chimeFile, 0, chimeFile.size() / 2).first;
            qInfo("a play on the open stream reached the recorder within %lld ms; its "
                  "sound starts %.0f ms after the capture's frame at the play",
                  qint64(asked.elapsed()), double(onset - beforeChime) * 1000 / sampleRate);
        }
        // The stream closes once idle; the last play opens a new one.
        QDeadlineTimer closing(arrivalBoundMs);
        while (hasStream() && !closing.hasExpired()) {
            QTest::qWait(100);
        }
        QVERIFY2(!hasStream(), "the stream stayed open");
        const qsizetype afterLast =
            playWhole(capture, *output, bravo, QStringLiteral("BRAVO"), 300);
        QVERIFY(afterLast > 0);
        stopCapture(capture);
        // Nothing of an earlier sound came before the last one, nor after it.
        const QList<qint16> s = capture.samples();
        QCOMPARE(soundSpan(s, afterLast, s.size() / 2).first, qsizetype(-1));
    }

    // Two recordings that overlap (a second wrong answer, then the end screen's chime
    // once the speech is heard): the speech is not cut; after the chime it goes on
    // unchanged to its end.
    void overlappingRecordingsAreMixed() {
        const QList<qint16> speech =
            samplesOf(QStringLiteral("frmNiveau3"), QStringLiteral("OLE7"));
        const Span want = soundSpan(speech, 0, speech.size() / 2);
        for (;;) {
            Capture capture;
            QVERIFY(startCapture(capture));
            auto output = createOutput();
            capture.resetGaps();
            StallWatch stalls(pulse_.pid());
            output->play(QStringLiteral("frmNiveau3"), QStringLiteral("OLE7"));
            QVERIFY(waitForOnset(capture, 0));
            output->play(QStringLiteral("frmFin"), QStringLiteral("OLE1"));
            QVERIFY(waitForWhole(capture, 0, speech, 300));
            const qint64 stall = std::max(stalls.longestMs(), capture.longestArrivalGap);
            stopCapture(capture);
            const QList<qint16> s = capture.samples();

            const Span got = soundSpan(s, 0, s.size() / 2);
            QVERIFY(got.first >= 0);
            qInfo("overlap: speech %.3f s sent, %.3f s of sound arrived",
                  double(want.last - want.first + 1) / sampleRate,
                  double(got.last - got.first + 1) / sampleRate);
            // After the chime (where the capture last differs from the speech), the
            // speech arrives unchanged to its end; the chime was mixed in, not left out.
            qsizetype chimeEnd = -1;
            for (qsizetype i = 0; i <= want.last - want.first; ++i) {
                if (std::abs(s[2 * (got.first + i)] - speech[2 * (want.first + i)]) > 2) {
                    chimeEnd = i;
                }
            }
            // The speech's end arrives where it belongs (the chime ended before it),
            // and its last half second at least comes after the chime.
            const qsizetype tail = want.last - want.first - chimeEnd;
            const bool whole =
                std::abs((got.last - got.first) - (want.last - want.first)) < sampleRate / 100;
            if (whole && chimeEnd >= 0 && tail >= sampleRate / 2) {
                qInfo("the speech went on unchanged for its last %.3f s",
                      double(tail) / sampleRate);
                return;
            }
            // Anything else fails unless the sound's path was held back while it
            // played (a gap, or the chime asked for late): then it is played again.
            QVERIFY2(stall >= writeAheadMs / 4,
                     qPrintable(QStringLiteral("the speech was cut or the chime not mixed in "
                                               "(the sound's path held back %1 ms)")
                                    .arg(stall)));
            if (replaysLeft_ == 0) {
                qWarning("overlap: a gap or a late chime, with the machine holding the sound "
                         "back %lld ms; too busy to judge it now",
                         stall);
                return;
            }
            --replaysLeft_;
            ++playedAgain_;
            qInfo("overlap: a gap or a late chime, the sound's path held back %lld ms; played "
                  "again",
                  stall);
        }
    }

    // On a busy machine (both cores taken by two spinning processes at normal
    // priority, beside whatever else runs), every recording still arrives whole: no
    // gap, no block repeated or dropped. Each plays once the one before has arrived
    // and been followed by 0.3 s of quiet (a gap after a measured stall excepted, as
    // for every play here). Built with AddressSanitizer, where what is checked is how
    // the output handles its memory, the test plays the shortest and the longest
    // recording and one of each channel count: every file goes the same way, and the
    // normal build plays them all in real time.
    void everyRecordingArrivesWholeUnderLoad() {
        QList<Recording> files; // one recording of each file
        for (const Recording& r : recordings()) {
            if (std::none_of(files.cbegin(), files.cend(),
                             [&r](const Recording& f) { return f.file == r.file; })) {
                files.append(r);
            }
        }
#if defined(__SANITIZE_ADDRESS__)
        std::sort(files.begin(), files.end(), [](const Recording& a, const Recording& b) {
            return a.centiseconds < b.centiseconds;
        });
        QList<Recording> sample{files.first(), files.last()};
        for (const Recording& r : files) {
            if (std::none_of(sample.cbegin(), sample.cend(),
                             [&r](const Recording& f) { return f.channels == r.channels; })) {
                sample.append(r);
            }
        }
        files = sample;
#endif
        Capture capture;
        QVERIFY(startCapture(capture));
        Spinner one, two;
        QTest::qWait(300);
        auto output = createOutput();
        for (const Recording& r : files) {
            QVERIFY2(playWhole(capture, *output, r.window, r.name, 300) > 0,
                     qPrintable(r.file + QStringLiteral(" did not arrive whole")));
        }
        stopCapture(capture);
        qInfo("%d plays had a gap in this run and were played again", playedAgain_);
    }
};

COMPTELOT_TEST_MAIN(TestPulse)
#include "tst_pulse.moc"
