// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/SoundOutput.h"

#include "sound/Mixer.h"
#include "sound/Recordings.h"
#include "sound/Wav.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QFile>
#include <QHash>
#include <QMediaDevices>
#include <QPointer>
#include <QTimer>

namespace comptelot::sound {

namespace {

// How far ahead the sound server holds the stream: enough to ride over a busy moment
// of the window's thread (the sink is fed from it every 20 ms), short enough that a
// sound asked for while the stream is open starts soon. Without it the server would
// take its default of two seconds.
constexpr int bufferMs = 150;

class SinkOutput final : public QObject, public SoundOutput {
public:
    explicit SinkOutput(std::chrono::milliseconds idleClose) : idleClose_(idleClose) {
        watch_.setInterval(100);
        connect(&watch_, &QTimer::timeout, this, [this] { checkSink(); });
    }

    ~SinkOutput() override {
        closeSink();
        // While the mixer still exists: a sink's end may run the event loop.
        qDeleteAll(findChildren<QAudioSink*>(Qt::FindDirectChildrenOnly));
    }

    void play(const QString& window, const QString& name) override {
        const std::optional<Recording> recording = findRecording(window, name);
        if (!recording) {
            return;
        }
        StereoSamples sound = load(recording->file);
        if (!sound) {
            return;
        }
        mixer_.add(std::move(sound)); // in the mix before the stream first reads
        if (!openSink()) {
            mixer_.clear();
        }
    }

private:
    StereoSamples load(const QString& file) {
        auto cached = cache_.constFind(file);
        if (cached != cache_.constEnd()) {
            return *cached;
        }
        QFile in(resourcePath(file));
        StereoSamples sound;
        if (in.open(QIODevice::ReadOnly)) {
            if (const std::optional<Wav> wav = parseWav(in.readAll());
                wav && wav->sampleRate == sampleRate) {
                sound = toStereo(*wav);
            }
        }
        cache_.insert(file, sound);
        return sound;
    }

    bool openSink() {
        if (sink_) {
            return true;
        }
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) {
            return false;
        }
        QAudioFormat format;
        format.setSampleRate(sampleRate);
        format.setChannelCount(2);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format)) {
            return false;
        }
        sink_ = new QAudioSink(device, format, this);
        sink_->setBufferSize(format.bytesForDuration(bufferMs * 1000));
        mixer_.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        sink_->start(&mixer_);
        if (sink_->error() != QAudio::NoError || sink_->state() == QAudio::StoppedState) {
            closeSink();
            return false;
        }
        watch_.start();
        return true;
    }

    // Closes the stream once it has given out nothing but silence for a while (all
    // that the server still holds is then silence), or when the device failed.
    void checkSink() {
        if (!sink_) {
            watch_.stop();
            return;
        }
        const qint64 idleFrames = qint64(sampleRate) * idleClose_.count() / 1000;
        const bool failed =
            sink_->error() != QAudio::NoError && sink_->error() != QAudio::UnderrunError;
        if (failed || (!mixer_.busy() && mixer_.silentFrames() >= idleFrames)) {
            closeSink();
        }
    }

    void closeSink() {
        watch_.stop();
        QAudioSink* sink = sink_;
        sink_ = nullptr;
        if (sink) {
            sink->stop();
            // Deleting a sink runs the event loop; not from inside our own call.
            sink->deleteLater();
        }
        mixer_.clear();
        mixer_.close();
    }

    std::chrono::milliseconds idleClose_;
    QHash<QString, StereoSamples> cache_;
    Mixer mixer_;
    QPointer<QAudioSink> sink_;
    QTimer watch_;
};

} // namespace

std::unique_ptr<SoundOutput> createOutput(std::chrono::milliseconds idleClose) {
    return std::make_unique<SinkOutput>(idleClose);
}

std::unique_ptr<SoundOutput> createOutput() {
    return createOutput(std::chrono::milliseconds(2000));
}

} // namespace comptelot::sound
