// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/Recordings.h"

#include "state/Installed.h"
#include "state/LevelCatalogue.h"

#include <QResource>

namespace comptelot::sound {

namespace {

// The format of one file under :/sounds, which several recordings may share.
struct FileFormat {
    const char* file;
    int channels;
    int centiseconds;
};

const FileFormat kFiles[] = {
    {"juste.wav", 2, 63},
    {"faux-aide.wav", 1, 231},
    {"encore-cases-bleues.wav", 1, 394},
    {"encore-bonne-reponse.wav", 1, 303},
    {"consigne-niveau2.wav", 1, 351},
    {"consigne-niveau3.wav", 1, 320},
    {"consigne-niveau4.wav", 1, 425},
    {"consigne-niveau5.wav", 1, 338},
    {"consigne-niveaux6-7.wav", 1, 452},
    {"aide-trop-de-cases.wav", 1, 513},
    {"aide-pas-assez.wav", 1, 267},
    {"aide-plus-petit.wav", 1, 276},
    {"aide-plus-grand.wav", 1, 268},
    {"aide-lis.wav", 1, 252},
    {"bravo.wav", 1, 159},
    {"fin.wav", 2, 92},
};

// The spoken numbers CASES1 to CASES20 (cases01.wav ...), in centiseconds.
constexpr int kSpokenNumbers[20] = {251, 238, 238, 283, 257, 245, 241, 238, 252, 252,
                                    249, 280, 252, 268, 264, 251, 272, 264, 275, 251};

// The format of a file of kFiles; a file missing there is a fault of the program.
const FileFormat& formatOf(QStringView file) {
    for (const FileFormat& f : kFiles) {
        if (file == QLatin1StringView(f.file)) {
            return f;
        }
    }
    qFatal("the recording file %s has no format", qPrintable(file.toString()));
}

QList<Recording> makeTable() {
    QList<Recording> t;
    auto add = [&t](const QString& window, const RecordingKey& key, const QString& file,
                    int channels, int centiseconds) {
        for (const Recording& r : std::as_const(t)) {
            if (r.window == window && r.name == key.text()) {
                return; // a step that plays the same recording as another
            }
        }
        t.append({window, key.text(), key, file, channels, centiseconds});
    };
    auto addListed = [&add](const QString& window, const RecordingKey& key, QStringView file) {
        const FileFormat& f = formatOf(file);
        add(window, key, file.toString(), f.channels, f.centiseconds);
    };
    auto addSound = [&addListed](const QString& window, const LevelSound& sound) {
        addListed(window, sound.name, sound.file);
    };
    // Every recording a level's row names, step by step.
    for (const LevelInfo& level : kLevels) {
        const QString window = level.windowName.toString();
        const LevelSounds& s = level.sounds;
        addSound(window, s.right);
        addSound(window, s.firstWrong);
    }
    for (const LevelInfo& level : kLevels) {
        const QString window = level.windowName.toString();
        const LevelSounds& s = level.sounds;
        addSound(window, s.secondWrong);
        if (s.start) {
            addSound(window, *s.start);
        }
        addSound(window, s.helpAbove);
        addSound(window, s.helpBelow);
        // A level whose number is heard says each number it can draw.
        if (level.exercise == ExerciseKind::ColourHeardNumber) {
            for (int k = 1; k <= int(std::size(kSpokenNumbers)); ++k) {
                add(window, RecordingKey::spokenNumber(k),
                    QStringLiteral("cases%1.wav").arg(k, 2, 10, QLatin1Char('0')), 1,
                    kSpokenNumbers[k - 1]);
            }
        }
    }
    // The short screens that end a series.
    addListed(QStringLiteral("frmBravo"), RecordingName::BRAVO, u"bravo.wav");
    addListed(QStringLiteral("frmFin"), RecordingName::OLE1, u"fin.wav");
    return t;
}

} // namespace

const QList<Recording>& recordings() {
    static const QList<Recording> table = makeTable();
    return table;
}

std::optional<Recording> findRecording(const QString& window, const QString& name) {
    for (const Recording& r : recordings()) {
        if (r.window == window && r.name == name) {
            return r;
        }
    }
    return std::nullopt;
}

std::optional<Recording> findRecording(const QString& window, const RecordingKey& key) {
    return findRecording(window, key.text());
}

int spokenNumberCount() {
    return int(std::size(kSpokenNumbers));
}

QString resourcePath(const QString& file) {
    // The recordings are one resource file installed with the program, mapped at the
    // first sound: nothing of them is read before.
    static const bool loaded = [] {
        const QString path = installedDataFile(QStringLiteral("sounds.rcc"));
        if (!QResource::registerResource(path)) {
            qWarning("the recordings %s cannot be read", qPrintable(path));
            return false;
        }
        return true;
    }();
    Q_UNUSED(loaded);
    return QStringLiteral(":/sounds/") + file;
}

} // namespace comptelot::sound
