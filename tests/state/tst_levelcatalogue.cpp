// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/LevelCatalogue.h"
#include "support/TestHelpers.h"

using comptelot::AnswerKind;

Q_DECLARE_METATYPE(AnswerKind)

class TestLevelCatalogue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sevenLevelsNumberedInOrder() {
        QCOMPARE(comptelot::levelCount, 7);
        QCOMPARE(comptelot::findLevel(0), nullptr);
        QCOMPARE(comptelot::findLevel(8), nullptr);
        QCOMPARE(comptelot::findLevel(3), &comptelot::kLevels[2]);
        // The nearest level for a number out of range.
        QCOMPARE(comptelot::levelInfo(0).number, 1);
        QCOMPARE(comptelot::levelInfo(9).number, 7);
    }

    void everyRowHoldsItsTexts_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("instruction");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QList<int>>("limits");
        QTest::addColumn<QString>("rangeText");
        QTest::addColumn<AnswerKind>("answer");
        QTest::addColumn<bool>("sums");
        QTest::addColumn<QString>("secondWrong");
        QTest::addColumn<QString>("secondWrongRecording");

        const QString toColour = QStringLiteral(
            "Cliquez sur le nombre maximum de cases à colorier, puis cliquez sur commencer.");
        const QString coloured = QStringLiteral(
            "Cliquez sur le nombre maximum de cases coloriées, puis cliquez sur commencer.");
        const QString sum =
            QStringLiteral("Cliquez sur la somme maximale à calculer, puis cliquez sur commencer.");
        const QString blue =
            QStringLiteral("Tu t'es encore trompé ! Regarde la bonne réponse. (Cases bleues)");
        const QString above =
            QStringLiteral("Tu t'es encore trompé ! Regarde la bonne réponse ci-dessus.");
        const QStringList numberLabels = {"5", "10", "15", "20"};
        const QList<int> numberLimits = {5, 10, 15, 20};
        const QStringList sumLabels = {"10", "20"};
        const QList<int> sumLimits = {10, 20};
        const QString numbers = QStringLiteral("Nombres inférieurs à");
        const QString sums = QStringLiteral("Sommes inférieures à");

        QTest::newRow("level 1") << 1 << "Colorier le nombre de cases indiqué oralement"
                                 << "Colorier les cases"
                                 << "Colorier le nombre de cases indiquées oralement" << toColour
                                 << numberLabels << numberLimits << numbers
                                 << AnswerKind::SquaresToColour << false << blue << "OLE7";
        QTest::newRow("level 2") << 2 << "Colorier le nombre de cases indiqué sur l'écran"
                                 << "Colorier les cases"
                                 << "Colorier le nombre de cases indiquées sur l'écran" << toColour
                                 << numberLabels << numberLimits << numbers
                                 << AnswerKind::SquaresToColour << false << blue << "OLE7";
        QTest::newRow("level 3") << 3 << "Ecrire le nombre de cases coloriées"
                                 << "Ecrire le nombre de cases"
                                 << "Ecrire le nombre de cases coloriées" << coloured
                                 << numberLabels << numberLimits << numbers
                                 << AnswerKind::SquaresToCount << false << above << "OLE7";
        QTest::newRow("level 4") << 4 << "Ecrire la somme correspondant aux cases coloriées"
                                 << "Ecrire la somme"
                                 << "Ecrire la somme correspondant aux cases coloriées" << coloured
                                 << sumLabels << sumLimits << sums << AnswerKind::SquaresToCount
                                 << true << above << "OLE7";
        QTest::newRow("level 5") << 5 << "Colorier les cases correspondant à la somme indiquée"
                                 << "Colorier les cases"
                                 << "Colorier les cases suivant la somme indiquée" << coloured
                                 << sumLabels << sumLimits << sums << AnswerKind::SquaresToColour
                                 << true << blue << "OLE6";
        QTest::newRow("level 6")
            << 6 << "Calculer la somme de 2 nombres de 1 chiffre (avec visualisation)"
            << "Calculer la somme"
            << "Calculer la somme de 2 nombres de 1 chiffre (avec visualisation)" << sum
            << sumLabels << sumLimits << sums << AnswerKind::Boxes << true << above << "OLE7";
        QTest::newRow("level 7")
            << 7 << "Calculer la somme de 2 nombres de 1 chiffre (sans visualisation)"
            << "Calculer la somme"
            << "Calculer la somme de 2 nombres de 1 chiffre (sans visualisation)" << sum
            << sumLabels << sumLimits << sums << AnswerKind::Boxes << true << above << "OLE7";
    }

    void everyRowHoldsItsTexts() {
        QFETCH(int, number);
        const comptelot::LevelInfo* level = comptelot::findLevel(number);
        QVERIFY(level);
        QCOMPARE(level->number, number);
        QCOMPARE(level->windowName.toString(), QStringLiteral("frmNiveau%1").arg(number));
        QCOMPARE(level->title.toString(), QStringLiteral("Niveau %1").arg(number));
        QTEST(level->caption.toString(), "caption");
        QTEST(level->heading.toString(), "heading");
        QTEST(level->description.toString(), "description");
        QTEST(level->instruction.toString(), "instruction");
        QStringList labels;
        QList<int> limits;
        for (const comptelot::LevelRange& range : level->ranges) {
            labels << range.label.toString();
            limits << range.limit;
        }
        QTEST(labels, "labels");
        QTEST(limits, "limits");
        QTEST(level->rangeText.toString(), "rangeText");
        QTEST(level->answer, "answer");
        QTEST(level->sums, "sums");
        QTEST(level->secondWrongMessage.toString(), "secondWrong");
        QTEST(level->secondWrongRecording.toString(), "secondWrongRecording");
    }

    void levelNamedByItsNumberOnly_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("7") << "7" << 7;
        QTest::newRow("8") << "8" << 0;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("leading blank") << " 4" << 0;
        QTest::newRow("leading zero") << "04" << 0;
        QTest::newRow("decimal") << "4.0" << 0;
        QTest::newRow("empty") << "" << 0;
    }

    void levelNamedByItsNumberOnly() {
        QFETCH(QString, text);
        QFETCH(int, number);
        const comptelot::LevelInfo* level = comptelot::levelNamed(text);
        QCOMPARE(level ? level->number : 0, number);
    }

    void rangeCaptionIsTheTextAndTheLimit() {
        QCOMPARE(comptelot::rangeCaption(comptelot::kLevels[0], 5),
                 QStringLiteral("Nombres inférieurs à 5"));
        QCOMPARE(comptelot::rangeCaption(comptelot::kLevels[6], 20),
                 QStringLiteral("Sommes inférieures à 20"));
    }
};

COMPTELOT_TEST_MAIN(TestLevelCatalogue)
#include "tst_levelcatalogue.moc"
