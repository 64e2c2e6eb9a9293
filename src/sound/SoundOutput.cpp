// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/SoundOutput.h"

#include "modules/AudioStream.h"
#include "sound/Mixer.h"
#include "sound/Recordings.h"
#include "sound/Voice.h"
#include "sound/Wav.h"
#include "state/Installed.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTimer>

namespace comptelot::sound {

namespace {

constexpr int feedEveryMs = 5;

} // namespace

const AudioBackend* audioBackend() {
    static const AudioBackend* const loaded = [] {
        const auto entry = reinterpret_cast<AudioBackendEntry>(
            moduleFunction(QStringLiteral("comptelot-audio"), audioBackendSymbol));
        return entry ? entry() : nullptr;
    }();
    return loaded;
}

namespace {

const AudioBackend* backend() {
    return audioBackend();
}

class SinkOutput final : public QObject, public Player {
public:
    SinkOutput(std::chrono::milliseconds idleClose, const QString& voiceFolder)
        : idleClose_(idleClose), voiceFolder_(voiceFolder) {
        feed_.setTimerType(Qt::PreciseTimer);
        feed_.setInterval(feedEveryMs);
        connect(&feed_, &QTimer::timeout, this, [this] { feed(); });
        watch_.setInterval(100);
        connect(&watch_, &QTimer::timeout, this, [this] { checkSink(); });
        mixer_.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    ~SinkOutput() override {
        closeSink();
        // While the mixer still exists: a stream's end may run the event loop. The
        // streams closed and not yet deleted are this object's only children (a copy
        // of the list: each deletion takes one out of it).
        const QObjectList streams = children();
        qDeleteAll(streams);
    }

    void play(const QString& window, const QString& name) override {
        const std::optional<Recording> recording = findRecording(window, name);
        if (!recording) {
            return;
        }
        playSamples(load(*recording));
    }

    void playSamples(StereoSamples sound) override {
        if (!sound || !openSink()) {
            return;
        }
        mixer_.add(std::move(sound));
        feed(); // an idle stream takes the sound at once
    }

    void stopAll() override {
        mixer_.clear();
        pending_.clear();
        feed();
    }

    void forget() override { cache_.clear(); }

    bool hasOutput() override { return backend() && backend()->hasOutput(); }

    void prepare() override { backend(); }

private:
    // The class's voice for this recording when its file is valid, else the built-in
    // one; read at its first play.
    StereoSamples load(const Recording& recording) {
        auto cached = cache_.constFind(recording.file);
        if (cached != cache_.constEnd()) {
            return *cached;
        }
        StereoSamples sound;
        if (const Wav wav = soundFor(voiceFolder_, recording); wav.sampleRate == sampleRate) {
            sound = withoutTrailingSilence(toStereo(wav));
        }
        cache_.insert(recording.file, sound);
        return sound;
    }

    bool openSink() {
        if (sink_) {
            return true;
        }
        if (!backend()) {
            return false;
        }
        sink_ = backend()->open(this, sampleRate, writeAheadMs);
        if (!sink_) {
            return false;
        }
        stream_ = sink_->device();
        sinceWritten_.start();
        watch_.start();
        return true;
    }

    // Writes as much of the mix as the server asks for. Between sounds nothing is
    // written: the stream runs dry and takes the next sound as soon as it comes.
    void feed() {
        if (!sink_) {
            return;
        }
        qint64 room = sink_->bytesFree();
        while (room >= 4 && (!pending_.isEmpty() || mixer_.busy())) {
            if (pending_.isEmpty()) {
                pending_.resize(qsizetype(std::min<qint64>(room, 64 * 1024)));
                pending_.resize(qsizetype(mixer_.read(pending_.data(), pending_.size())));
            }
            const qint64 n =
                stream_->write(pending_.constData(), std::min<qint64>(room, pending_.size()));
            if (n <= 0) {
                break; // the server took nothing: kept for the next turn
            }
            pending_.remove(0, qsizetype(n));
            room -= n;
            sinceWritten_.start();
        }
        const bool more = !pending_.isEmpty() || mixer_.busy();
        if (more && !feed_.isActive()) {
            feed_.start();
        } else if (!more) {
            feed_.stop();
        }
    }

    // Closes the stream once nothing has been written for a while (all the server
    // held has then been played), or when the device failed.
    void checkSink() {
        if (!sink_) {
            watch_.stop();
            return;
        }
        const bool failed = sink_->failed();
        const bool idle =
            pending_.isEmpty() && !mixer_.busy() && sinceWritten_.elapsed() >= idleClose_.count();
        if (failed || idle) {
            closeSink();
        }
    }

    void closeSink() {
        watch_.stop();
        feed_.stop();
        AudioStream* sink = sink_;
        sink_ = nullptr;
        stream_ = nullptr;
        if (sink) {
            // Deleting a stream runs the event loop; not from inside our own call.
            sink->close();
        }
        mixer_.clear();
        pending_.clear();
    }

    std::chrono::milliseconds idleClose_;
    QString voiceFolder_; // empty: the built-in recordings only
    QHash<QString, StereoSamples> cache_;
    Mixer mixer_;
    QByteArray pending_;          // mixed, not yet taken by the server
    AudioStream* sink_ = nullptr; // a child; deleted by its close()
    QIODevice* stream_ = nullptr; // owned by the sink
    QTimer feed_;
    QTimer watch_;
    QElapsedTimer sinceWritten_;
};

} // namespace

std::unique_ptr<SoundOutput> createOutput(std::chrono::milliseconds idleClose,
                                          const QString& voiceFolder) {
    return std::make_unique<SinkOutput>(idleClose, voiceFolder);
}

std::unique_ptr<SoundOutput> createOutput(const QString& voiceFolder) {
    return createOutput(std::chrono::milliseconds(2000), voiceFolder);
}

std::unique_ptr<Player> createPlayer(const QString& voiceFolder) {
    return std::make_unique<SinkOutput>(std::chrono::milliseconds(2000), voiceFolder);
}

} // namespace comptelot::sound
