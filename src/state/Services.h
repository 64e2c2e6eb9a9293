// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDir>
#include <functional>
#include <memory>

class QPrinter;

namespace ui {
class Dialogs;
}

namespace comptelot {

// A uniform fraction u in [0, 1), single precision. Each user (a level window, a
// drill) takes its own source, seeded from the clock when it is made.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual float next() = 0;
};

// Plays one recording of one window, as is: the sound option is checked above it.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void play(const QString& window, const QString& recording) = 0;
    // Whether the machine has an audio output at all (a device, a sound server).
    virtual bool hasOutput() { return true; }
    // Gets ready for a first sound without playing or opening anything (the
    // production output loads its module), so that the first sound is not held up.
    virtual void prepare() {}

    // True the first time it is asked while there is no audio output, and never
    // again: a missing output is told once per run.
    bool missingOutputUntold() {
        if (missingTold_ || hasOutput()) {
            return false;
        }
        missingTold_ = true;
        return true;
    }

private:
    bool missingTold_ = false;
};

// Everything nondeterministic or external that the windows use, in one place that
// tests replace: the working folder, message and input boxes, the random source,
// today's date, sound playback and the printer. The sound output and the printer
// are made on first use, so that starting the program loads neither. The real ones
// are made by app::productionServices().
class Services {
public:
    struct Parts {
        QDir folder;
        std::unique_ptr<ui::Dialogs> dialogs;
        std::function<std::unique_ptr<RandomSource>()> newRandom;
        std::function<QDate()> today;
        std::function<std::unique_ptr<SoundOutput>()> newSoundOutput;
        std::function<std::unique_ptr<QPrinter>()> newPrinter;
        QString systemPasswordFile; // the computer's own teacher password file
    };

    explicit Services(Parts parts);
    ~Services();

    const QDir& folder() const { return parts_.folder; }
    ui::Dialogs& dialogs() { return *parts_.dialogs; }
    std::unique_ptr<RandomSource> newRandom() const { return parts_.newRandom(); }
    QDate today() const { return parts_.today(); }
    SoundOutput& sound();
    std::unique_ptr<QPrinter> newPrinter() const;
    const QString& systemPasswordFile() const { return parts_.systemPasswordFile; }

private:
    Parts parts_;
    std::unique_ptr<SoundOutput> sound_;
};

} // namespace comptelot
