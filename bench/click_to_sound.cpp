// SPDX-License-Identifier: GPL-3.0-or-later
// Click-to-sound: how long a pupil waits from a click to the first sound heard,
// against the sound server's own floor measured in the same run.
//
// Starts a private PulseAudio daemon with a null sink and records the sink's monitor
// with parec. The floor: `paplay` of a tone that starts at once, timed from just
// before the paplay process starts (paplay is stopped once its tone is heard). The program: two
// whole level-2 series with the sound on, driven through the real windows and the production sound
// output; each click of CmdCommencer, cmdValider, cmdAide and cmdSuivant is timed from just before
// the click to the first sound of the answer that arrives at the sink. Before every
// click the sink has been quiet for a while, after a pupil's pause of 0.3 to 2.7 s,
// so both a stream that is still open and one that closed are measured. The
// process's very first sound, which loads the audio output, is timed on its own
// beforehand.
//
// A sound counts as heard when the block of the sink's monitor that holds its first
// frame reaches this process (parec at a 10 ms latency), so both figures carry the
// same small delivery delay.
//
// With "voix", the data folder holds a class voice for every phrase (a tone in the
// exact format the voice tool writes): each phrase's first play then reads its file
// from the voice folder, as a class with a recorded voice does.
//
//   bench_click_to_sound [series] [voix]     (default 2, the built-in recordings)

#include "../tests/sound/PrivatePulse.h"
#include "../tests/sound/VoiceSignals.h"
#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/ProductionServices.h"
#include "levels/Levels.h"
#include "sound/Phrases.h"
#include "sound/Recordings.h"
#include "sound/VoiceTake.h"
#include "ui/Geometry.h"
#include "ui/Look.h"
#include "ui/SquareLabel.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int rate = 22050;
constexpr int loud = 100; // a sample above this is sound

QElapsedTimer clock_;

double nowMs() {
    return double(clock_.nsecsElapsed()) / 1e6;
}

void wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The null sink's monitor, recorded while the benchmark runs.
class Capture {
public:
    bool start(const testing::PrivatePulse& pulse) {
        QObject::connect(&parec_, &QProcess::readyReadStandardOutput, [this] { take(); });
        parec_.start(QStringLiteral("parec"),
                     {pulse.serverArgument(), QStringLiteral("-d"),
                      QStringLiteral("capture.monitor"), QStringLiteral("--rate=22050"),
                      QStringLiteral("--channels=2"), QStringLiteral("--format=s16le"),
                      QStringLiteral("--raw"), QStringLiteral("--latency-msec=10")});
        if (!parec_.waitForStarted(5000)) {
            return false;
        }
        for (int i = 0; i < 100 && frames() == 0; ++i) {
            wait(100);
        }
        wait(300); // the idle null sink wakes up to the recorder's pace
        return frames() > 0;
    }
    void stop() {
        parec_.terminate();
        parec_.waitForFinished(3000);
    }

    qint64 frames() const { return qint64(bytes_.size() / 4); }
    bool loudAt(qint64 f) const {
        const auto* s = reinterpret_cast<const qint16*>(bytes_.constData());
        return std::abs(int(qFromLittleEndian(s[2 * f]))) > loud ||
               std::abs(int(qFromLittleEndian(s[2 * f + 1]))) > loud;
    }
    // When the first sound rendered after a moment reached the recorder, or a
    // negative value if none has yet. Frames that arrived before the moment were
    // rendered before it and are not searched.
    double onsetAfter(double ms) const {
        auto block = std::upper_bound(arrivals_.cbegin(), arrivals_.cend(), ms,
                                      [](double t, const Arrival& a) { return t < a.ms; });
        qint64 f = block == arrivals_.cbegin() ? 0 : std::prev(block)->endFrame;
        for (; block != arrivals_.cend(); ++block) {
            for (; f < block->endFrame; ++f) {
                if (loudAt(f)) {
                    return block->ms;
                }
            }
        }
        return -1;
    }
    // The last `ms` that arrived hold no sound.
    bool quietFor(double ms) const {
        const qint64 from = frames() - qint64(ms * rate / 1000);
        if (from < 0) {
            return false;
        }
        for (qint64 f = from; f < frames(); ++f) {
            if (loudAt(f)) {
                return false;
            }
        }
        return true;
    }

private:
    void take() {
        bytes_ += parec_.readAllStandardOutput();
        arrivals_.push_back({nowMs(), frames()});
    }

    struct Arrival {
        double ms;       // when a block of frames reached this process
        qint64 endFrame; // the frames received by then
    };
    QProcess parec_;
    QByteArray bytes_;
    std::vector<Arrival> arrivals_;
};

// Waits until the sink has been quiet for 400 ms and at least `atLeastMs` passed.
void waitQuiet(const Capture& capture, int atLeastMs) {
    const double until = nowMs() + atLeastMs;
    for (int i = 0; i < 3000; ++i) {
        if (nowMs() >= until && capture.quietFor(400)) {
            return;
        }
        wait(10);
    }
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0.0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A tone at 880 Hz that starts at full strength on its first sample, longer than
// paplay's own buffer (so that paplay starts it as soon as its buffer is full, not at
// the end of the file).
QString writeTone(const QTemporaryDir& dir) {
    const int frames = rate * 3;
    QByteArray data(frames * 4, Qt::Uninitialized);
    for (int f = 0; f < frames; ++f) {
        const auto s = qint16(std::lround(16000 * std::sin(2 * M_PI * 880 * f / rate + M_PI / 2)));
        qToLittleEndian<qint16>(s, data.data() + 4 * f);
        qToLittleEndian<qint16>(s, data.data() + 4 * f + 2);
    }
    QByteArray wav("RIFF");
    auto u32 = [&wav](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        wav.append(b, 4);
    };
    auto u16 = [&wav](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        wav.append(b, 2);
    };
    u32(quint32(36 + data.size()));
    wav += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(2);
    u32(rate);
    u32(rate * 4);
    u16(4);
    u16(16);
    wav += "data";
    u32(quint32(data.size()));
    wav += data;
    const QString path = dir.filePath(QStringLiteral("tone.wav"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(wav) != wav.size()) {
        return {};
    }
    return path;
}

std::vector<double> measureFloor(const testing::PrivatePulse& pulse, const Capture& capture,
                                 const QString& tone, int runs) {
    std::vector<double> waits;
    for (int i = 0; i < runs; ++i) {
        waitQuiet(capture, 300);
        QProcess paplay;
        const double start = nowMs();
        paplay.start(QStringLiteral("paplay"), {pulse.serverArgument(), tone});
        for (int j = 0; j < 300 && capture.onsetAfter(start) < 0; ++j) {
            wait(10);
        }
        const double onset = capture.onsetAfter(start);
        if (onset >= 0) {
            waits.push_back(onset - start);
        }
        paplay.kill(); // the onset is all that counts
        paplay.waitForFinished(3000);
    }
    return waits;
}

// Drives level 2 as a pupil does and times every click that brings a sound.
class Pupil {
public:
    Pupil(comptelot::MainWindow& main, const Capture& capture) : main_(main), capture_(capture) {}

    void series() {
        comptelot::levels::openLevel(main_, 2);
        w_ = main_.windows().find(QStringLiteral("frmNiveau2"));
        pause();
        press(square(QStringLiteral("NbTot"), 3)); // numbers below 20
        click(QStringLiteral("CmdCommencer"));
        for (int exercise = 0; exercise < 5; ++exercise) {
            const int target = w_->findChild<QLabel*>(QStringLiteral("lbl1"))->text().toInt();
            const bool last = exercise == 4;
            if (exercise % 2 == 1) { // a wrong answer, help, then the right one
                colour(target < 20 ? target + 1 : target - 1);
                click(QStringLiteral("cmdValider"));
                click(QStringLiteral("cmdAide"));
            }
            colour(target);
            if (last) {
                clickWithoutWait(QStringLiteral("cmdValider"));
                waitQuiet(capture_, 4000); // the congratulation or end screen sounds
            } else {
                click(QStringLiteral("cmdValider"));
                click(QStringLiteral("cmdSuivant"));
            }
        }
        for (int i = 0; i < 500 && (main_.windows().isOpen(QStringLiteral("frmBravo")) ||
                                    main_.windows().isOpen(QStringLiteral("frmFin")));
             ++i) {
            wait(20);
        }
        main_.windows().destroyAll();
        wait(100);
    }

    const std::vector<double>& waits() const { return waits_; }
    int missed() const { return missed_; }

private:
    // A pupil's pause before the next click: 0.3 to 2.7 s, so that the stream is
    // sometimes still open and sometimes closed.
    void pause() { waitQuiet(capture_, 300 + (turn_++ % 5) * 600); }

    void click(const QString& name) {
        pause();
        clickWithoutWait(name);
        waitQuiet(capture_, 500);
    }

    void clickWithoutWait(const QString& name) {
        auto* button = w_->findChild<QPushButton*>(name);
        const double start = nowMs();
        button->click();
        // The first sound after the click, once it has surely arrived.
        for (int i = 0; i < 300 && capture_.onsetAfter(start) < 0; ++i) {
            wait(10);
        }
        const double onset = capture_.onsetAfter(start);
        if (onset < 0) {
            ++missed_;
            std::fprintf(stderr, "no sound after %s\n", qPrintable(name));
            return;
        }
        waits_.push_back(onset - start);
    }

    ui::SquareLabel* square(const QString& array, int i) const {
        return w_->findChild<ui::SquareLabel*>(ui::indexed(array, i));
    }
    static void press(QWidget* target) {
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QMouseEvent down(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &up);
    }
    // Leaves exactly `count` squares coloured.
    void colour(int count) {
        const QColor yellow(255, 255, 0);
        for (int i = 0; i < 20; ++i) {
            ui::SquareLabel* s = square(QStringLiteral("Carré"), i);
            if ((s->colour() == yellow) != (i < count)) {
                press(s);
            }
        }
    }

    comptelot::MainWindow& main_;
    const Capture& capture_;
    QWidget* w_ = nullptr;
    std::vector<double> waits_;
    int missed_ = 0;
    int turn_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    const int seriesCount = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2;
    clock_.start();
    testing::PrivatePulse pulse;
    const QString why = pulse.start();
    if (!why.isEmpty()) {
        std::fprintf(stderr, "cannot run: %s\n", qPrintable(why));
        return 1;
    }
    // Before anything of the multimedia layer runs in this process.
    qputenv("PULSE_SERVER", pulse.address().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    comptelot::app::setupApplication(app);
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());

    Capture capture;
    if (!capture.start(pulse)) {
        std::fprintf(stderr, "cannot run: parec recorded nothing\n");
        return 1;
    }
    const bool withVoice = argc > 2 && QByteArray(argv[2]) == "voix";
    if (withVoice) {
        const QDir voice(folder.filePath(QStringLiteral("Voix")));
        QDir().mkpath(voice.path());
        for (const comptelot::sound::Phrase& p : comptelot::sound::phrases()) {
            const auto slot = comptelot::sound::recordingsOf(p.file).first();
            const comptelot::sound::Take take = comptelot::sound::makeTake(
                testing::wavFile(testing::toneBurst(22050, 0.0, 0.5, 0.0, 523, 0.3), 22050, 1, 16),
                slot);
            QFile out(voice.filePath(p.file));
            if (!out.open(QIODevice::WriteOnly) || out.write(take.file) != take.file.size()) {
                std::fprintf(stderr, "cannot run: the voice cannot be written\n");
                return 1;
            }
        }
    }
    const QString tone = writeTone(folder);
    const std::vector<double> floorBefore = measureFloor(pulse, capture, tone, 5);

    auto services = comptelot::app::productionServices();
    std::vector<double> clicks;
    int missed = 0;
    double first = -1;
    {
        comptelot::MainWindow main(*services);
        main.show();
        main.action(QStringLiteral("mnuSons"))->trigger();
        main.setClassName(QStringLiteral("CP"));
        main.setPupilName(QStringLiteral("Banc"));
        main.setLevelsEnabled(true);
        wait(200);
        // The process's first sound, a second after the start as a pupil's comes at
        // the earliest: it maps the recordings and opens the stream (the main window
        // has had the audio module loaded by then).
        waitQuiet(capture, 1000);
        const comptelot::sound::Recording& opening = comptelot::sound::recordings().first();
        const double firstStart = nowMs();
        main.services().sound().play(opening.window, opening.name);
        for (int i = 0; i < 300 && capture.onsetAfter(firstStart) < 0; ++i) {
            wait(10);
        }
        first =
            capture.onsetAfter(firstStart) >= 0 ? capture.onsetAfter(firstStart) - firstStart : -1;
        waitQuiet(capture, 500);
        Pupil pupil(main, capture);
        for (int s = 0; s < seriesCount; ++s) {
            pupil.series();
        }
        clicks = pupil.waits();
        missed = pupil.missed();
        main.windows().destroyAll();
    }
    services.reset();
    const std::vector<double> floorAfter = measureFloor(pulse, capture, tone, 5);
    capture.stop();

    std::vector<double> floor = floorBefore;
    floor.insert(floor.end(), floorAfter.begin(), floorAfter.end());
    if (floor.empty() || clicks.empty()) {
        std::fprintf(stderr, "cannot run: no sound arrived\n");
        return 1;
    }
    const double floorMedian = median(floor);
    const double clickMedian = median(clicks);
    std::printf("paplay floor:    median %6.1f ms over %zu plays (min %.1f, max %.1f)\n",
                floorMedian, floor.size(), *std::min_element(floor.begin(), floor.end()),
                *std::max_element(floor.begin(), floor.end()));
    std::printf("click to sound:  median %6.1f ms over %zu clicks (min %.1f, max %.1f)%s\n",
                clickMedian, clicks.size(), *std::min_element(clicks.begin(), clicks.end()),
                *std::max_element(clicks.begin(), clicks.end()),
                missed ? qPrintable(QStringLiteral(", %1 clicks without sound").arg(missed)) : "");
    std::printf("ratio:           %.2f\n", clickMedian / floorMedian);
    std::printf("first sound:     %6.1f ms (the first play of the process)\n", first);
    std::printf("voice:           %s\n",
                withVoice ? "every phrase from the class's voice folder" : "built-in recordings");
    std::printf("clicks (ms):    ");
    for (double c : clicks) {
        std::printf(" %.0f", c);
    }
    std::printf("\n");
    return 0;
}
