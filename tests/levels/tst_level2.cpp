// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/Level2.h"
#include "support/LevelFixture.h"
#include "support/RecordingDialogs.h"
#include "ui/Geometry.h"
#include "ui/Outline.h"

#include <QProgressBar>

using comptelot::levels::Level2Window;

namespace {

using testing::kBlue;
using testing::kGreen;
using testing::kWhite;
using testing::kYellow;

// Level 2 driven through its controls.
struct Fixture : testing::LevelFixture<Level2Window> {
    explicit Fixture(bool sound = false, const QString& pupil = QStringLiteral("Léa"))
        : LevelFixture(2, sound, pupil) {}

    void colourCount(int count) {
        QList<int> indices;
        for (int i = 0; i < count; ++i) {
            indices << 19 - i; // from the end of the grid: any squares count
        }
        colour(indices);
    }
    void clearColours() { uncolour(); }
    // One exercise: R right first, H wrong (too few) then right after help, W wrong twice.
    void answer(QChar how) {
        const int n = w->target();
        if (how == QLatin1Char('R')) {
            colourCount(n);
            press("cmdValider");
            return;
        }
        colourCount(n - 1);
        press("cmdValider");
        press("cmdAide");
        clearColours();
        if (how == QLatin1Char('H')) {
            colourCount(n);
        } else {
            colourCount(n + 1);
        }
        press("cmdValider");
    }
    // A whole series answered as answer() does, Suivant between the exercises.
    void answerSeries(const QString& answers) {
        for (int i = 0; i < answers.size(); ++i) {
            answer(answers[i]);
            if (i + 1 < answers.size()) {
                press("cmdSuivant");
            }
        }
    }
};

QByteArray line(int score, int limit) {
    return testing::resultsLine(2, score, limit);
}

} // namespace

class TestLevel2 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void openingAndRangeChoice() {
        Fixture f;
        f.open();
        QVERIFY(f.w);
        QCOMPARE(f.w->windowTitle(),
                 QStringLiteral("Colorier le nombre de cases indiqué sur l'écran"));
        QCOMPARE(f.text("lblNomElève"), QStringLiteral("Léa"));
        QCOMPARE(f.text("lblClasse"), QStringLiteral("CP"));
        QCOMPARE(f.text("lblNiveau"), QStringLiteral("Niveau 2"));
        QCOMPARE(f.text("Label1"), QStringLiteral("Colorier les cases"));
        for (const char* hidden :
             {"ProgressBar1", "lbl1", "lblNbEssais", "cmdSuivant", "cmdFermer", "cmdAide",
              "cmdValider", "Shape1", "lblAide", "lblFaux", "lblNbInf", "Label3", "Label4",
              "Carré(0)", "Carré(19)", "lblEssais", "lblScore", "lblNbPoints"}) {
            QVERIFY2(!f.shown(QString::fromUtf8(hidden)), hidden);
        }
        QVERIFY(f.shown("lblConsDép"));
        QVERIFY(f.shown("CmdCommencer"));
        QVERIFY(!f.enabled("CmdCommencer"));
        QStringList captions;
        for (int k = 0; k < 4; ++k) {
            auto* label = f.get<ui::SquareLabel>(ui::indexed(QStringLiteral("NbTot"), k));
            QVERIFY(label->isVisible());
            QCOMPARE(label->colour(), kWhite);
            captions << label->text();
        }
        QCOMPARE(captions, (QStringList{"5", "10", "15", "20"}));

        f.clickLabel("NbTot(1)");
        QCOMPARE(f.w->engine().range(), 9);
        QVERIFY(f.enabled("CmdCommencer"));
        f.clickLabel("NbTot(3)");
        QCOMPARE(f.w->engine().range(), 19);
        QCOMPARE(f.get<ui::SquareLabel>("NbTot(1)")->colour(), kWhite);
        QCOMPARE(testing::pixel(f.get("NbTot(3)")), kGreen);
        f.clickLabel("NbTot(3)");
        QCOMPARE(f.get<ui::SquareLabel>("NbTot(3)")->colour(), kGreen);
        QCOMPARE(f.w->engine().range(), 19);
    }

    void commencerShowsTheFirstExercise() {
        Fixture f(true);
        f.start(3, {7});
        QCOMPARE(f.text("lbl1"), QStringLiteral("7"));
        QCOMPARE(f.text("lblNbInf"), QStringLiteral("Nombres inférieurs à 20"));
        QCOMPARE(f.text("lblNbEssais"), QStringLiteral("1"));
        QCOMPARE(f.text("lblNbPoints"), QString());
        QVERIFY(f.shown("lblNbPoints"));
        QVERIFY(!f.shown("CmdCommencer"));
        QVERIFY(!f.shown("NbTot(0)"));
        QVERIFY(!f.shown("lblConsDép"));
        QVERIFY(f.shown("cmdSuivant") && !f.enabled("cmdSuivant"));
        QVERIFY(f.shown("cmdFermer") && !f.enabled("cmdFermer"));
        QVERIFY(f.shown("cmdValider") && f.enabled("cmdValider"));
        QVERIFY(!f.shown("cmdAide"));
        QCOMPARE(f.get<QProgressBar>("ProgressBar1")->value(), 0);
        for (int i = 0; i < 20; ++i) {
            QVERIFY(f.square(i)->isVisible());
            QCOMPARE(f.square(i)->colour(), kWhite);
            QCOMPARE(f.square(i)->toolTip(),
                     QStringLiteral("Clique sur cette case pour changer sa couleur."));
        }
        QCOMPARE(*f.t.sounds, QStringList{"frmNiveau2/OLE2"});
    }

    void clickTogglesColour() {
        Fixture f;
        f.start(1, {3});
        f.colour({4});
        QCOMPARE(testing::pixel(f.square(4)), kYellow);
        f.colour({4});
        QCOMPARE(testing::pixel(f.square(4)), kWhite);
        f.colour({4, 4, 9});
        QCOMPARE(f.yellow(), 1);
    }

    void anyNSquaresAnywhereAreRight_data() {
        QTest::addColumn<QList<int>>("squares");
        QTest::newRow("first row") << QList<int>{0, 1, 2, 3, 4};
        QTest::newRow("scattered") << QList<int>{19, 0, 7, 13, 11};
        QTest::newRow("with a change of mind") << QList<int>{2, 2, 5, 6, 7, 8, 2};
    }
    void anyNSquaresAnywhereAreRight() {
        QFETCH(QList<int>, squares);
        Fixture f(true);
        f.start(1, {5});
        f.colour(squares);
        f.press("cmdValider");
        QVERIFY(f.shown("Label3"));
        QCOMPARE(f.text("lblNbPoints"), QStringLiteral("20"));
        QCOMPARE(f.get<QProgressBar>("ProgressBar1")->value(), 20);
        QVERIFY(f.enabled("cmdSuivant"));
        QVERIFY(!f.enabled("cmdValider"));
        QVERIFY(!f.square(0)->isEnabled());
        QCOMPARE(f.t.sounds->last(), QStringLiteral("frmNiveau2/OLE1"));
        f.colour({10}); // disabled squares ignore clicks
        QCOMPARE(f.yellow(), 5);
    }

    void wrongThenHelp_data() {
        QTest::addColumn<int>("coloured");
        QTest::addColumn<QString>("help");
        QTest::addColumn<QString>("recording");
        QTest::newRow("empty grid") << 0 << "Tu n'as pas colorié assez de cases !"
                                    << "OLE6";
        QTest::newRow("too few") << 3 << "Tu n'as pas colorié assez de cases !"
                                 << "OLE6";
        QTest::newRow("too many") << 9 << "Tu as colorié trop de cases !"
                                  << "OLE5";
    }
    void wrongThenHelp() {
        QFETCH(int, coloured);
        QFETCH(QString, help);
        QFETCH(QString, recording);
        Fixture f(true);
        f.start(3, {6});
        f.colourCount(coloured);
        f.press("cmdValider");
        QVERIFY(f.shown("lblFaux"));
        QVERIFY(f.shown("cmdAide") && f.enabled("cmdAide"));
        QVERIFY(f.shown("Shape1"));
        QVERIFY(!f.enabled("cmdValider"));
        QVERIFY(!f.enabled("cmdSuivant"));
        QVERIFY(!f.square(0)->isEnabled());
        QCOMPARE(f.t.sounds->last(), QStringLiteral("frmNiveau2/OLE4"));
        f.press("cmdValider"); // out of reach until Aide
        QCOMPARE(f.w->engine().wrongAnswers(), 1);

        f.press("cmdAide");
        QVERIFY(!f.shown("lblFaux"));
        QVERIFY(f.shown("cmdAide") && !f.enabled("cmdAide"));
        QVERIFY(f.shown("Shape1"));
        QVERIFY(f.enabled("cmdValider"));
        QVERIFY(f.shown("lblAide"));
        QCOMPARE(f.text("lblAide"), help);
        QCOMPARE(f.t.sounds->last(), "frmNiveau2/" + recording);
        QVERIFY(f.square(0)->isEnabled());
        QCOMPARE(f.yellow(), coloured); // the pupil's colouring stays

        f.clearColours();
        f.colour({1, 3, 5, 7, 9, 11});
        f.press("cmdValider");
        QVERIFY(f.shown("Label3"));
        QVERIFY(!f.shown("cmdAide"));
        QVERIFY(!f.shown("Shape1"));
        QVERIFY(!f.shown("lblAide"));
        QCOMPARE(f.text("lblNbPoints"), QStringLiteral("12"));
    }

    void wrongTwiceShowsTheBlueAnswer() {
        Fixture f(true);
        f.start(2, {7});
        f.colour({19, 18});
        f.press("cmdValider");
        f.press("cmdAide");
        f.colour({10, 11, 12, 13, 14, 15, 16, 17});
        f.press("cmdValider");
        QVERIFY(f.shown("Label4"));
        QCOMPARE(
            f.text("Label4"),
            QStringLiteral("Tu t'es encore trompé ! Regarde la bonne réponse. (Cases bleues)"));
        QVERIFY(!f.shown("cmdAide"));
        QVERIFY(!f.shown("Shape1"));
        QVERIFY(!f.shown("lblAide"));
        QVERIFY(f.enabled("cmdSuivant"));
        QCOMPARE(f.text("lblNbPoints"), QString()); // no right answer yet: never "0"
        QCOMPARE(f.t.sounds->mid(1),
                 (QStringList{"frmNiveau2/OLE4", "frmNiveau2/OLE6", "frmNiveau2/OLE7"}));
        for (int i = 0; i < 20; ++i) {
            QVERIFY(!f.square(i)->isEnabled());
            const QPoint corner(8, 50); // below the caption, inside the frame
            if (i < 7) {
                QCOMPARE(testing::pixel(f.square(i), corner), kBlue);
                QCOMPARE(f.square(i)->text(), QString::number(i + 1));
            } else {
                QCOMPARE(testing::pixel(f.square(i), corner), kWhite);
                QCOMPARE(f.square(i)->text(), QString());
            }
        }

        f.t.queueRandom({TestServices::forDraw(2, 14)});
        f.press("cmdSuivant");
        QCOMPARE(f.text("lbl1"), QStringLiteral("2"));
        QCOMPARE(f.text("lblNbEssais"), QStringLiteral("2"));
        QVERIFY(!f.shown("Label4"));
        QVERIFY(!f.enabled("cmdSuivant"));
        QVERIFY(f.enabled("cmdValider"));
        for (int i = 0; i < 20; ++i) {
            QVERIFY(f.square(i)->isEnabled());
            QCOMPARE(f.square(i)->colour(), kWhite);
            QCOMPARE(f.square(i)->text(), QString());
        }
        QCOMPARE(f.t.sounds->last(), QStringLiteral("frmNiveau2/OLE2"));
    }

    void drawsStayInTheRange_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<float>("u");
        QTest::addColumn<QString>("shown");
        QTest::newRow("5, lowest") << 0 << 0.0f << "1";
        QTest::newRow("5, highest") << 0 << 0.9999f << "4";
        QTest::newRow("20, highest") << 3 << 0.99999994f << "19";
    }
    void drawsStayInTheRange() {
        QFETCH(int, k);
        QFETCH(float, u);
        QFETCH(QString, shown);
        Fixture f;
        f.t.queueRandom({u});
        f.open();
        f.clickLabel(ui::indexed(QStringLiteral("NbTot"), k));
        f.press("CmdCommencer");
        QCOMPARE(f.text("lbl1"), shown);
    }

    void wholeSeries_data() {
        QTest::addColumn<QString>("answers");
        QTest::addColumn<bool>("sound");
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("screen");
        QTest::newRow("100, sound on") << "RRRRR" << true << line(100, 10) << "frmBravo";
        QTest::newRow("92, sound off") << "RRHRR" << false << line(92, 10) << "frmBravo";
        QTest::newRow("84, sound on") << "HRRRH" << true << line(84, 10) << "frmFin";
        QTest::newRow("0, sound on") << "WWWWW" << true << line(0, 10) << "frmFin";
    }
    void wholeSeries() {
        QFETCH(QString, answers);
        QFETCH(bool, sound);
        QFETCH(QByteArray, record);
        QFETCH(QString, screen);
        Fixture f(sound);
        f.main.setResultsReadable(false);
        f.start(1, {3, 9, 1, 5, 7});
        QStringList expectedSounds{"OLE2"};
        for (int i = 0; i < 5; ++i) {
            const QChar how = answers[i];
            f.answer(how);
            expectedSounds << (how == QLatin1Char('R')   ? QStringList{"OLE1"}
                               : how == QLatin1Char('H') ? QStringList{"OLE4", "OLE6", "OLE1"}
                                                         : QStringList{"OLE4", "OLE6", "OLE7"});
            if (i < 4) {
                QVERIFY(f.resultsFile().isEmpty());
                f.press("cmdSuivant");
                expectedSounds << "OLE2";
            }
        }
        QVERIFY(!f.enabled("cmdSuivant"));
        QVERIFY(f.enabled("cmdFermer"));
        QCOMPARE(f.resultsFile(), record);
        QVERIFY(f.main.resultsReadable());
        QVERIFY(f.t.dialogs->messages.isEmpty());
        if (record.contains(" 0 ")) {
            QCOMPARE(f.text("lblNbPoints"), QString());
        }

        // Timer1 or Timer3 shows the screen from the first tick and closes it later.
        QVERIFY(!testing::window(screen));
        const char* timer = screen == "frmBravo" ? "Timer1" : "Timer3";
        QVERIFY(f.tick(timer, screen));
        QVERIFY(testing::window(screen)->isVisible());
        QVERIFY(f.main.isEnabled());
        QVERIFY(f.w->isEnabled());
        while (f.tick(timer, screen)) {
        }
        QVERIFY(!f.w->findChild<QTimer*>("Timer1")->isActive());
        QVERIFY(!f.w->findChild<QTimer*>("Timer3")->isActive());
        const QString closingScreen = screen == "frmBravo" ? "frmBravo/BRAVO" : "frmFin/OLE1";
        QStringList played;
        for (const QString& s : expectedSounds) {
            played << "frmNiveau2/" + s;
        }
        played << closingScreen;
        QCOMPARE(*f.t.sounds, sound ? played : QStringList());

        f.press("cmdFermer"); // exactly one line per finished series
        testing::settle();
        QCOMPARE(f.resultsFile(), record);
    }

    // The window as drawn during a series and after a second wrong answer; with
    // COMPTELOT_SCREENSHOTS set to a folder, the pictures are kept there.
    void drawnWindow() {
        Fixture f;
        f.start(3, {7});
        f.colour({0, 6, 12});
        const auto at = [](int leftTw, int topTw) { return ui::twPoint(leftTw, topTw); };
        QImage image = f.grab("level2-series");
        QCOMPARE(image.pixelColor(at(360 + 600, 2760 + 1000)), kYellow);                // Carré(0)
        QCOMPARE(image.pixelColor(at(360 + 1200 + 600, 2760 + 1000)), kWhite);          // Carré(1)
        QCOMPARE(image.pixelColor(at(8160 + 100, 2280 + 1700)), QColor(128, 255, 128)); // lbl1
        QCOMPARE(image.pixelColor(at(7800 + 60, 240 + 60)), QColor(255, 255, 192));     // lblNiveau
        QCOMPARE(image.pixelColor(at(5220 + 60, 1440 + 450)), QColor(192, 192, 255));
        QCOMPARE(image.pixelColor(at(9585 + 60, 1440 + 450)), QColor(255, 224, 192));
        QCOMPARE(image.pixelColor(at(7920 + 60, 6240 + 550)), QColor(224, 224, 224));

        f.press("cmdValider");
        image = f.grab("level2-first-wrong");
        QCOMPARE(image.pixelColor(at(8400 + 60, 4440 + 680)), QColor(255, 192, 255)); // lblFaux
        f.press("cmdAide");
        QCOMPARE(testing::pixel(f.get("lblAide"), QPoint(4, 4)), QColor(192, 255, 192));
        f.press("cmdValider");
        image = f.grab("level2-second-wrong");
        QCOMPARE(image.pixelColor(at(7440 + 60, 4440 + 680)), QColor(192, 192, 255)); // Label4
        for (int i = 0; i < 20; ++i) {
            const QPoint inside = at(360 + 1200 * (i % 5) + 100, 2760 + 1200 * (i / 5) + 1000);
            QCOMPARE(image.pixelColor(inside), i < 7 ? kBlue : kWhite);
        }
    }

    // Level 2's own controls; the places common to all levels are checked with
    // the other levels.
    void layout() {
        Fixture f;
        f.start(3, {7});
        const struct {
            const char* name;
            QRect place;
        } places[] = {
            {"lbl1", ui::twRect(8160, 2280, 2055, 1815)},
            {"lblAide", ui::twRect(6840, 4560, 4695, 495)},
            {"Carré(0)", ui::twRect(360, 2760, 1215, 1215)},
            {"Carré(7)", ui::twRect(2760, 3960, 1215, 1215)},
            {"Carré(19)", ui::twRect(5160, 6360, 1215, 1215)},
        };
        for (const auto& p : places) {
            QCOMPARE(f.get(QString::fromUtf8(p.name))->geometry(), p.place);
        }
        QCOMPARE(testing::pixel(f.get("lbl1"), QPoint(4, 100)), QColor(128, 255, 128));
    }
};

COMPTELOT_TEST_MAIN(TestLevel2)
#include "tst_level2.moc"
