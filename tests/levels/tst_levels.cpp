// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/LevelWindow.h"
#include "support/LevelFixture.h"
#include "support/RecordingDialogs.h"
#include "ui/Geometry.h"
#include "ui/Outline.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPalette>

#include <QFileInfo>
#include <QProgressBar>
#include <QTimer>

using comptelot::levels::LevelWindow;
using testing::colouring;
using testing::kBlue;
using testing::kWhite;
using testing::kYellow;
using testing::LevelFixture;
using testing::levelRows;

namespace {

// The numbers drawn for a series of five exercises, all in 1..R.
QList<int> drawsFor(int level, int k) {
    // The range comes from the level's own row, so the numbers stay valid if a limit changes
    // there. A level with sums draws two numbers per exercise, hence ten for the five exercises.
    const comptelot::LevelInfo& row = comptelot::levelInfo(level);
    const int range = row.ranges[k].drawMax;
    const int count = row.sums ? 10 : 5;
    QList<int> draws;
    for (int i = 0; i < count; ++i) {
        // The modulo keeps the value in 0..range-1 and the 1 added lifts it to 1..range, so zero
        // is not drawn. A range of 5 gives 1, 4, 2, 5, 3; a range of 9 gives 1, 4, 7 and starts
        // again.
        draws << (i * 3) % range + 1;
    }
    return draws;
}

// The recordings of a series answered as given, with the sound option on, as the
// level's row names them step by step (each level's own test holds them to what the
// level plays): wrong answers leave everything uncoloured or empty, so the help is
// the one for an answer below the right one.
QStringList expectedSounds(int level, const QString& answers, const QList<int>& draws) {
    // The list is built from the same table of levels that holds the recordings' names, so it
    // checks when they are played and in which order, not whether the table names the right ones.
    const comptelot::LevelInfo& row = comptelot::levelInfo(level);
    const comptelot::LevelSounds& s = row.sounds;
    const auto name = [](const comptelot::LevelSound& sound) {
        return comptelot::RecordingKey(sound.name).text();
    };
    QStringList sounds;
    const auto question = [&](int exercise) {
        // A level whose number is heard plays that number at each exercise, in place of a start
        // recording. Indexing the draws by exercise works because such a level draws one number
        // per exercise; with sums the index would have to be doubled.
        if (row.exercise == comptelot::ExerciseKind::ColourHeardNumber) {
            // The start recording is optional. When there is one, it plays at the first exercise,
            // and at the later ones only if the row says so.
            sounds << comptelot::RecordingKey::spokenNumber(draws[exercise]).text();
        } else if (s.start && (s.startAtEveryExercise || exercise == 0)) {
            sounds << name(*s.start);
        }
    };
    // The question of an exercise comes before its answer, as the pupil hears them. R adds one
    // recording; H and W add three, since both pass through a wrong check and the help.
    for (int i = 0; i < answers.size(); ++i) {
        question(i);
        const QChar how = answers[i];
        if (how == QLatin1Char('R')) {
            sounds << name(s.right);
        } else {
            // H and W differ in the last recording alone. At level 5, HW gives OLE2 for the start,
            // then OLE4, OLE5, OLE1 for H and OLE4, OLE5, OLE6 for W.
            sounds << name(s.firstWrong) << name(s.helpBelow)
                   << (how == QLatin1Char('H') ? name(s.right) : name(s.secondWrong));
        }
    }
    // Recordings are logged under the window that plays them, as in frmNiveau5/OLE2, so the prefix
    // is put on at the end, once for the whole list.
    for (QString& sound : sounds) {
        sound = row.windowName.toString() + QLatin1Char('/') + sound;
    }
    return sounds;
}

// The level's own question labels, help labels and answer boxes.
QStringList questionNames(int level) {
    // Level 3 has no question label, as its coloured squares are the question; level 4 needs just
    // the sign between its two boxes. The default branch serves levels 6 and 7, which write out a
    // full addition.
    switch (level) {
    case 1:
    case 2:
        return {"lbl1"};
    case 3:
        return {};
    case 4:
        return {"lblSigne"};
    case 5:
        return {"lbl1", "lblSigne", "lbl2"};
    default:
        return {"lbl1", "lblSigne", "lbl2", "lblSigne2"};
    }
}
QStringList helpNames(int level) {
    // Levels 4 and 5 have one help label for each of their two numbers; the other levels manage
    // with one. The name of that single label changes too: lblAide up to level 3, lblAide1 from
    // level 6.
    return level <= 3                 ? QStringList{"lblAide"}
           : level == 4 || level == 5 ? QStringList{"lblAide1", "lblAide2"}
                                      : QStringList{"lblAide1"};
}
QStringList boxNames(int level) {
    // An empty list marks the levels answered by colouring (1, 2 and 5). The loops over these
    // names then do nothing, so the tests need no separate case for them.
    return level == 4                 ? QStringList{"Text1", "Text2"}
           : level == 3 || level >= 6 ? QStringList{"Text1"}
                                      : QStringList{};
}

} // namespace

// Runs the same scenarios on the levels' windows, so that what they share is checked in one place.
// The _data slots supply the rows, often one per level, and the name lists above carry the
// differences between levels. A test makes its own fixture, starts a series on queued numbers,
// answers through the real buttons and then reads the controls, the results file and the
// recordings played. In the answer strings, R, H and W stand for right at once, right after help
// and wrong twice.
class TestLevels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The second-wrong message of each level, which shows only later in a series.
    void secondWrongMessage_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("message");
        const QString blue = "Tu t'es encore trompé ! Regarde la bonne réponse. (Cases bleues)";
        const QString above = "Tu t'es encore trompé ! Regarde la bonne réponse ci-dessus.";
        // The message mentioning blue squares belongs to the levels answered by colouring, where
        // the answer is drawn in blue; the others point to the answer above the message.
        QTest::newRow("1") << 1 << blue;
        QTest::newRow("2") << 2 << blue;
        QTest::newRow("3") << 3 << above;
        QTest::newRow("4") << 4 << above;
        QTest::newRow("5") << 5 << blue;
        QTest::newRow("6") << 6 << above;
        QTest::newRow("7") << 7 << above;
    }
    void secondWrongMessage() {
        QFETCH(int, level);
        LevelFixture<> f(level);
        QVERIFY(f.open());
        // Opening the window is enough, because the label has its text before it is ever shown.
        // QTEST compares with the column of the current row directly, so message needs no QFETCH.
        QTEST(f.text("Label4"), "message");
    }

    void eachButtonOpensItsLevel_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("instruction");
        QTest::addColumn<QStringList>("ranges");
        const QString colour =
            "Cliquez sur le nombre maximum de cases à colorier, puis cliquez sur commencer.";
        const QString counted =
            "Cliquez sur le nombre maximum de cases coloriées, puis cliquez sur commencer.";
        const QString sum = "Cliquez sur la somme maximale à calculer, puis cliquez sur commencer.";
        // The captions of the range labels, in index order: four limits for the levels with a
        // single number, two for those with a sum.
        const QStringList four{"5", "10", "15", "20"};
        const QStringList two{"10", "20"};
        QTest::newRow("1") << 1 << "Colorier le nombre de cases indiqué oralement"
                           << "Colorier les cases" << colour << four;
        QTest::newRow("2") << 2 << "Colorier le nombre de cases indiqué sur l'écran"
                           << "Colorier les cases" << colour << four;
        QTest::newRow("3") << 3 << "Ecrire le nombre de cases coloriées"
                           << "Ecrire le nombre de cases" << counted << four;
        QTest::newRow("4") << 4 << "Ecrire la somme correspondant aux cases coloriées"
                           << "Ecrire la somme" << counted << two;
        QTest::newRow("5") << 5 << "Colorier les cases correspondant à la somme indiquée"
                           << "Colorier les cases" << counted << two;
        QTest::newRow("6") << 6
                           << "Calculer la somme de 2 nombres de 1 chiffre (avec visualisation)"
                           << "Calculer la somme" << sum << two;
        QTest::newRow("7") << 7
                           << "Calculer la somme de 2 nombres de 1 chiffre (sans visualisation)"
                           << "Calculer la somme" << sum << two;
    }
    void eachButtonOpensItsLevel() {
        QFETCH(int, level);
        QFETCH(QString, caption);
        QFETCH(QString, heading);
        QFETCH(QString, instruction);
        QFETCH(QStringList, ranges);
        LevelFixture<> f(level);
        QVERIFY(f.open());
        QCOMPARE(f.w->objectName(), QStringLiteral("frmNiveau%1").arg(level));
        QCOMPARE(f.w->windowTitle(), caption);
        QCOMPARE(f.text("Label1"), heading);
        QCOMPARE(f.text("lblNiveau"), QStringLiteral("Niveau %1").arg(level));
        QCOMPARE(f.text("lblConsDép"), instruction);
        QCOMPARE(f.text("lblNomElève"), QStringLiteral("Léa"));
        QCOMPARE(f.text("lblClasse"), QStringLiteral("CP"));
        QStringList captions;
        // Walking over the expected captions proves that these labels exist. The lookup one index
        // past the last then proves there is no extra one, which the comparison alone would miss.
        for (int k = 0; k < ranges.size(); ++k) {
            captions << f.text(ui::indexed("NbTot", k));
        }
        QCOMPARE(captions, ranges);
        QVERIFY(!f.w->findChild<QWidget*>(ui::indexed("NbTot", int(ranges.size()))));
        QVERIFY(f.shown("lblConsDép"));
        QVERIFY(f.shown("CmdCommencer"));
        QVERIFY(!f.enabled("CmdCommencer"));
        // What belongs to a running series exists from the opening but is hidden. The level's own
        // labels and boxes are added to the list, so a control that showed too early is caught by
        // name.
        QStringList hidden{"ProgressBar1", "lblNbEssais", "cmdSuivant", "cmdFermer",
                           "cmdAide",      "cmdValider",  "Shape1",     "lblFaux",
                           "lblNbInf",     "Label3",      "Label4",     "Carré(0)",
                           "Carré(9)",     "lblEssais",   "lblScore",   "lblNbPoints"};
        hidden << questionNames(level) << helpNames(level) << boxNames(level);
        for (const QString& name : hidden) {
            QVERIFY2(!f.shown(name), qPrintable(name));
        }
        // The tooltip invites the pupil to click, so it is expected only on squares that take
        // clicks. At the other levels the squares are part of the question or the help.
        const bool clickable = colouring(level);
        QCOMPARE(f.square(0)->toolTip().isEmpty(), !clickable);
        // Levels 3, 4, 6 and 7 are the ones with an answer box; asking for a box at level 1, 2 or
        // 5 would find none.
        if (level >= 3 && level != 5) {
            QVERIFY(!f.shown("Text1"));
            QVERIFY(f.box()->text().isEmpty());
        }
    }

    // A click on a range label moves the green mark and lets the series begin; a
    // click on the label already chosen changes nothing. The limit chosen is the
    // one Commencer shows.
    void rangeChoice_data() { levelRows(); }
    void rangeChoice() {
        QFETCH(int, level);
        LevelFixture<> f(level);
        f.open();
        // Index of the last range label: levels 1 to 3 have four ranges, the others two.
        const int last = level <= 3 ? 3 : 1;
        const auto label = [&](int k) { return f.get<ui::SquareLabel>(ui::indexed("NbTot", k)); };
        for (int k = 0; k <= last; ++k) {
            QCOMPARE(label(k)->colour(), kWhite);
        }
        // The last range is chosen first so that the next click has a mark to move: the last label
        // must go back to white when label 0 turns green.
        f.clickLabel(ui::indexed("NbTot", last));
        QCOMPARE(label(last)->colour(), testing::kGreen);
        QVERIFY(f.enabled("CmdCommencer"));
        f.clickLabel("NbTot(0)");
        QCOMPARE(label(last)->colour(), kWhite);
        QCOMPARE(testing::pixel(label(0)), testing::kGreen);
        f.clickLabel("NbTot(0)");
        QCOMPARE(label(0)->colour(), testing::kGreen);
        QVERIFY(f.enabled("CmdCommencer"));
        f.press("CmdCommencer");
        // The series runs on range 0, the second choice, which proves that the first click left
        // nothing behind. Its limit is 5 for a single number and 10 for a sum.
        QCOMPARE(f.text("lblNbInf"), level <= 3 ? QStringLiteral("Nombres inférieurs à 5")
                                                : QStringLiteral("Sommes inférieures à 10"));
    }

    // Commencer hides the range choice and shows the first exercise, its counters
    // and the buttons of the series.
    void startShowsTheFirstExercise_data() { levelRows(); }
    void startShowsTheFirstExercise() {
        QFETCH(int, level);
        LevelFixture<> f(level);
        f.start(1, drawsFor(level, 1));
        QCOMPARE(f.text("lblNbEssais"), QStringLiteral("1"));
        // A score of zero is shown as an empty label, while the progress bar does stand at 0.
        QCOMPARE(f.text("lblNbPoints"), QString());
        QCOMPARE(f.get<QProgressBar>("ProgressBar1")->value(), 0);
        QStringList shown{"lblNbEssais", "lblNbPoints", "ProgressBar1",
                          "lblEssais",   "lblScore",    "lblNbInf"};
        shown << questionNames(level) << boxNames(level);
        for (const QString& name : shown) {
            QVERIFY2(f.shown(name), qPrintable(name));
        }
        QStringList hidden{"CmdCommencer", "NbTot(0)", "lblConsDép", "cmdAide",
                           "Shape1",       "lblFaux",  "Label3",     "Label4"};
        hidden << helpNames(level);
        for (const QString& name : hidden) {
            QVERIFY2(!f.shown(name), qPrintable(name));
        }
        // Suivant and Fermer are already in view but greyed: the first waits for the exercise to
        // be over, the second for the end of the series. Valider is the one way forward.
        QVERIFY(f.shown("cmdSuivant") && !f.enabled("cmdSuivant"));
        QVERIFY(f.shown("cmdFermer") && !f.enabled("cmdFermer"));
        QVERIFY(f.shown("cmdValider") && f.enabled("cmdValider"));
        for (const QString& name : boxNames(level)) {
            QVERIFY(f.box(name)->text().isEmpty() && !f.box(name)->isReadOnly());
        }
        // Level 7 works without visible squares until the help. Their enabled state is kept apart
        // from their visibility, so the next check holds even for hidden squares.
        QCOMPARE(f.square(0)->isVisible(), level != 7);
        QVERIFY(f.square(0)->isEnabled());
    }

    // A first wrong answer leaves only Aide; Aide gives the help and a second try;
    // a right answer then earns 12.
    void wrongThenHelpThenRight_data() { levelRows(); }
    void wrongThenHelpThenRight() {
        QFETCH(int, level);
        LevelFixture<> f(level, true);
        f.start(1, drawsFor(level, 1));
        // The wrong answer goes in by the means of the level, squares or boxes, which lets one
        // test serve all the levels.
        f.giveAnswer(false);
        f.press("cmdValider");
        QVERIFY(f.shown("lblFaux"));
        QVERIFY(f.shown("cmdAide") && f.enabled("cmdAide"));
        QVERIFY(f.shown("Shape1"));
        // Valider is greyed along with Suivant, so the pupil can neither use up the second try
        // without the help nor skip the exercise.
        QVERIFY(!f.enabled("cmdValider"));
        QVERIFY(!f.enabled("cmdSuivant"));
        QVERIFY(!f.square(0)->isEnabled());
        for (const QString& name : boxNames(level)) {
            QVERIFY(!f.box(name)->isReadOnly()); // the pupil may still edit it
        }
        QCOMPARE(f.played().last(), QStringLiteral("frmNiveau%1/OLE4").arg(level));
        // Pressing the greyed button must not count. If it did, the wrong answers would go from 1
        // to 2 and the exercise would end before the help was seen.
        f.press("cmdValider"); // out of reach until Aide
        QCOMPARE(f.w->engine().wrongAnswers(), 1);

        f.press("cmdAide");
        QVERIFY(!f.shown("lblFaux"));
        // Aide stays in view with its outline during the second try, but greyed: the help is given
        // once per exercise.
        QVERIFY(f.shown("cmdAide") && !f.enabled("cmdAide"));
        QVERIFY(f.shown("Shape1"));
        QVERIFY(f.enabled("cmdValider"));
        for (const QString& name : helpNames(level)) {
            QVERIFY2(f.shown(name), qPrintable(name));
        }
        // Level 7's squares come up with the help, but stay disabled.
        QCOMPARE(f.square(0)->isEnabled(), level != 7);
        QVERIFY(f.square(0)->isVisible());

        f.giveAnswer(true);
        f.press("cmdValider");
        QVERIFY(f.shown("Label3"));
        QStringList hidden{"cmdAide", "Shape1", "lblFaux", "Label4"};
        hidden << helpNames(level);
        for (const QString& name : hidden) {
            QVERIFY2(!f.shown(name), qPrintable(name));
        }
        // 12 points instead of 20, as the help was used. The label and the progress bar have to
        // agree, since both display the score of the series.
        QCOMPARE(f.text("lblNbPoints"), QStringLiteral("12"));
        QCOMPARE(f.get<QProgressBar>("ProgressBar1")->value(), 12);
        QVERIFY(f.enabled("cmdSuivant"));
        QVERIFY(!f.enabled("cmdValider"));
        QVERIFY(!f.square(0)->isEnabled());
        // Once the exercise is over the boxes turn read-only, unlike after the first wrong answer,
        // when they could still be edited.
        for (const QString& name : boxNames(level)) {
            QVERIFY(f.box(name)->isReadOnly());
        }
    }

    // A second wrong answer shows the message and the right answer, earns nothing
    // (the score stays empty, never "0"); Suivant starts the next exercise afresh.
    void secondWrongThenNext_data() { levelRows(); }
    void secondWrongThenNext() {
        QFETCH(int, level);
        LevelFixture<> f(level);
        f.start(1, drawsFor(level, 1));
        // W goes through the whole path: wrong answer, Aide, wrong answer again. What is checked
        // next is the state after the second check.
        f.exercise('W');
        QVERIFY(f.shown("Label4"));
        QStringList hidden{"cmdAide", "Shape1", "lblFaux", "Label3"};
        hidden << helpNames(level);
        for (const QString& name : hidden) {
            QVERIFY2(!f.shown(name), qPrintable(name));
        }
        QVERIFY(f.enabled("cmdSuivant"));
        QVERIFY(!f.enabled("cmdValider"));
        // An exercise failed at the start of the series leaves the total at zero, so the label has
        // nothing to show yet.
        QCOMPARE(f.text("lblNbPoints"), QString());
        QVERIFY(!f.square(0)->isEnabled());
        QVERIFY(!f.square(0)->text().isEmpty()); // the right answer is counted out
        for (const QString& name : boxNames(level)) {
            QVERIFY(f.box(name)->isReadOnly());
        }

        // The previous exercise must leave no trace: message gone, captions wiped, boxes empty and
        // open again, and Suivant greyed until the new answer has been checked.
        f.press("cmdSuivant");
        QCOMPARE(f.text("lblNbEssais"), QStringLiteral("2"));
        QVERIFY(!f.shown("Label4"));
        QVERIFY(!f.enabled("cmdSuivant"));
        QVERIFY(f.enabled("cmdValider"));
        QCOMPARE(f.square(0)->text(), QString());
        // The squares a pupil colours can be clicked again; the others stay as the
        // check left them.
        QCOMPARE(f.square(0)->isEnabled(), colouring(level));
        for (const QString& name : boxNames(level)) {
            QVERIFY(f.box(name)->text().isEmpty() && !f.box(name)->isReadOnly());
        }
    }

    void wholeSeries_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("answers");
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("rangeText");
        QTest::addColumn<QByteArray>("record");
        // One letter per exercise: R right at the first try (20), H right after
        // help (12), W wrong twice (0). The record is the line the results file
        // gets, with the date the test services fix (a score of 0 takes one column
        // less).
        const auto row = [](int level, int k, const char* answers, int score, const char* rangeText,
                            const char* record) {
            // The level, range and answers make up the row's name, so that a failure tells which
            // series went wrong without a look at the data.
            QTest::addRow("level %d, %s, %s", level, rangeText, answers)
                << level << k << QString::fromLatin1(answers) << score
                << QString::fromUtf8(rangeText) << QByteArray(record);
        };
        // Four answers at 20 and one at 12 make 92. The bytes e9 and e0 are é and à in a one-byte
        // Western encoding, so the expected file is not UTF-8. Each escape is followed by a
        // character that is not a hexadecimal digit, which ends it.
        row(1, 0, "RRHRR", 92, "Nombres inférieurs à 5",
            "   1         92         05/03/2007         Nombres inf\xe9rieurs \xe0 5\r\n\r\n");
        // 12 + 0 + 20 + 20 + 0 = 52: the order of the answers does not change the total, but it
        // does change the recordings expected.
        row(1, 1, "HWRRW", 52, "Nombres inférieurs à 10",
            "   1         52         05/03/2007         Nombres inf\xe9rieurs \xe0 10\r\n\r\n");
        row(1, 2, "WWWWW", 0, "Nombres inférieurs à 15",
            "   1         0         05/03/2007         Nombres inf\xe9rieurs \xe0 15\r\n\r\n");
        // A score of 100 has eight spaces before it where 92 has nine, so the date that follows
        // starts in the same column.
        row(1, 3, "RRRRR", 100, "Nombres inférieurs à 20",
            "   1        100         05/03/2007         Nombres inf\xe9rieurs \xe0 20\r\n\r\n");
        row(2, 0, "HWRRW", 52, "Nombres inférieurs à 5",
            "   2         52         05/03/2007         Nombres inf\xe9rieurs \xe0 5\r\n\r\n");
        row(2, 1, "WWWWW", 0, "Nombres inférieurs à 10",
            "   2         0         05/03/2007         Nombres inf\xe9rieurs \xe0 10\r\n\r\n");
        row(2, 2, "RRRRR", 100, "Nombres inférieurs à 15",
            "   2        100         05/03/2007         Nombres inf\xe9rieurs \xe0 15\r\n\r\n");
        row(2, 3, "RRHRR", 92, "Nombres inférieurs à 20",
            "   2         92         05/03/2007         Nombres inf\xe9rieurs \xe0 20\r\n\r\n");
        row(3, 0, "WWWWW", 0, "Nombres inférieurs à 5",
            "   3         0         05/03/2007         Nombres inf\xe9rieurs \xe0 5\r\n\r\n");
        row(3, 1, "RRRRR", 100, "Nombres inférieurs à 10",
            "   3        100         05/03/2007         Nombres inf\xe9rieurs \xe0 10\r\n\r\n");
        row(3, 2, "RRHRR", 92, "Nombres inférieurs à 15",
            "   3         92         05/03/2007         Nombres inf\xe9rieurs \xe0 15\r\n\r\n");
        row(3, 3, "HWRRW", 52, "Nombres inférieurs à 20",
            "   3         52         05/03/2007         Nombres inf\xe9rieurs \xe0 20\r\n\r\n");
        // Levels 4 to 7 have two ranges each, so the four answer patterns are shared out among
        // them: every pattern still runs at two of these levels.
        row(4, 0, "RRRRR", 100, "Sommes inférieures à 10",
            "   4        100         05/03/2007         Sommes inf\xe9rieures \xe0 10\r\n\r\n");
        row(4, 1, "RRHRR", 92, "Sommes inférieures à 20",
            "   4         92         05/03/2007         Sommes inf\xe9rieures \xe0 20\r\n\r\n");
        row(5, 0, "RRHRR", 92, "Sommes inférieures à 10",
            "   5         92         05/03/2007         Sommes inf\xe9rieures \xe0 10\r\n\r\n");
        row(5, 1, "HWRRW", 52, "Sommes inférieures à 20",
            "   5         52         05/03/2007         Sommes inf\xe9rieures \xe0 20\r\n\r\n");
        row(6, 0, "HWRRW", 52, "Sommes inférieures à 10",
            "   6         52         05/03/2007         Sommes inf\xe9rieures \xe0 10\r\n\r\n");
        row(6, 1, "WWWWW", 0, "Sommes inférieures à 20",
            "   6         0         05/03/2007         Sommes inf\xe9rieures \xe0 20\r\n\r\n");
        row(7, 0, "WWWWW", 0, "Sommes inférieures à 10",
            "   7         0         05/03/2007         Sommes inf\xe9rieures \xe0 10\r\n\r\n");
        row(7, 1, "RRRRR", 100, "Sommes inférieures à 20",
            "   7        100         05/03/2007         Sommes inf\xe9rieures \xe0 20\r\n\r\n");
    }
    void wholeSeries() {
        QFETCH(int, level);
        QFETCH(int, k);
        QFETCH(QString, answers);
        QFETCH(int, score);
        QFETCH(QString, rangeText);
        QFETCH(QByteArray, record);
        LevelFixture<> f(level, true);
        // Lowered by hand so that its return to true after the fifth exercise can be put down to
        // the saved line.
        f.main.setResultsReadable(false);
        const QList<int> draws = drawsFor(level, k);
        f.start(k, draws);
        QCOMPARE(f.text("lblNbInf"), rangeText);

        for (int i = 0; i < 5; ++i) {
            // An exercise takes its numbers from the queue in order, one or two at a time. With
            // two numbers, the third exercise (i = 2) must hold draws 4 and 5. This catches a
            // number drawn twice or skipped between exercises.
            const QList<int> values = f.w->exercise().numbers();
            QCOMPARE(values, draws.mid(i * values.size(), values.size()));
            QCOMPARE(f.text("lblNbEssais"), QString::number(i + 1));
            f.exercise(answers[i]);
            if (i < 4) {
                QVERIFY(f.enabled("cmdSuivant"));
                // Nothing is written while the series runs: the line appears with the check of the
                // fifth answer, before Fermer is pressed.
                QVERIFY(f.resultsFile().isEmpty());
                f.press("cmdSuivant");
            }
        }
        QCOMPARE(f.w->engine().score(), score);
        QCOMPARE(f.text("lblNbPoints"), score > 0 ? QString::number(score) : QString());
        QCOMPARE(f.get<QProgressBar>("ProgressBar1")->value(), score);
        QVERIFY(!f.enabled("cmdSuivant"));
        QVERIFY(f.enabled("cmdFermer"));
        QCOMPARE(f.resultsFile(), record);
        QVERIFY(f.main.resultsReadable());
        // The whole list is compared, not just its end, so an extra recording or one out of place
        // fails too. It is read before the first tick, as the end screen adds its own recording.
        QCOMPARE(f.played(), expectedSounds(level, answers, draws));
        QVERIFY(f.t.dialogs->messages.isEmpty());

        // 92 and 100 bring the congratulation, 52 and 0 the plain end. Above 89, one answer after
        // help is the most a pupil can have: two give 84, and one failed exercise gives 80.
        const QString screen = score > 89 ? "frmBravo" : "frmFin";
        // One tick at a time, as the timer would deliver them: shown from the first
        // tick, closed at the fourth (congratulation) or third (end).
        const char* timer = score > 89 ? "Timer1" : "Timer3";
        // Just one of the two timers may run; with both active, two screens would come up over the
        // level.
        QVERIFY(f.w->findChild<QTimer*>(timer)->isActive());
        QVERIFY(!f.w->findChild<QTimer*>(score > 89 ? "Timer3" : "Timer1")->isActive());
        // The first tick is taken alone because the screen plays its recording as it opens, and
        // that has to be the last one logged at this point.
        QList<bool> shown{f.tick(timer, screen)};
        // The screen plays its recording; the main window and the level stay usable.
        QCOMPARE(f.played().last(),
                 score > 89 ? QStringLiteral("frmBravo/BRAVO") : QStringLiteral("frmFin/OLE1"));
        QVERIFY(f.main.isEnabled());
        QVERIFY(f.w->isEnabled());
        for (int tick = 2; tick <= 4; ++tick) {
            shown << f.tick(timer, screen);
        }
        // The two screens differ in length: the congratulation is still up at tick 3 and gone at
        // 4, the end screen is already gone at 3.
        const QList<bool> expected = score > 89 ? QList<bool>{true, true, true, false}
                                                : QList<bool>{true, true, false, false};
        QCOMPARE(shown, expected);
        f.press("cmdFermer");
        testing::settle();
        QVERIFY(!testing::window(QStringLiteral("frmNiveau%1").arg(level)));
        // Read again after closing, to show that Fermer neither adds a second line nor alters the
        // first.
        QCOMPARE(f.resultsFile(), record);
    }

    // In every state of a series, every control shown lies inside the window and no
    // two overlap (neighbours may share a pixel of frame, as the squares do; the
    // outline of Aide is drawn around it), the level's own controls
    // match its exercise, and each range label shows the limit the engine records.
    void controlsInPlace_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("k");
        // The rows come from the table of levels itself, so a level or range added there is
        // covered without a change here.
        for (const comptelot::LevelInfo& level : comptelot::kLevels) {
            for (int k = 0; k < int(level.ranges.size()); ++k) {
                QTest::addRow("level %d, range %d", level.number, k) << level.number << k;
            }
        }
    }
    void controlsInPlace() {
        QFETCH(int, level);
        QFETCH(int, k);
        LevelFixture<> f(level);
        f.open();
        const QString rangeLabel = ui::indexed(QStringLiteral("NbTot"), k);
        // Read now, while the choice is still on screen, for comparison with the engine's limit
        // once the series has started.
        const QString limit = f.text(rangeLabel);
        QStringList states;
        // Called once for each state of the window. A failed check inside returns from the lambda
        // and not from the test, so the later states are still looked at; the state's name in the
        // message tells them apart.
        auto look = [&f, &states](const QString& state) {
            states << state;
            QList<QWidget*> shown;
            // Direct children alone, so that all the geometries are in the window's own
            // coordinates and can be compared with its rectangle and with one another.
            for (QWidget* w : f.w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                // A squares' reader ("ui::SquareReader(Carré)") draws nothing and stands
                // over the square it reads.
                if (w->isVisible() && w->width() > 0 && !w->objectName().isEmpty() &&
                    !w->objectName().startsWith(QLatin1String("ui::SquareReader"))) {
                    shown << w;
                }
            }
            const QRect window = f.w->rect();
            for (int i = 0; i < shown.size(); ++i) {
                QVERIFY2(window.contains(shown[i]->geometry()),
                         qPrintable(state + ": " + shown[i]->objectName() + " leaves the window"));
                // Starting at i + 1 takes each pair once and keeps a control from being compared
                // with itself.
                for (int j = i + 1; j < shown.size(); ++j) {
                    const QStringList pair = {shown[i]->objectName(), shown[j]->objectName()};
                    if (pair.contains(QStringLiteral("Shape1")) &&
                        pair.contains(QStringLiteral("cmdAide"))) {
                        continue;
                    }
                    // The overlap must be at most one pixel in one direction. Two squares side by
                    // side may share a column one pixel wide over their full height; a patch of 2
                    // by 2 already fails. Controls that do not touch give an empty rectangle,
                    // which passes.
                    const QRect both = shown[i]->geometry() & shown[j]->geometry();
                    QVERIFY2(both.width() <= 1 || both.height() <= 1,
                             qPrintable(state + ": " + pair.join(QStringLiteral(" over "))));
                }
            }
        };
        look(QStringLiteral("open"));
        f.clickLabel(rangeLabel);
        // The queue is filled for the range of this row: numbers meant for another range could lie
        // outside what it draws.
        f.queue(k, drawsFor(level, k));
        f.press("CmdCommencer");
        // The limit recorded is the one the label showed.
        QCOMPARE(QString::number(f.w->engine().limit()), limit);
        QCOMPARE(f.text("lblNbInf"),
                 comptelot::rangeCaption(comptelot::levelInfo(level), f.w->engine().limit()));
        // One block of squares per block of the exercise, one box per box, each
        // square in its block's rows of five.
        const comptelot::levels::Exercise& e = f.w->exercise();
        // Two lookups pin down the size of a block: the square at the last index exists and the
        // one just after it does not. For ten squares these are indexes 9 and 10. Blocks and boxes
        // are then bounded in the same way.
        for (int b = 0; b < e.blocks().size(); ++b) {
            QVERIFY(f.w->findChild<QWidget*>(
                ui::indexed(testing::blockName(b), e.blocks()[b].size() - 1)));
            QVERIFY(!f.w->findChild<QWidget*>(
                ui::indexed(testing::blockName(b), e.blocks()[b].size())));
        }
        QVERIFY(
            !f.w->findChild<QWidget*>(ui::indexed(testing::blockName(int(e.blocks().size())), 0)));
        for (int i = 0; i < e.boxes().size(); ++i) {
            QVERIFY(f.w->findChild<QWidget*>(testing::boxName(i)));
        }
        QVERIFY(!f.w->findChild<QWidget*>(testing::boxName(int(e.boxes().size()))));
        look(QStringLiteral("answering"));
        f.giveAnswer(false);
        f.press("cmdValider");
        look(QStringLiteral("wrong"));
        f.press("cmdAide");
        look(QStringLiteral("help"));
        // The second wrong answer is entered again in full, since the help sits between the two
        // checks and the state wanted next is the one after the exercise has been failed.
        f.giveAnswer(false);
        f.press("cmdValider");
        look(QStringLiteral("second wrong"));
        // The right answer needs a fresh exercise, because the first one is over. It uses the next
        // numbers of the queue, which holds enough for a whole series.
        f.press("cmdSuivant");
        f.giveAnswer(true);
        f.press("cmdValider");
        look(QStringLiteral("right"));
        // Confirms that the six states were really visited: open, answering, wrong, help, second
        // wrong and right.
        QCOMPARE(states.size(), 6);
    }

    // The window's size and colour, the title's corner, and the orange outline
    // around Aide, which shows at a first wrong answer.
    void frameAndAideOutline_data() { levelRows(); }
    void frameAndAideOutline() {
        QFETCH(int, level);
        LevelFixture<> f(level);
        f.start(0, drawsFor(level, 0));
        QCOMPARE(f.w->size(), ui::twSize(11880, 8490));
        QCOMPARE(testing::pixel(f.w, QPoint(5, 440)), QColor(192, 255, 255));
        QCOMPARE(f.get("lblTitre")->pos(), ui::twPoint(360, 240));
        // The outline has its place from the start although it is hidden until a first wrong
        // answer.
        QCOMPARE(f.get<ui::Outline>("Shape1")->place(), ui::twRect(8520, 5400, 1335, 615));
        QVERIFY(!f.shown("Shape1"));
        f.giveAnswer(false);
        f.press("cmdValider");
        const QRect aide = f.get("cmdAide")->geometry();
        // Two points just outside the button: 2 pixels above its top edge, then 2 pixels to the
        // right of its right edge. Both must show the outline's orange and not the window's
        // background.
        QCOMPARE(testing::pixel(f.w, aide.topLeft() + QPoint(20, -2)), QColor(255, 128, 0));
        QCOMPARE(testing::pixel(f.w, aide.bottomRight() + QPoint(2, -10)), QColor(255, 128, 0));
    }

    // An open level only comes to the front: its series stays as it was.
    void reopeningKeepsTheSeries_data() { levelRows(); }
    void reopeningKeepsTheSeries() {
        QFETCH(int, level);
        LevelFixture<> f(level);
        f.start(1, drawsFor(level, 1));
        f.exercise('R');
        // The pointer is kept to tell the same window from a new one that would look alike.
        auto* first = f.w;
        f.open();
        QCOMPARE(f.w, first);
        // The first exercise has been answered but Suivant has not been pressed, so the series
        // still stands at exercise 1 with its 20 points. A restarted series would show a score of
        // 0 and the Commencer button.
        QCOMPARE(f.w->engine().exercise(), 1);
        QCOMPARE(f.w->engine().score(), 20);
        QVERIFY(!f.shown("CmdCommencer"));
        QVERIFY(f.enabled("cmdSuivant"));
    }

    // Timer1 shows the congratulation screen from its first tick to its third.
    void congratulationTicks_data() { levelRows(); }
    void congratulationTicks() {
        QFETCH(int, level);
        LevelFixture<> f(level);
        f.start(0, drawsFor(level, 0));
        auto* timer1 = f.get<QTimer>("Timer1");
        QCOMPARE(timer1->interval(), 1000);
        QVERIFY(!timer1->isActive());
        // Five right answers make 100, above the mark for the congratulation, so Timer1 runs and
        // Timer3 does not.
        f.series("RRRRR");
        QVERIFY(timer1->isActive());
        QVERIFY(!f.get<QTimer>("Timer3")->isActive());
        // One tick at a time, as the timer would deliver them.
        QList<bool> shown;
        // Two ticks more than the screen needs: it closes at the fourth, and ticks 5 and 6 must
        // neither bring it back nor raise the count, which stays at 4.
        for (int tick = 1; tick <= 6; ++tick) {
            shown << f.tick("Timer1", "frmBravo");
        }
        QCOMPARE(shown, (QList<bool>{true, true, true, false, false, false}));
        QCOMPARE(f.w->engine().screenTicks(), 4);
        QVERIFY(!timer1->isActive());
    }

    // The sound option is read at each play, not when the window opens.
    void soundOptionIsReadAtEachPlay_data() { levelRows(); }
    void soundOptionIsReadAtEachPlay() {
        QFETCH(int, level);
        LevelFixture<> f(level, false);
        f.start(1, drawsFor(level, 1));
        QVERIFY(f.played().filter("OLE").isEmpty());
        // The option is switched through the menu while the series is under way. A window that had
        // copied it at its opening would stay silent at the right answer that follows.
        f.main.action(QStringLiteral("mnuSons"))->trigger();
        QVERIFY(f.main.soundOn());
        f.exercise('R');
        QCOMPARE(f.played().last(), QStringLiteral("frmNiveau%1/OLE1").arg(level));
    }

    // A series closed before its end leaves no results line.
    void closingEarlyWritesNothing_data() { levelRows(); }
    void closingEarlyWritesNothing() {
        QFETCH(int, level);
        LevelFixture<> f(level);
        f.start(1, drawsFor(level, 1));
        // Four answers of the five: the series has points but no end, so there is nothing to
        // record yet.
        f.series("RRRR");
        f.w->close(); // title-bar close box
        testing::settle();
        QVERIFY(!testing::window(LevelWindow::windowName(level)));
        QVERIFY(f.resultsFile().isEmpty());
    }

    // Closing the level closes the screen its timer shows.
    void closingTheLevelClosesItsScreen_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("answers");
        QTest::addColumn<QString>("timer");
        QTest::addColumn<QString>("screen");
        QTest::newRow("level 2, end screen") << 2 << "WWWWW"
                                             << "Timer3"
                                             << "frmFin";
        QTest::newRow("level 6, congratulation") << 6 << "RRRRR"
                                                 << "Timer1"
                                                 << "frmBravo";
    }
    void closingTheLevelClosesItsScreen() {
        QFETCH(int, level);
        QFETCH(QString, answers);
        QFETCH(QString, timer);
        QFETCH(QString, screen);
        LevelFixture<> f(level);
        f.start(1, drawsFor(level, 1));
        f.series(answers);
        // The first tick has to bring the screen up; without this check the test could pass with a
        // screen that never opened.
        QVERIFY(f.tick(qPrintable(timer), screen));
        f.press("cmdFermer");
        testing::settle();
        // Both windows must be gone. A screen left behind would have lost the level whose timer
        // was to close it.
        QVERIFY(!testing::window(screen));
        QVERIFY(!testing::window(LevelWindow::windowName(level)));
    }

    // The results line goes to the pupil named when the series starts.
    void resultsGoToThePupilOfTheStart_data() {
        QTest::addColumn<QString>("pupil");
        QTest::addColumn<QString>("changedTo");
        QTest::addColumn<bool>("changedBeforeStart");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("noFile");
        QTest::newRow("pupil changed before the start") << "Léa"
                                                        << "Tom" << true << "Tom.txt"
                                                        << "Léa.txt";
        QTest::newRow("pupil changed after the start") << "Léa"
                                                       << "Tom" << false << "Léa.txt"
                                                       << "Tom.txt";
    }
    void resultsGoToThePupilOfTheStart() {
        QFETCH(QString, pupil);
        QFETCH(QString, changedTo);
        QFETCH(bool, changedBeforeStart);
        QFETCH(QString, file);
        QFETCH(QString, noFile);
        LevelFixture<> f(2, false, pupil);
        f.queue(0, drawsFor(2, 0));
        f.open();
        // The window shows the pupil known at its opening. The change comes after this point in
        // both rows, before or after Commencer.
        QCOMPARE(f.text("lblNomElève"), pupil);
        f.clickLabel("NbTot(0)");
        // Changed while the window is open but before Commencer, the new name gets the line
        // (Tom.txt). Changed after it, the line still goes to the pupil who began (Léa.txt). The
        // name is therefore fixed at Commencer, neither at the opening nor at the end.
        if (changedBeforeStart) {
            f.main.setPupilName(changedTo);
        }
        f.press("CmdCommencer");
        if (!changedBeforeStart && !changedTo.isEmpty()) {
            f.main.setPupilName(changedTo);
        }
        f.series("WWWWW");
        QCOMPARE(
            f.resultsFile(file),
            QByteArray(
                "   2         0         05/03/2007         Nombres inf\xe9rieurs \xe0 5\r\n\r\n"));
        // The other pupil's file must not exist at all, not even empty.
        if (!noFile.isEmpty()) {
            QVERIFY(!comptelot::data::fileExists(f.t.folder, noFile));
        }
    }

    // A results line that cannot be written is told; the series still ends.
    void failureToSaveIsTold_data() {
        QTest::addColumn<QString>("pupil");
        QTest::addColumn<bool>("folderInTheWay");
        QTest::newRow("a folder in the way of the file") << "Léa" << true;
        // Joined to the results folder, this name would lead to a place outside it, so the save
        // has to be refused before a file is made.
        QTest::newRow("a name that must not name a file") << "../CLASSES" << false;
        // A default pupil saved with no pupil chosen: never a file named ".txt".
        QTest::newRow("no pupil name") << "" << false;
    }
    void failureToSaveIsTold() {
        QFETCH(QString, pupil);
        QFETCH(bool, folderInTheWay);
        LevelFixture<> f(2, false, pupil);
        if (folderInTheWay) {
            // A folder that already bears the name of the results file makes opening that file
            // fail, which gives a write error without touching access rights.
            QVERIFY(f.t.folder.mkdir(pupil + ".txt"));
        }
        // Must still be false afterwards: a failed save gives no results to read, so the flag may
        // not be raised just because the series ended.
        f.main.setResultsReadable(false);
        f.start(0, drawsFor(2, 0));
        f.series("RRRRR");
        QCOMPARE(f.t.dialogs->messages.size(), 1);
        const auto& shown = f.t.dialogs->messages[0];
        QCOMPARE(shown.title, QStringLiteral("Erreur"));
        QCOMPARE(shown.icon, ui::Icon::Critical);
        // Only the start of the message is held; what follows it is free to vary.
        QVERIFY(shown.text.startsWith(
            QStringLiteral("Les résultats de cette série n'ont pas pu être enregistrés")));
        QVERIFY(!f.main.resultsReadable());
        // The failure must not trap the pupil: Fermer is open and the congratulation for the 100
        // points is still on its way.
        QVERIFY(f.enabled("cmdFermer"));
        QVERIFY(f.get<QTimer>("Timer1")->isActive());
        // In the first row the path does exist, but as the folder made above, so that row is let
        // through. In the other two nothing may have been created under the name.
        QVERIFY(!QFileInfo::exists(f.t.folder.filePath(pupil + ".txt")) || folderInTheWay);
    }

    // The fonts and colours of each level's question and answer controls.
    void looks_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("name");
        QTest::addColumn<qreal>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("back"); // invalid: the window's background
        const QColor darkBlue(0, 0, 192);
        const QColor lightGreen(128, 255, 128);
        const QColor magenta(192, 0, 192);
        const QColor paleGreen(192, 255, 192);
        const QColor window(192, 255, 255);
        const auto row = [](int level, const char* name, qreal points, bool bold, QColor text,
                            QColor back) {
            QTest::addRow("%d %s", level, name)
                << level << QString::fromUtf8(name) << points << bold << text << back;
        };
        // Levels 1 and 2 share the same look, as do 6 and 7 further down, so one loop writes the
        // rows of both.
        for (int level : {1, 2}) {
            row(level, "lbl1", 72, false, darkBlue, lightGreen);
            row(level, "lblAide", 15.75, true, magenta, paleGreen);
        }
        row(3, "Text1", 72, false, Qt::black, lightGreen);
        row(3, "lblAide", 12, true, magenta, paleGreen);
        row(4, "Text1", 60, false, Qt::black, lightGreen);
        row(4, "Text2", 60, false, Qt::black, lightGreen);
        row(4, "lblSigne", 60, true, Qt::black, window);
        row(4, "lblAide1", 11.25, true, magenta, paleGreen);
        row(4, "lblAide2", 11.25, true, magenta, paleGreen);
        row(5, "lbl1", 60, false, darkBlue, lightGreen);
        row(5, "lbl2", 60, false, darkBlue, lightGreen);
        row(5, "lblSigne", 60, true, Qt::black, window);
        row(5, "lblAide1", 11.25, true, magenta, paleGreen);
        row(5, "lblAide2", 11.25, true, magenta, paleGreen);
        for (int level : {6, 7}) {
            row(level, "lbl1", 36, false, darkBlue, lightGreen);
            row(level, "lbl2", 36, false, darkBlue, lightGreen);
            row(level, "lblSigne", 48, true, Qt::black, window);
            row(level, "lblSigne2", 48, true, Qt::black, window);
            row(level, "Text1", 48, false, Qt::black, lightGreen);
            row(level, "lblAide1", 21.75, true, magenta, paleGreen);
        }
    }
    void looks() {
        QFETCH(int, level);
        QFETCH(QString, name);
        QFETCH(qreal, points);
        QFETCH(bool, bold);
        QFETCH(QColor, text);
        QFETCH(QColor, back);
        LevelFixture<> f(level);
        f.open();
        QWidget* widget = f.get(name);
        QCOMPARE(widget->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(widget->font().pointSizeF(), points);
        QCOMPARE(widget->font().bold(), bold);
        QCOMPARE(widget->palette().color(QPalette::Text), text);
        // Question labels and boxes stay hidden until a series runs, so one is started before a
        // pixel is read. The numbers drawn do not matter here, so none are queued.
        f.clickLabel("NbTot(0)");
        f.press("CmdCommencer");
        widget->show(); // help labels wait for Aide; their look is already set
        // Read close to the corner, to get the background colour and not the text drawn over it.
        QCOMPARE(testing::pixel(widget, QPoint(3, 3)), back);
    }

    // Typed characters pass the box's filter or not; editing keys always work,
    // except Backspace, which Text2 of level 4 discards.
    void keyFilters_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("backspace");
        for (int level : {3, 4, 6, 7}) {
            // Letters, spaces, signs, separators and an accented letter are mixed in with the
            // digits, and just the digits are kept, in the order typed.
            QTest::addRow("%d Text1", level) << level << "Text1"
                                             << "1a 2-+3,.4é/5*Z"
                                             << "12345" << true;
        }
        QTest::newRow("4 Text2") << 4 << "Text2"
                                 << "x9 8!7ç"
                                 << "987" << false;
    }
    void keyFilters() {
        QFETCH(int, level);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(bool, backspace);
        LevelFixture<> f(level);
        f.start(1, {1, 1});
        ui::TextBox* b = f.box(box);
        testing::type(b, typed);
        QCOMPARE(b->text(), kept);
        QTest::keyClick(b, Qt::Key_Backspace);
        // Backspace takes the last digit from Text1, 12345 to 1234, but leaves 987 whole in Text2.
        const QString afterBackspace = backspace ? kept.chopped(1) : kept;
        QCOMPARE(b->text(), afterBackspace);
        QTest::keyClick(b, Qt::Key_Home);
        QTest::keyClick(b, Qt::Key_Right);
        QTest::keyClick(b, Qt::Key_Delete);
        // Home and Right put the cursor after the first digit, so Delete removes the second: 1234
        // becomes 134, and 987 becomes 97. This shows that Delete works even where Backspace does
        // not.
        QCOMPARE(b->text(), afterBackspace.left(1) + afterBackspace.mid(2));
        QTest::keyClick(b, Qt::Key_End);
        testing::type(b, "0");
        // A digit typed at the end is still accepted after all this, giving 1340 or 970.
        QCOMPARE(b->text(), afterBackspace.left(1) + afterBackspace.mid(2) + "0");
    }

    // Text that arrives without typing (paste by Ctrl+V or Shift+Insert, a drop,
    // the middle button's paste) keeps only the digits, as typing would.
    void pastedTextKeepsDigitsOnly_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("box");
        for (int level : {3, 4, 6, 7}) {
            QTest::addRow("%d Text1", level) << level << "Text1";
        }
        QTest::newRow("4 Text2") << 4 << "Text2";
    }
    void pastedTextKeepsDigitsOnly() {
        QFETCH(int, level);
        QFETCH(QString, box);
        LevelFixture<> f(level);
        f.start(1, {1, 1});
        ui::TextBox* b = f.box(box);
        QClipboard* clipboard = QGuiApplication::clipboard();
        // Besides letters and signs, the text holds an Arabic-Indic three and a full-width seven.
        // Unicode counts both as digits, but the expected 12358 leaves them out, so a general
        // digit test would not do as the filter. The 8 after the line break must survive.
        const QString hostile = QStringLiteral("12abc -3  5\u0663\uFF17\n8");
        clipboard->setText(hostile);
        QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(b->text(), QStringLiteral("12358"));
        // Emptied first, as the second paste would otherwise be added to the first and give
        // 1235812358.
        b->clear();
        QTest::keyClick(b, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(b->text(), QStringLiteral("12358"));

        // A drop between the 1 and the 2.
        b->setText(QStringLiteral("12"));
        b->setCursorPosition(1);
        QMimeData dropped;
        dropped.setText(QStringLiteral("x9-"));
        // A real drag enters the widget before it drops, so the events are sent in that order.
        // They hold a mere pointer to the data, which therefore has to live until both have been
        // handled.
        QDragEnterEvent enter(b->rect().center(), Qt::CopyAction, &dropped, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(b, &enter);
        QDropEvent drop(QPointF(b->rect().center()), Qt::CopyAction, &dropped, Qt::LeftButton,
                        Qt::NoModifier);
        QCoreApplication::sendEvent(b, &drop);
        QCOMPARE(b->text(), QStringLiteral("192"));

        // The middle button pastes from the selection clipboard, which only some platforms have;
        // elsewhere this part is skipped.
        if (clipboard->supportsSelection()) {
            b->clear();
            clipboard->setText(hostile, QClipboard::Selection);
            QTest::mouseClick(b, Qt::MiddleButton);
            QCOMPARE(b->text(), QStringLiteral("12358"));
        }
    }

    // The drills keep whatever is pasted, as they keep whatever is typed.
    void drillsKeepAnyText() {
        // The services are declared before the main window, so they are destroyed after it; the
        // window is built on a reference to them.
        TestServices t;
        comptelot::MainWindow w(*t.services);
        w.action("mnuDoubles")->trigger();
        auto* answer = testing::child<QLineEdit>(testing::window("frmDoubles"), "txtRésult(1)");
        // Stops here if the field was not found, before the pointer is used.
        QVERIFY(answer);
        QGuiApplication::clipboard()->setText(QStringLiteral("12abc"));
        answer->setFocus();
        answer->paste();
        QCOMPARE(answer->text(), QStringLiteral("12abc"));
        testing::settle();
    }

    // Each level as drawn during an exercise and after a second wrong answer;
    // with COMPTELOT_SCREENSHOTS set to a folder, the pictures are kept there.
    void drawnWindow_data() { levelRows(); }
    void drawnWindow() {
        QFETCH(int, level);
        LevelFixture<> f(level);
        // 7 and 4 put the border between coloured and other squares at known places: indexes 6 and
        // 7 in the top block, 3 and 4 in the bottom one. The points read further down rest on
        // these numbers.
        f.start(1, {7, 4});
        const auto at = [](int leftTw, int topTw) { return ui::twPoint(leftTw, topTw); };
        // A point inside square i of a block, below its caption.
        const auto inSquare = [&](int i, int top) {
            // Squares are 1200 apart, five to a row. Square 6 is in column 1 of row 1: with the
            // top block at 2760, its point is 360 + 1200 + 100 = 1660 across and 2760 + 1200 +
            // 1000 = 4960 down.
            return at(360 + 1200 * (i % 5) + 100, top + 1200 * (i / 5) + 1000);
        };
        const bool colouring = level == 1 || level == 2 || level == 5;
        const bool twoBlocks = level >= 4;
        // All these answers are wrong on purpose, so the two checks below can reach the
        // second-wrong picture: two squares instead of 7 or 7 + 4, 5 in place of 4 at level 4, and
        // 6 instead of 7 or 11.
        if (colouring) {
            f.colour({0, 1});
        } else if (level == 4) {
            testing::type(f.box(), "7");
            testing::type(f.box("Text2"), "5");
        } else {
            testing::type(f.box(), "6");
        }
        QImage image = f.grab(QStringLiteral("level%1-series").arg(level));
        const QColor background(192, 255, 255);
        const QColor lightGreen(128, 255, 128);
        QCOMPARE(image.pixelColor(at(7800 + 60, 240 + 60)), QColor(255, 255, 192)); // lblNiveau
        QCOMPARE(image.pixelColor(at(level <= 2 ? 5280 : 5460, 1890)), QColor(192, 192, 255));
        QCOMPARE(image.pixelColor(at(level <= 2 ? 9645 : 9780, 1890)), QColor(255, 224, 192));
        QCOMPARE(image.pixelColor(at(7920 + 60, 6240 + 550)), QColor(224, 224, 224));
        if (colouring) {
            QCOMPARE(image.pixelColor(inSquare(0, 2760)), kYellow);
            QCOMPARE(image.pixelColor(inSquare(2, 2760)), kWhite);
        } else if (level == 7) {
            // Level 7 hides its squares until the help, so the window's background shows where the
            // first one will be.
            QCOMPARE(image.pixelColor(inSquare(0, 2760)), background);
        } else {
            QCOMPARE(image.pixelColor(inSquare(6, 2760)), kYellow);
            // Level 6 shows just as many squares as the number counts, so the eighth place is
            // background; levels 3 and 4 show the whole block and leave it white.
            QCOMPARE(image.pixelColor(inSquare(7, 2760)), level == 6 ? background : kWhite);
        }
        if (twoBlocks && level != 7) {
            // At level 5 the pupil coloured only the top block, so the bottom one is still white;
            // at levels 4 and 6 its first four squares are the second number.
            QCOMPARE(image.pixelColor(inSquare(3, 5640)), colouring ? kWhite : kYellow);
            QCOMPARE(image.pixelColor(inSquare(4, 5640)), level == 6 ? background : kWhite);
        }
        switch (level) {
        case 1:
        case 2:
            QCOMPARE(image.pixelColor(at(8160 + 100, 2280 + 1700)), lightGreen); // lbl1
            break;
        case 3:
            QCOMPARE(image.pixelColor(at(8040 + 100, 2280 + 1600)), lightGreen); // Text1
            break;
        case 4:
            QCOMPARE(image.pixelColor(at(6840 + 100, 2400 + 1300)), lightGreen); // Text1
            QCOMPARE(image.pixelColor(at(9480 + 100, 2400 + 1300)), lightGreen); // Text2
            break;
        case 5:
            QCOMPARE(image.pixelColor(at(6840 + 100, 2400 + 1300)), lightGreen); // lbl1
            QCOMPARE(image.pixelColor(at(9480 + 100, 2400 + 1300)), lightGreen); // lbl2
            break;
        default:
            QCOMPARE(image.pixelColor(at(6600 + 60, 2640 + 780)), lightGreen);    // lbl1
            QCOMPARE(image.pixelColor(at(8280 + 60, 2640 + 780)), lightGreen);    // lbl2
            QCOMPARE(image.pixelColor(at(10200 + 100, 2400 + 1100)), lightGreen); // Text1
            break;
        }

        f.press("cmdValider");
        QCOMPARE(f.grab(QStringLiteral("level%1-first-wrong").arg(level))
                     .pixelColor(at(8400 + 60, 4440 + 680)),
                 QColor(255, 192, 255)); // lblFaux
        f.press("cmdAide");
        f.grab(QStringLiteral("level%1-help").arg(level));
        // The same answer is checked a second time, since nothing was entered after the help.
        f.press("cmdValider");
        image = f.grab(QStringLiteral("level%1-second-wrong").arg(level));
        // Label4 sits higher at levels 6 and 7, so the point read inside it moves with its top
        // edge.
        const int label4Top = level >= 6 ? 4200 : 4440;
        QCOMPARE(image.pixelColor(at(7440 + 60, label4Top + 680)), QColor(192, 192, 255));
        const QColor answer = colouring ? kBlue : kYellow;
        QCOMPARE(image.pixelColor(inSquare(6, 2760)), answer);
        // By now level 7 shows its squares as well, so both levels with a full addition have
        // background past the number, where level 7 alone had it everywhere during the exercise.
        QCOMPARE(image.pixelColor(inSquare(7, 2760)), level >= 6 ? background : kWhite);
        if (twoBlocks) {
            QCOMPARE(image.pixelColor(inSquare(3, 5640)), answer);
            QCOMPARE(image.pixelColor(inSquare(4, 5640)), level >= 6 ? background : kWhite);
        }
    }

    // Where the focus goes: the range group when the window opens; the first answer
    // box or the first square at Commencer and Suivant (level 4's Commencer moves
    // none: the focus leaves the hidden CmdCommencer for the next control,
    // Text1); cmdSuivant when an exercise is over; cmdFermer at the end.
    void focusMoves_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("answer");
        for (int level = 1; level <= comptelot::levelCount; ++level) {
            // The first control the pupil answers with: the first square where squares are
            // coloured, the first box elsewhere.
            QTest::addRow("%d", level) << level << (colouring(level) ? "Carré(0)" : "Text1");
        }
    }
    void focusMoves() {
        QFETCH(int, level);
        QFETCH(QString, answer);
        LevelFixture<> f(level);
        f.open();
        QApplication::setActiveWindow(f.w);
        // Asks the window for its own focus child. There may be none, and an empty name then makes
        // the comparison fail with a readable message instead of following a null pointer.
        const auto focused = [&] {
            return f.w->focusWidget() ? f.w->focusWidget()->objectName() : QString();
        };
        QCOMPARE(focused(), QStringLiteral("NbTot(0)"));
        f.clickLabel("NbTot(0)");
        f.press("CmdCommencer");
        QCOMPARE(focused(), answer);
        f.exercise('R');
        QCOMPARE(focused(), QStringLiteral("cmdSuivant"));
        f.press("cmdSuivant");
        QCOMPARE(focused(), answer);
        f.exercise('W');
        QCOMPARE(focused(), QStringLiteral("cmdSuivant"));
        // Exercises three to five; the first two were answered above. The last is failed, to show
        // that Fermer gets the focus at the end of the series even after a wrong answer, where
        // Suivant got it before.
        for (int i = 2; i < 5; ++i) {
            f.press("cmdSuivant");
            f.exercise(i == 4 ? 'W' : 'R');
        }
        QVERIFY(f.w->engine().finished());
        QCOMPARE(focused(), QStringLiteral("cmdFermer"));
    }
};

COMPTELOT_TEST_MAIN(TestLevels)
#include "tst_levels.moc"
