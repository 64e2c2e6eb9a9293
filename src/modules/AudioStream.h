// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one piece of the audio output that needs the multimedia layer: a stream to the
// machine's default audio output. It is built as a module of its own
// (AudioModule.cpp, comptelot-audio.so), loaded at the first sound, so that starting
// the program neither loads nor maps the multimedia libraries and the sound
// server's client.

#include <QtGlobal>

class QIODevice;
class QObject;

namespace comptelot::sound {

class AudioStream {
public:
    virtual ~AudioStream() = default;
    // Where the program writes its samples; owned by the stream.
    virtual QIODevice* device() = 0;
    // Bytes the server takes now without blocking.
    virtual qint64 bytesFree() const = 0;
    // The device failed (an underrun is no failure).
    virtual bool failed() const = 0;
    // Stops the stream and deletes it once control is back in the event loop
    // (deleting a stream may run the event loop).
    virtual void close() = 0;
};

// A stream from the machine's default audio input (the voice tool's microphone):
// 16-bit samples, interleaved, at the rate and channel count it gives.
class AudioInput {
public:
    virtual ~AudioInput() = default;
    virtual int sampleRate() const = 0;
    virtual int channels() const = 0;
    // Where the samples arrive (readyRead); owned by the stream.
    virtual QIODevice* device() = 0;
    // The device failed.
    virtual bool failed() const = 0;
    // Stops the stream and deletes it once control is back in the event loop.
    virtual void close() = 0;
};

struct AudioBackend {
    // Whether the machine has an audio output at all (a device, a sound server).
    bool (*hasOutput)();
    // A started stream of 16-bit stereo at this rate, holding `bufferMs` ahead, to
    // the default output; a child of `parent`. Null when there is no output or it
    // does not take that format.
    AudioStream* (*open)(QObject* parent, int sampleRate, int bufferMs);
    // Whether the machine has an audio input (a microphone).
    bool (*hasInput)();
    // A started stream from the default input, 16-bit at this rate and one channel
    // when the input takes it, else at its own preferred rate and channel count; a
    // child of `parent`. Null when there is no input.
    AudioInput* (*openInput)(QObject* parent, int sampleRate);
};

// The name the module exports its backend under.
constexpr char audioBackendSymbol[] = "comptelot_audio_backend";
using AudioBackendEntry = const AudioBackend* (*)();

} // namespace comptelot::sound
