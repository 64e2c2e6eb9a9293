// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/Phrases.h"

#include "state/LevelCatalogue.h"

namespace comptelot::sound {

namespace {

// Builds the table that pairs each sound file with its words and the moment it is heard, and tells
// in French where a phrase is used. phrases() makes the table at its first call and hands out the
// same one afterwards. whereHeard finds the recordings of the phrase's file through recordingsOf,
// sorts their windows into levels and other screens, and joins these places to the moment from the
// table.
QList<Phrase> makePhrases() {
    QList<Phrase> t;
    // For plain speech: the last field is left out and takes its default. The texts are read as
    // UTF-8 because they hold accented letters, while the file names are plain ASCII.
    auto say = [&t](const char* file, const char* text, const char* moment) {
        t.append({QString::fromLatin1(file), QString::fromUtf8(text), QString::fromUtf8(moment)});
    };
    // Level 1's numbers, as they are said.
    const char* const numbers[20] = {"une",   "deux",     "trois",    "quatre",   "cinq",
                                     "six",   "sept",     "huit",     "neuf",     "dix",
                                     "onze",  "douze",    "treize",   "quatorze", "quinze",
                                     "seize", "dix-sept", "dix-huit", "dix-neuf", "vingt"};
    for (int k = 1; k <= 20; ++k) {
        // The number is padded to two digits: 1 gives "cases01.wav" with "Colorie une case.", and
        // 12 gives "cases12.wav" with "Colorie douze cases." The words are indexed from 0, hence k
        // - 1.
        t.append({QStringLiteral("cases%1.wav").arg(k, 2, 10, QLatin1Char('0')),
                  QStringLiteral("Colorie %1 %2.")
                      .arg(QString::fromLatin1(numbers[k - 1]),
                           k == 1 ? QStringLiteral("case") : QStringLiteral("cases")),
                  QStringLiteral("le nombre de cases à colorier"), false});
    }
    say("consigne-niveau2.wav", "Regarde le nombre, et colorie autant de cases.",
        "début d'une série");
    say("consigne-niveau3.wav", "Compte les cases jaunes, et écris leur nombre.",
        "début d'une série");
    say("consigne-niveau4.wav",
        "Compte les cases coloriées en haut, puis en bas, et écris l'addition.",
        "début d'une série");
    say("consigne-niveau5.wav", "Colorie les cases du haut et du bas pour faire l'addition.",
        "début d'une série");
    say("consigne-niveaux6-7.wav", "Calcule la somme des deux nombres, et écris le résultat.",
        "début d'une série");
    say("faux-aide.wav", "Ce n'est pas ça, appuie sur Aide.", "première réponse fausse");
    say("encore-cases-bleues.wav",
        "Tu t'es encore trompé, regarde la bonne réponse dans les cases bleues.",
        "deuxième réponse fausse");
    say("encore-bonne-reponse.wav", "Tu t'es encore trompé, regarde la bonne réponse.",
        "deuxième réponse fausse");
    say("aide-trop-de-cases.wav",
        "Tu as colorié trop de cases ! Clique sur une case jaune pour l'effacer.",
        "aide : trop de cases");
    say("aide-pas-assez.wav", "Tu n'as pas colorié assez de cases !", "aide : pas assez de cases");
    say("aide-plus-petit.wav", "Le nombre de cases est plus petit !", "aide : nombre trop grand");
    say("aide-plus-grand.wav", "Le nombre de cases est plus grand !", "aide : nombre trop petit");
    say("aide-lis.wav", "Lis bien l'aide, et essaie encore !", "aide");
    say("bravo.wav", "Bravo, très bien !", "fin d'une série réussie");
    // Added without say because the last field must be true: it sets the two chimes apart from
    // spoken phrases, and their text is only a description in brackets.
    t.append({QStringLiteral("juste.wav"), QStringLiteral("(carillon)"),
              QStringLiteral("bonne réponse"), true});
    t.append({QStringLiteral("fin.wav"), QStringLiteral("(carillon)"),
              QStringLiteral("fin d'une série"), true});
    return t;
}

// "1", "1 et 2", "1, 2 et 5".
QString listed(const QStringList& items) {
    // Nothing gives an empty text and one item gives itself. The line below needs at least two, as
    // last() must not be called on an empty list.
    if (items.size() < 2) {
        return items.join(QString());
    }
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" et ") +
           items.last();
}

} // namespace

const QList<Phrase>& phrases() {
    // Built once, at the first call, and kept until the program ends, so the reference handed out
    // stays valid.
    static const QList<Phrase> table = makePhrases();
    return table;
}

QList<Recording> recordingsOf(const QString& file) {
    // Stays empty for a file without recordings; otherwise the rows keep the order of
    // recordings().
    QList<Recording> rows;
    for (const Recording& r : recordings()) {
        if (r.file == file) {
            rows.append(r);
        }
    }
    return rows;
}

QString whereHeard(const Phrase& phrase) {
    QStringList levels;
    QStringList screens;
    for (const Recording& r : recordingsOf(phrase.file)) {
        bool level = false;
        // The loop goes on after a match, so a window shared by several levels counts for each of
        // them.
        for (int n = 1; n <= levelCount; ++n) {
            if (r.window == levelInfo(n).windowName) {
                // Several recordings of a file can belong to the same window. Each level is kept
                // once, because the size of this list is compared with levelCount below to tell
                // whether the phrase is heard at all levels.
                if (!levels.contains(QString::number(n))) {
                    levels.append(QString::number(n));
                }
                level = true;
            }
        }
        if (!level) {
            // A window that belongs to no level and is not frmBravo is described as the end
            // screen.
            const QString screen = r.window == QStringLiteral("frmBravo")
                                       ? QStringLiteral("écran « Bravo »")
                                       : QStringLiteral("écran de fin");
            if (!screens.contains(screen)) {
                screens.append(screen);
            }
        }
    }
    QStringList places;
    if (levels.size() == levelCount) {
        places.append(QStringLiteral("Tous les niveaux"));
    } else if (!levels.isEmpty()) {
        places.append(
            (levels.size() == 1 ? QStringLiteral("Niveau ") : QStringLiteral("Niveaux ")) +
            listed(levels));
    }
    for (const QString& screen : screens) {
        // Only the place that opens the sentence gets a capital: "Écran « Bravo »" alone, but
        // "Niveau 3, écran « Bravo »" after a level.
        places.append(places.isEmpty() ? screen.left(1).toUpper() + screen.mid(1) : screen);
    }
    return places.join(QStringLiteral(", ")) + QStringLiteral(" : ") + phrase.moment;
}

} // namespace comptelot::sound
