// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A private PulseAudio daemon for the sound tests and the click-to-sound benchmark:
// user mode, its own runtime folder, home and socket, a null sink named "capture" as
// its only output. Nothing of the machine's own sound setup is used or changed.

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>
#include <sys/prctl.h>

namespace testing {

class PrivatePulse {
public:
    PrivatePulse() = default;
    PrivatePulse(const PrivatePulse&) = delete;
    PrivatePulse& operator=(const PrivatePulse&) = delete;
    ~PrivatePulse() { stop(); }

    // Starts the daemon and waits until it answers. Returns an empty text when it
    // runs, or why it cannot run here. A first start on a fresh machine (cold disk,
    // first cookie and home folder) is given its time; a daemon that exits at once is
    // tried a second time before giving up.
    QString start() {
        const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        for (const char* tool : {"parec", "pactl", "paplay"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
                return QStringLiteral("%1 is not installed").arg(QString::fromLatin1(tool));
            }
        }
        if (pulseaudio.isEmpty()) {
            return QStringLiteral("pulseaudio is not installed");
        }
        if (!dir_.isValid()) {
            return QStringLiteral("no temporary folder for the daemon");
        }
        QDir(dir_.path()).mkpath(QStringLiteral("run"));
        QDir(dir_.path()).mkpath(QStringLiteral("home"));
        QFile::setPermissions(dir_.filePath(QStringLiteral("run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        socket_ = dir_.filePath(QStringLiteral("pulse.socket"));
        QString why;
        for (int attempt = 0; attempt < 2; ++attempt) {
            why = startOnce(pulseaudio);
            if (why.isEmpty()) {
                return {};
            }
            stop();
            QFile::remove(socket_);
        }
        return why;
    }

    void stop() {
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            if (!server_.waitForFinished(3000)) {
                server_.kill();
                server_.waitForFinished(1000);
            }
        }
    }

    // A virtual microphone: a null sink "micro" whose monitor becomes the default
    // source, so that what is played into "micro" (paplay --device=micro) is what a
    // program records from the default input. "capture" stays the default output.
    // The monitor is given as a source of its own ("microphone", remapped from it):
    // Qt's device list leaves monitors out, as a desktop's microphone list does.
    // Returns an empty text, or why it could not be made.
    QString addMicrophone() {
        const QList<QStringList> steps{
            {QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
             QStringLiteral("sink_name=micro"), QStringLiteral("rate=22050"),
             QStringLiteral("channels=1")},
            {QStringLiteral("load-module"), QStringLiteral("module-remap-source"),
             QStringLiteral("master=micro.monitor"), QStringLiteral("source_name=microphone"),
             QStringLiteral("channels=1")},
            {QStringLiteral("set-default-source"), QStringLiteral("microphone")},
            {QStringLiteral("set-default-sink"), QStringLiteral("capture")}};
        for (const QStringList& step : steps) {
            QProcess pactl;
            pactl.start(QStringLiteral("pactl"), QStringList{serverArgument()} + step);
            if (!pactl.waitForFinished(30000) || pactl.exitStatus() != QProcess::NormalExit ||
                pactl.exitCode() != 0) {
                return QStringLiteral("pactl %1 failed: %2")
                    .arg(step.join(QLatin1Char(' ')),
                         QString::fromLocal8Bit(pactl.readAllStandardError()));
            }
        }
        return {};
    }

    bool running() const { return server_.state() == QProcess::Running; }
    qint64 pid() const { return server_.processId(); }
    QString socket() const { return socket_; }
    // The address clients are given: PULSE_SERVER, --server=.
    QString address() const { return QStringLiteral("unix:") + socket_; }
    QString serverArgument() const { return QStringLiteral("--server=") + address(); }
    QByteArray log() { return log_ += server_.readAll(); }

private:
    QString startOnce(const QString& pulseaudio) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.filePath(QStringLiteral("run")));
        env.insert(QStringLiteral("HOME"), dir_.filePath(QStringLiteral("home")));
        env.remove(QStringLiteral("PULSE_SERVER"));
        server_.setProcessEnvironment(env);
        server_.setProcessChannelMode(QProcess::MergedChannels);
        // The daemon ends with this process even when it is killed or crashes (a
        // test's time running out): no daemon is left behind.
        server_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        server_.start(
            pulseaudio,
            {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
             QStringLiteral("--system=false"), QStringLiteral("--exit-idle-time=-1"),
             QStringLiteral("--use-pid-file=no"), QStringLiteral("--disable-shm=yes"),
             QStringLiteral("--log-target=stderr"), QStringLiteral("-L"),
             QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socket_,
             QStringLiteral("-L"),
             QStringLiteral(
                 "module-null-sink sink_name=capture rate=22050 channels=2 norewinds=1")});
        if (!server_.waitForStarted(10000)) {
            return QStringLiteral("the PulseAudio daemon could not be started: ") +
                   server_.errorString();
        }
        // The socket appears once the daemon has loaded its modules; then it answers.
        const QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired()) {
            if (server_.state() == QProcess::NotRunning) {
                return QStringLiteral("the PulseAudio daemon exited at start: ") +
                       QString::fromLocal8Bit(log());
            }
            if (QFile::exists(socket_) && answers()) {
                return {};
            }
            server_.waitForReadyRead(100);
            log();
        }
        return QStringLiteral("the PulseAudio daemon did not answer within 30 s: ") +
               QString::fromLocal8Bit(log());
    }

    bool answers() {
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"), {serverArgument(), QStringLiteral("info")});
        return pactl.waitForFinished(5000) && pactl.exitStatus() == QProcess::NormalExit &&
               pactl.exitCode() == 0;
    }

    // A short path without spaces: it holds the server's socket.
    QTemporaryDir dir_{QStringLiteral("/tmp/comptelot-pulse-XXXXXX")};
    QProcess server_;
    QString socket_;
    QByteArray log_;
};

} // namespace testing
