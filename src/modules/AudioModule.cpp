// SPDX-License-Identifier: GPL-3.0-or-later
// The audio module: the machine's default output through Qt Multimedia's QAudioSink.
// Loaded by the program at its first sound.
#include "modules/AudioStream.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace {

using comptelot::sound::AudioBackend;
using comptelot::sound::AudioStream;

class SinkStream final : public QObject, public AudioStream {
public:
    SinkStream(const QAudioDevice& device, const QAudioFormat& format, int bufferMs,
               QObject* parent)
        : QObject(parent), sink_(new QAudioSink(device, format, this)) {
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

const AudioBackend backend{&hasOutput, &open};

} // namespace

extern "C" Q_DECL_EXPORT const AudioBackend* comptelot_audio_backend() {
    return &backend;
}
