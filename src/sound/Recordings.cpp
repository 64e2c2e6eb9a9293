// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/Recordings.h"

#include "state/Installed.h"
#include "state/LevelCatalogue.h"

#include <QResource>

namespace comptelot::sound {

namespace {

QString level(int n) {
    return levelInfo(n).windowName.toString();
}

QList<Recording> makeTable() {
    QList<Recording> t;
    auto add = [&t](const QString& window, const char* name, const char* file, int channels,
                    int centiseconds) {
        t.append(
            {window, QString::fromLatin1(name), QString::fromLatin1(file), channels, centiseconds});
    };
    for (int n = 1; n <= levelCount; ++n) {
        add(level(n), "OLE1", "juste.wav", 2, 63);      // right answer
        add(level(n), "OLE4", "faux-aide.wav", 1, 231); // first wrong answer
    }
    // Second wrong answer: levels 1, 2 and 5 show the answer in blue squares.
    add(level(1), "OLE7", "encore-cases-bleues.wav", 1, 394);
    add(level(2), "OLE7", "encore-cases-bleues.wav", 1, 394);
    add(level(5), "OLE6", "encore-cases-bleues.wav", 1, 394);
    for (int n : {3, 4, 6, 7}) {
        add(level(n), "OLE7", "encore-bonne-reponse.wav", 1, 303);
    }
    // Start of a series (level 1 has none: it says each number instead).
    add(level(2), "OLE2", "consigne-niveau2.wav", 1, 351);
    add(level(3), "OLE2", "consigne-niveau3.wav", 1, 320);
    add(level(4), "OLE2", "consigne-niveau4.wav", 1, 425);
    add(level(5), "OLE2", "consigne-niveau5.wav", 1, 338);
    add(level(6), "OLE2", "consigne-niveaux6-7.wav", 1, 452);
    add(level(7), "OLE2", "consigne-niveaux6-7.wav", 1, 452);
    // Help.
    for (int n : {1, 2}) {
        add(level(n), "OLE5", "aide-trop-de-cases.wav", 1, 513);
        add(level(n), "OLE6", "aide-pas-assez.wav", 1, 267);
    }
    add(level(3), "OLE5", "aide-plus-petit.wav", 1, 276);
    add(level(3), "OLE6", "aide-plus-grand.wav", 1, 268);
    for (int n : {4, 5, 6, 7}) {
        add(level(n), "OLE5", "aide-lis.wav", 1, 252);
    }
    // Level 1 says the number of squares to colour.
    const int cases[20] = {251, 238, 238, 283, 257, 245, 241, 238, 252, 252,
                           249, 280, 252, 268, 264, 251, 272, 264, 275, 251};
    for (int k = 1; k <= 20; ++k) {
        t.append({level(1), QStringLiteral("CASES%1").arg(k),
                  QStringLiteral("cases%1.wav").arg(k, 2, 10, QLatin1Char('0')), 1, cases[k - 1]});
    }
    add(QStringLiteral("frmBravo"), "BRAVO", "bravo.wav", 1, 159);
    add(QStringLiteral("frmFin"), "OLE1", "fin.wav", 2, 92);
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
