// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/Level1.h"
#include "support/LevelFixture.h"

using comptelot::levels::Level1Window;
using testing::kBlue;
using testing::kWhite;

namespace {

// Checks level 1, where the number is given by a recording and lbl1 hides it until the exercise is
// over. A test builds a Fixture around a Level1Window, sets the numbers to come, answers through
// the level's buttons, then compares labels, squares and the list of recordings with the expected
// ones. The order of presses matters: cmdValider sends an answer, cmdAide follows a first wrong
// one, and cmdSuivant opens the next exercise. Each test makes its own Fixture, so no state passes
// between them.
struct Fixture : testing::LevelFixture<Level1Window> {
    explicit Fixture(bool sound = false) : LevelFixture(1, sound) {}
};

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table whose
// columns QFETCH reads by name, so a renamed column must be changed in both slots.
class TestLevel1 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The number is said at each exercise even with the sound option off; nothing
    // else is heard then, and there is no start recording.
    void numbersAreHeardWithTheSoundOff() {
        Fixture f(false);
        // The list holds the numbers of successive exercises: 7 is heard at once, 12 and 3 after
        // the two presses of cmdSuivant.
        f.start(3, {7, 12, 3});
        QCOMPARE(f.played(), QStringList{"frmNiveau1/CASES7"});
        QVERIFY(f.shown("lbl1"));
        QCOMPARE(f.text("lbl1"), QString());
        f.exercise('R');
        f.press("cmdSuivant");
        f.exercise('W');
        f.press("cmdSuivant");
        QCOMPARE(f.played(),
                 (QStringList{"frmNiveau1/CASES7", "frmNiveau1/CASES12", "frmNiveau1/CASES3"}));
    }

    void soundOnAddsTheFeedbackButNoStartRecording() {
        Fixture f(true);
        f.start(1, {4, 9});
        QCOMPARE(f.played(), QStringList{"frmNiveau1/CASES4"});
        f.exercise('H');
        f.press("cmdSuivant");
        // In order: the number 4, the first wrong answer (OLE4), the help for too few squares
        // (OLE6), the right answer (OLE1), then the next number, 9.
        QCOMPARE(f.played(), (QStringList{"frmNiveau1/CASES4", "frmNiveau1/OLE4", "frmNiveau1/OLE6",
                                          "frmNiveau1/OLE1", "frmNiveau1/CASES9"}));
    }

    // lbl1 stays empty while the pupil answers and shows the number once the
    // exercise is over; the next exercise empties it again.
    void theNumberIsRevealedAtTheEnd_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("right first") << "R";
        QTest::newRow("right after help") << "H";
        QTest::newRow("wrong twice") << "W";
    }
    void theNumberIsRevealedAtTheEnd() {
        QFETCH(QString, how);
        Fixture f;
        f.start(2, {11, 5});
        // In the "R" row this wrong colouring is never sent: it is replaced below before
        // cmdValider is pressed, so the first answer checked is right.
        f.giveAnswer(false);
        if (how != "R") {
            f.press("cmdValider");
            QCOMPARE(f.text("lbl1"), QString()); // a first wrong answer reveals nothing
            f.press("cmdAide");
            QCOMPARE(f.text("lbl1"), QString());
        }
        f.giveAnswer(how != "W");
        f.press("cmdValider");
        QCOMPARE(f.text("lbl1"), QStringLiteral("11"));
        if (how == "W") {
            for (int i = 0; i < 20; ++i) {
                // For 11, squares 0 to 10 turn blue and carry 1 to 11; the others end white and
                // without text, whatever the pupil had coloured.
                QCOMPARE(f.square(i)->colour(), i < 11 ? kBlue : kWhite);
                QCOMPARE(f.square(i)->text(), i < 11 ? QString::number(i + 1) : QString());
            }
            QCOMPARE(
                f.text("Label4"),
                QStringLiteral("Tu t'es encore trompé ! Regarde la bonne réponse. (Cases bleues)"));
        }
        f.press("cmdSuivant");
        QCOMPARE(f.text("lbl1"), QString());
        QCOMPARE(f.played().last(), QStringLiteral("frmNiveau1/CASES5"));
    }

    // With the range "5" only CASES1 to CASES4 can be heard, and CASES20 never.
    void spokenNumbersStayInTheRange_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<float>("u");
        QTest::addColumn<QString>("heard");
        QTest::newRow("5, lowest") << 0 << 0.0f << "CASES1";
        QTest::newRow("5, highest") << 0 << 0.9999f << "CASES4";
        // 0.99999994f is the largest float below 1, the value most likely to be rounded up to 20.
        QTest::newRow("20, highest") << 3 << 0.99999994f << "CASES19";
    }
    void spokenNumbersStayInTheRange() {
        QFETCH(int, k);
        QFETCH(float, u);
        QFETCH(QString, heard);
        Fixture f;
        // The random value has to be queued before CmdCommencer, which draws the first number.
        f.t.queueRandom({u});
        f.open();
        f.clickLabel(ui::indexed("NbTot", k));
        f.press("CmdCommencer");
        QCOMPARE(f.played(), QStringList{"frmNiveau1/" + heard});
    }

    void helpTexts_data() {
        QTest::addColumn<int>("coloured");
        QTest::addColumn<QString>("help");
        QTest::addColumn<QString>("recording");
        QTest::newRow("none") << 0 << "Tu n'as pas colorié assez de cases !"
                              << "OLE6";
        QTest::newRow("too few") << 5 << "Tu n'as pas colorié assez de cases !"
                                 << "OLE6";
        // The number is 6, so 5 and 7 test both sides of the limit.
        QTest::newRow("too many") << 7 << "Tu as colorié trop de cases !"
                                  << "OLE5";
    }
    void helpTexts() {
        QFETCH(int, coloured);
        QFETCH(QString, help);
        QFETCH(QString, recording);
        Fixture f(true);
        f.start(1, {6});
        f.colourFirst(coloured);
        f.press("cmdValider");
        f.press("cmdAide");
        QCOMPARE(f.text("lblAide"), help);
        QCOMPARE(f.played().last(), "frmNiveau1/" + recording);
    }
};

// The .moc include below is needed because a Q_OBJECT class declared in a .cpp file has its
// meta-object code generated there; without it the test would not link.
COMPTELOT_TEST_MAIN(TestLevel1)
#include "tst_level1.moc"
