// SPDX-License-Identifier: GPL-3.0-or-later
// The audio module: the machine's default output through Qt Multimedia's QAudioSink.
// Loaded by the program at its first sound.
#include "modules/AudioStream.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QMediaDevices>

namespace {

using comptelot::sound::AudioBackend;
using comptelot::sound::AudioInput;
using comptelot::sound::AudioStream;

// Wraps Qt's audio sink and source as the program's output and input streams, and hands out the
// functions that open them through one exported table. Opening takes the default device, settles a
// 16-bit format, builds the stream and checks that it really started; a stream that did not start
// is closed and null is returned. The caller then uses the stream's device and ends with close(),
// which stops the sound at once but leaves the deletion to the event loop.
class SinkStream final : public QObject, public AudioStream {
public:
    SinkStream(const QAudioDevice& device, const QAudioFormat& format, int bufferMs,
               QObject* parent)
        : QObject(parent), sink_(new QAudioSink(device, format, this)) {
        // bytesForDuration() counts in microseconds, hence the factor 1000, widened first so that
        // it cannot overflow an int. At 44100 Hz in 16-bit stereo, 100 ms gives 17640 bytes. The
        // size has to be set before start() to take effect.
        sink_->setBufferSize(format.bytesForDuration(qint64(bufferMs) * 1000));
        device_ = sink_->start(); // written by the program: nothing is sent but sound
    }

    bool started() const {
        return device_ && sink_->error() == QAudio::NoError &&
               sink_->state() != QAudio::StoppedState;
    }

    QIODevice* device() override { return device_; }
    qint64 bytesFree() const override { return sink_->bytesFree(); }
    bool failed() const override {
        return sink_->error() != QAudio::NoError && sink_->error() != QAudio::UnderrunError;
    }
    void close() override {
        sink_->stop();
        deleteLater();
    }

private:
    QAudioSink* sink_;
    QIODevice* device_ = nullptr; // owned by the sink
};

class SourceStream final : public QObject, public AudioInput {
public:
    SourceStream(const QAudioDevice& device, const QAudioFormat& format, QObject* parent)
        : QObject(parent), format_(format), source_(new QAudioSource(device, format, this)) {
        // 50000 microseconds, so 50 ms: 1600 bytes for 16-bit mono at 16000 Hz.
        source_->setBufferSize(format.bytesForDuration(50000));
        device_ = source_->start();
    }

    bool started() const {
        return device_ && source_->error() == QAudio::NoError &&
               source_->state() != QAudio::StoppedState;
    }

    int sampleRate() const override { return format_.sampleRate(); }
    int channels() const override { return format_.channelCount(); }
    QIODevice* device() override { return device_; }
    bool failed() const override {
        return source_->error() != QAudio::NoError && source_->error() != QAudio::UnderrunError;
    }
    void close() override {
        source_->stop();
        deleteLater();
    }

private:
    // The format actually opened, which may differ from the one asked for; readers must take the
    // rate and channel count from here.
    QAudioFormat format_;
    QAudioSource* source_;
    QIODevice* device_ = nullptr; // owned by the source
};

bool hasInput() {
    return !QMediaDevices::defaultAudioInput().isNull();
}

AudioInput* openInput(QObject* parent, int sampleRate) {
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull()) {
        return nullptr;
    }
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
        // The device's own rate and channel count are accepted, but the samples stay 16-bit
        // because readers expect nothing else. That mix may differ from what the device prefers,
        // so it is checked again.
        format = device.preferredFormat();
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format)) {
            return nullptr;
        }
    }
    auto* stream = new SourceStream(device, format, parent);
    if (!stream->started()) {
        stream->close();
        return nullptr;
    }
    return stream;
}

bool hasOutput() {
    return !QMediaDevices::defaultAudioOutput().isNull();
}

AudioStream* open(QObject* parent, int sampleRate, int bufferMs) {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        return nullptr;
    }
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Int16);
    // No other format is tried, unlike for the input: AudioStream has no way to tell the caller
    // that the rate or channel count changed.
    if (!device.isFormatSupported(format)) {
        return nullptr;
    }
    auto* stream = new SinkStream(device, format, bufferMs, parent);
    if (!stream->started()) {
        stream->close();
        return nullptr;
    }
    return stream;
}

// Filled by position, so the order must follow the fields of AudioBackend. hasOutput and hasInput
// have the same type, and swapping them would still compile.
const AudioBackend backend{&hasOutput, &open, &hasInput, &openInput};

} // namespace

// C linkage keeps the exported name unmangled, so it must stay equal to audioBackendSymbol.
extern "C" Q_DECL_EXPORT const AudioBackend* comptelot_audio_backend() {
    return &backend;
}
