#include "app/MainWindow.h"
#include "data/TextFiles.h"
#include "support/RecordingDialogs.h"
#include "support/TestHelpers.h"
#include "support/TestServices.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

using comptelot::MainWindow;
using testing::child;

class TestMainWindow : public QObject {
    Q_OBJECT

private:
    static bool levelsOn(MainWindow& w) {
        for (int i = 1; i <= 7; ++i) {
            if (!child<QPushButton>(&w, QStringLiteral("cmd%1").arg(i))->isEnabled()) {
                return false;
            }
        }
        return true;
    }
    static bool anyTeacherItemOn(MainWindow& w) {
        for (const QString& name : MainWindow::teacherItemNames()) {
            if (w.action(name)->isEnabled()) {
                return true;
            }
        }
        return false;
    }

private Q_SLOTS:
    void firstStartInEmptyFolder() {
        TestServices t;
        MainWindow w(*t.services);
        QCOMPARE(w.className(), QString());
        QCOMPARE(w.pupilName(), QString());
        QVERIFY(!child<QLabel>(&w, QStringLiteral("Label8"))->isHidden());
        QVERIFY(!levelsOn(w));
        QVERIFY(!w.resultsReadable());
        QVERIFY(!anyTeacherItemOn(w));
        QVERIFY(!w.soundOn());
        QCOMPARE(w.windowTitle(), QStringLiteral("COMPTELOT 1"));
    }

    void defaultPupilFileAtStart_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("klass");
        QTest::addColumn<QString>("pupil");
        QTest::newRow("two lines") << QByteArray("CP\r\nL\xe9\x61\r\n") << "CP"
                                   << "Léa";
        QTest::newRow("one line") << QByteArray("CP\r\n") << "CP"
                                  << "";
        QTest::newRow("empty file") << QByteArray() << ""
                                    << "";
        QTest::newRow("LF only, no final end") << QByteArray("CE1\nTom") << "CE1"
                                               << "Tom";
    }
    void defaultPupilFileAtStart() {
        QFETCH(QByteArray, content);
        QFETCH(QString, klass);
        QFETCH(QString, pupil);
        TestServices t;
        QVERIFY(comptelot::data::writeBytes(t.folder, QStringLiteral("DEFAUT.txt"), content));
        MainWindow w(*t.services);
        QCOMPARE(w.className(), klass);
        QCOMPARE(w.pupilName(), pupil);
        QVERIFY(child<QLabel>(&w, QStringLiteral("Label8"))->isHidden());
        QVERIFY(levelsOn(w));
        QVERIFY(w.resultsReadable());
        QVERIFY(!anyTeacherItemOn(w));
    }

    void choosingPupilWithoutClassRefuses() {
        TestServices t;
        MainWindow w(*t.services);
        w.action(QStringLiteral("mnuEntChoixElève"))->trigger();
        QCOMPARE(t.dialogs->messages.size(), 1);
        QCOMPARE(t.dialogs->messages[0].text, QStringLiteral("Vous n'avez pas choisi la classe !"));
        QCOMPARE(t.dialogs->messages[0].title, QStringLiteral("Erreur"));
        QCOMPARE(t.dialogs->messages[0].icon, ui::Icon::Critical);
        QVERIFY(!levelsOn(w));
    }

    void soundOptionToggles() {
        TestServices t;
        MainWindow w(*t.services);
        QAction* sons = w.action(QStringLiteral("mnuSons"));
        sons->trigger();
        QVERIFY(w.soundOn());
        sons->trigger();
        QVERIFY(!w.soundOn());
    }

    void titleBlinks() {
        TestServices t;
        MainWindow w(*t.services);
        auto* title = child<QLabel>(&w, QStringLiteral("lblTitre"));
        auto* timer = child<QTimer>(&w, QStringLiteral("Timer1"));
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 1000);
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(Qt::black));
        timer->setInterval(5);
        QTRY_COMPARE(title->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QTRY_COMPARE(title->palette().color(QPalette::WindowText), QColor(Qt::black));
    }
};

COMPTELOT_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
