#include "support/LevelFixture.h"
#include "ui/Geometry.h"

#include <QProgressBar>
#include <QTimer>

using testing::LevelFixture;

namespace {

const QString kPupilFile = QStringLiteral("L\xe9"
                                          "a.txt");

// The numbers drawn for a series of five exercises, all in 1..R.
QList<int> drawsFor(int level, int k) {
    const int range = (k + 1) * 5 - 1;
    const int count = level <= 3 ? 5 : 10;
    QList<int> draws;
    for (int i = 0; i < count; ++i) {
        draws << (i * 3) % range + 1;
    }
    return draws;
}

// The recordings of a series answered as given, with the sound option on: wrong
// answers leave everything uncoloured or empty, so the help is "too few" where the
// level has two directions.
QStringList expectedSounds(int level, const QString& answers, const QList<int>& draws) {
    QStringList sounds;
    const auto question = [&](int exercise) {
        if (level == 1) {
            sounds << QStringLiteral("CASES%1").arg(draws[exercise]);
        } else if (level == 2 || exercise == 0) {
            sounds << QStringLiteral("OLE2");
        }
    };
    const QString help = level <= 3 ? QStringLiteral("OLE6") : QStringLiteral("OLE5");
    const QString secondWrong = level == 5 ? QStringLiteral("OLE6") : QStringLiteral("OLE7");
    for (int i = 0; i < answers.size(); ++i) {
        question(i);
        const QChar how = answers[i];
        if (how == QLatin1Char('R')) {
            sounds << QStringLiteral("OLE1");
        } else {
            sounds << QStringLiteral("OLE4") << help
                   << (how == QLatin1Char('H') ? QStringLiteral("OLE1") : secondWrong);
        }
    }
    for (QString& s : sounds) {
        s = QStringLiteral("frmNiveau%1/").arg(level) + s;
    }
    return sounds;
}

int scoreOf(const QString& answers) {
    int score = 0;
    for (QChar c : answers) {
        score += c == QLatin1Char('R') ? 20 : c == QLatin1Char('H') ? 12 : 0;
    }
    return score;
}

} // namespace

class TestLevels : public QObject {
    Q_OBJECT

private Q_SLOTS:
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
        for (int k = 0; k < ranges.size(); ++k) {
            captions << f.text(ui::indexed("NbTot", k));
        }
        QCOMPARE(captions, ranges);
        QVERIFY(!f.w->findChild<QWidget*>(ui::indexed("NbTot", int(ranges.size()))));
        QVERIFY(!f.enabled("CmdCommencer"));
        QVERIFY(!f.shown("Carré(0)"));
        const bool clickable = level == 1 || level == 2 || level == 5;
        QCOMPARE(f.square(0)->toolTip().isEmpty(), !clickable);
        if (level >= 3 && level != 5) {
            QVERIFY(!f.shown("Text1"));
            QVERIFY(f.box()->text().isEmpty());
        }

        // An open level only comes to the front: its series stays as it was.
        f.clickLabel("NbTot(1)");
        f.press("CmdCommencer");
        auto* first = f.w;
        f.open();
        QCOMPARE(f.w, first);
        QCOMPARE(f.w->engine().exercise(), 1);
        QVERIFY(!f.shown("CmdCommencer"));
    }

    void wholeSeries_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("answers");
        QTest::addColumn<QString>("rangeText");
        const QStringList patterns{"RRRRR", "RRHRR", "HWRRW", "WWWWW"};
        for (int level = 1; level <= 7; ++level) {
            const int ranges = level <= 3 ? 4 : 2;
            for (int k = 0; k < ranges; ++k) {
                const QString prefix =
                    level <= 3 ? "Nombres inférieurs à " : "Sommes inférieures à ";
                const int limit = level <= 3 ? (k + 1) * 5 : (k + 1) * 10;
                const QString answers = patterns[(level + k) % patterns.size()];
                QTest::addRow("level %d, range %d, %s", level, limit, qPrintable(answers))
                    << level << k << answers << prefix + QString::number(limit);
            }
        }
    }
    void wholeSeries() {
        QFETCH(int, level);
        QFETCH(int, k);
        QFETCH(QString, answers);
        QFETCH(QString, rangeText);
        LevelFixture<> f(level, true);
        f.main.setResultsReadable(false);
        const QList<int> draws = drawsFor(level, k);
        for (int n : draws) {
            f.queue(k, {n});
        }
        f.open();
        f.clickLabel(ui::indexed("NbTot", k));
        f.press("CmdCommencer");
        f.w->setTickInterval(20);
        QCOMPARE(f.text("lblNbInf"), rangeText);

        for (int i = 0; i < 5; ++i) {
            const QList<int> values = f.w->exerciseValues();
            QCOMPARE(values, draws.mid(i * values.size(), values.size()));
            QCOMPARE(f.text("lblNbEssais"), QString::number(i + 1));
            f.exercise(answers[i]);
            if (i < 4) {
                QVERIFY(f.enabled("cmdSuivant"));
                QVERIFY(f.resultsFile().isEmpty());
                f.press("cmdSuivant");
            }
        }
        const int score = scoreOf(answers);
        QCOMPARE(f.w->engine().score(), score);
        QCOMPARE(f.text("lblNbPoints"), score > 0 ? QString::number(score) : QString());
        QCOMPARE(f.get<QProgressBar>("ProgressBar1")->value(), score);
        QVERIFY(!f.enabled("cmdSuivant"));
        QVERIFY(f.enabled("cmdFermer"));
        const int limit = rangeText.section(' ', -1).toInt();
        QCOMPARE(f.resultsFile(), testing::resultsLine(level, score, limit));
        QVERIFY(f.main.resultsReadable());
        QCOMPARE(f.played(), expectedSounds(level, answers, draws));

        const QString screen = score > 89 ? "frmBravo" : "frmFin";
        QTRY_VERIFY(testing::window(screen));
        QTRY_VERIFY(!testing::window(screen));
        f.press("cmdFermer");
        testing::settle();
        QVERIFY(!testing::window(QStringLiteral("frmNiveau%1").arg(level)));
        QCOMPARE(f.resultsFile(), testing::resultsLine(level, score, limit));
    }

    // The focus moves of the levels with answer boxes; the colouring levels move none.
    void focusMoves_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("atStart");
        QTest::newRow("1") << 1 << "";
        QTest::newRow("3") << 3 << "Text1";
        QTest::newRow("4") << 4 << "";
        QTest::newRow("5") << 5 << "";
        QTest::newRow("6") << 6 << "Text1";
        QTest::newRow("7") << 7 << "Text1";
    }
    void focusMoves() {
        QFETCH(int, level);
        QFETCH(QString, atStart);
        LevelFixture<> f(level);
        f.open();
        f.w->activateWindow();
        f.clickLabel("NbTot(0)");
        QWidget* before = f.w->focusWidget();
        f.press("CmdCommencer");
        const auto focused = [&] {
            return f.w->focusWidget() ? f.w->focusWidget()->objectName() : QString();
        };
        const bool boxes = level != 1 && level != 5;
        if (atStart.isEmpty()) {
            QCOMPARE(f.w->focusWidget(), before);
        } else {
            QCOMPARE(focused(), atStart);
        }
        f.exercise('R');
        if (boxes) {
            QCOMPARE(focused(), QStringLiteral("cmdSuivant"));
        }
        f.press("cmdSuivant");
        if (boxes) {
            QCOMPARE(focused(), QStringLiteral("Text1"));
        }
        f.exercise('W');
        if (boxes) {
            QCOMPARE(focused(), QStringLiteral("cmdSuivant"));
        }
        for (int i = 2; i < 5; ++i) {
            f.press("cmdSuivant");
            f.exercise(i == 4 ? 'W' : 'R');
        }
        QVERIFY(f.w->engine().finished());
        if (boxes) {
            QCOMPARE(focused(), QStringLiteral("cmdFermer"));
        } else {
            QVERIFY(focused() != QStringLiteral("cmdFermer"));
        }
    }
};

COMPTELOT_TEST_MAIN(TestLevels)
#include "tst_levels.moc"
