// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"
#include "data/TextFiles.h"
#include "state/LevelCatalogue.h"
#include "support/RecordingDialogs.h"
#include "support/TestHelpers.h"
#include "support/TestServices.h"
#include "ui/Geometry.h"
#include "ui/Look.h"
#include "ui/Window.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using comptelot::MainWindow;
using testing::child;

// Builds a new MainWindow over new TestServices in each test and checks its start, its look, its
// menus and what its actions do. The window reads the default pupil file while it is constructed,
// so a test that needs one writes it to the folder of its services first. Most actions are
// triggered by object name, and the messages they give are read back from the recording dialogs.
// The static helpers judge the start by the state of the buttons, menu items and prompt, so that
// several tests share one meaning of a start without a pupil.
class TestMainWindow : public QObject {
    Q_OBJECT

private:
    static bool levelsOn(MainWindow& w) {
        // True only if each level button from cmd1 up to levelCount is enabled. Its negation is
        // therefore weak: one closed button is enough for !levelsOn().
        for (int i = 1; i <= comptelot::levelCount; ++i) {
            if (!child<QPushButton>(&w, QStringLiteral("cmd%1").arg(i))->isEnabled()) {
                return false;
            }
        }
        return true;
    }
    static bool anyTeacherItemOn(MainWindow& w) {
        // The reverse of levelsOn(): a single enabled item gives true, so !anyTeacherItemOn()
        // proves that each item in teacherItemNames() is off.
        for (const QString& name : MainWindow::teacherItemNames()) {
            if (w.action(name)->isEnabled()) {
                return true;
            }
        }
        return false;
    }
    // The start with no pupil: no names, the prompt shown, the levels and the pupil's
    // results closed.
    static bool startsWithNoPupil(MainWindow& w) {
        // The window has not been shown when this runs, so isVisible() would be false for the
        // prompt in any case. isHidden() tells whether the label itself was hidden.
        return w.className().isEmpty() && w.pupilName().isEmpty() &&
               !child<QLabel>(&w, QStringLiteral("Label8"))->isHidden() && !levelsOn(w) &&
               !w.resultsReadable();
    }

private Q_SLOTS:
    void firstStartInEmptyFolder() {
        TestServices t;
        MainWindow w(*t.services);
        QVERIFY(startsWithNoPupil(w));
        QVERIFY(!anyTeacherItemOn(w));
        QVERIFY(!w.soundOn());
        QCOMPARE(w.windowTitle(), QStringLiteral("COMPTELOT 1"));
    }

    void defaultPupilFileAtStart_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("klass");
        QTest::addColumn<QString>("pupil");
        // The byte E9 is é in the single-byte Western encoding, so the row also shows that the
        // file is not read as UTF-8. The letter a is written as an escape because "\xe9a" would be
        // read as one longer hexadecimal number.
        QTest::newRow("two lines") << QByteArray("CP\r\nL\xe9\x61\r\n") << "CP"
                                   << "Léa";
        // The class alone is a valid default: the pupil's name stays empty, yet the levels and the
        // results must open as with two lines.
        QTest::newRow("one line") << QByteArray("CP\r\n") << "CP"
                                  << "";
        // Neither the carriage returns nor a line end after the last name are required.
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
        // A default pupil opens the levels but not the teacher's items, for no password has been
        // given.
        QVERIFY(!anyTeacherItemOn(w));
    }

    // A default pupil file that names no class, or a name that cannot name a file, is
    // ignored with a message: no series can then save to a file no list names.
    void defaultPupilIgnoredAtStart_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("told");
        // The frame shared by the messages; each row puts its own reason in place of %1.
        const QString ignored = QStringLiteral("L'élève par défaut est ignoré : %1.");
        const QString noClass = ignored.arg("le fichier DEFAUT.txt ne donne aucune classe");
        QTest::newRow("empty file") << QByteArray() << noClass;
        QTest::newRow("empty lines") << QByteArray("\r\n\r\n") << noClass;
        // A pupil without a class does not count. The reason told is the missing class, though the
        // second line holds a usable name.
        QTest::newRow("no class, a pupil") << QByteArray("\r\nTom\r\n") << noClass;
        QTest::newRow("class leaving the folder")
            << QByteArray("../CP\r\nTom\r\n")
            << ignored.arg("le nom de classe « ../CP » ne peut pas servir de nom de fichier");
        QTest::newRow("pupil reserved by Windows")
            << QByteArray("CP\r\nCOM0\r\n")
            << ignored.arg("le nom d'élève « COM0 » ne peut pas servir de nom de fichier");
        // CLASSES.txt is the list of classes itself, so a pupil of that name would clash with it.
        QTest::newRow("pupil naming the class list")
            << QByteArray("CP\r\nCLASSES\r\n")
            << ignored.arg("le nom d'élève « CLASSES » ne peut pas servir de nom de fichier");
    }
    void defaultPupilIgnoredAtStart() {
        QFETCH(QByteArray, content);
        QFETCH(QString, told);
        TestServices t;
        QVERIFY(comptelot::data::writeBytes(t.folder, QStringLiteral("DEFAUT.txt"), content));
        MainWindow w(*t.services);
        QVERIFY(startsWithNoPupil(w));
        // The message may come after the constructor has returned, so the comparison is retried
        // while events run. Comparing the whole list also demands that nothing else is told.
        QTRY_COMPARE(t.dialogs->texts(), QStringList{told});
        // Ignoring the default pupil must leave the file byte for byte as it was.
        QCOMPARE(comptelot::data::readBytes(t.folder, QStringLiteral("DEFAUT.txt")), content);
    }

    void controls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("points");
        QTest::addColumn<QColor>("fore");
        QTest::addColumn<QColor>("back");
        QTest::addColumn<QString>("tip");
        const QString times = "Times New Roman";
        // An invalid colour tells controls() to check no colours; the rows for push buttons use
        // it.
        const QColor none;
        QTest::newRow("lblTitre") << "lblTitre"
                                  << " COMPTELOT 1 " << ui::twRect(240, 360, 7095, 885) << times
                                  << 36.0 << QColor(Qt::black) << QColor(0xE0, 0xE0, 0xE0) << "";
        QTest::newRow("lblNomElève") << "lblNomElève"
                                     << "" << ui::twRect(7560, 240, 3975, 495) << times << 18.75
                                     << QColor(0, 0, 0xFF) << QColor(0xC0, 0xC0, 0xFF)
                                     << "Pour faire appraître ton nom ici, utilise le menu Elèves.";
        QTest::newRow("lblClasse")
            << "lblClasse"
            << "" << ui::twRect(8760, 840, 1815, 495) << times << 18.75 << QColor(Qt::black)
            << QColor(0xFF, 0xE0, 0xC0)
            << "Pour faire apparaître ici le nom de ta classe, utilise le menu Elèves.";
        QTest::newRow("Label8")
            << "Label8"
            << "Tu dois d'abord choisir le nom de ta classe et ton nom. Pour cela, utilise le "
               "menu Elèves."
            // 2 pixels higher about its centre, for the whole of the second line
            << ui::twRect(2078, 6945, 5175, 645) << times << 14.25 << QColor(0xC0, 0, 0xC0)
            << QColor(Qt::white) << "";
        QTest::newRow("cmdQuitter")
            << "cmdQuitter"
            << "&Quitter" << ui::twRect(7838, 6960, 1935, 735) << "MS Sans Serif" << 18.0 << none
            << none << "Clique ici pour quitter le logiciel.";
        // Listed one by one because the steps are uneven: 840 units between the first two buttons,
        // then 720 between the others.
        const int tops[7] = {1560, 2400, 3120, 3840, 4560, 5280, 6000};
        for (int i = 0; i < 7; ++i) {
            QTest::addRow("cmd%d", i + 1)
                << QStringLiteral("cmd%1").arg(i + 1) << QString::number(i + 1)
                << ui::twRect(840, tops[i], 495, 495) << times << 18.0 << none << none
                << "Clique ici pour passer au niveau indiqué.";
        }
        const char* texts[7] = {"Colorier le nombre de cases indiquées oralement",
                                "Colorier le nombre de cases indiquées sur l'écran",
                                "Ecrire le nombre de cases coloriées",
                                "Ecrire la somme correspondant aux cases coloriées",
                                "Colorier les cases suivant la somme indiquée",
                                "Calculer la somme de 2 nombres de 1 chiffre (avec visualisation)",
                                "Calculer la somme de 2 nombres de 1 chiffre (sans visualisation)"};
        // These tops are not the buttons' tops plus a constant: the first five lie 15 units lower
        // than their buttons (1575 against 1560), the last two 75 units lower (5355 against 5280).
        const int labelTops[7] = {1575, 2415, 3135, 3855, 4575, 5355, 6075};
        for (int i = 0; i < 7; ++i) {
            // QSize() is -1 by -1, so the rectangle is invalid but keeps its corner. controls()
            // takes this as the sign of a label sized to its text. Labels 1 to 5 expect 20.25
            // points, the last two 18.
            QTest::addRow("Label%d", i + 1)
                << QStringLiteral("Label%1").arg(i + 1) << QString::fromUtf8(texts[i])
                << QRect(ui::twPoint(1680, labelTops[i]), QSize()) << times
                << (i < 5 ? 20.25 : 18.0) << QColor(0xC0, 0, 0) << QColor(0xFF, 0xFF, 0xC0) << "";
        }
    }
    void controls() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QRect, place);
        QFETCH(QString, family);
        QFETCH(double, points);
        QFETCH(QColor, fore);
        QFETCH(QColor, back);
        QFETCH(QString, tip);
        TestServices t;
        MainWindow w(*t.services);
        auto* control = child<QWidget>(&w, name);
        QVERIFY(control);
        // QLabel and QPushButton share no base class that has text(), so the type decides how the
        // text is read.
        if (auto* label = qobject_cast<QLabel*>(control)) {
            QCOMPARE(label->text(), text);
        } else {
            QCOMPARE(qobject_cast<QPushButton*>(control)->text(), text);
        }
        if (place.isValid()) {
            QCOMPARE(control->geometry(), place);
        } else {
            // Sized to its text: the place gives the top left corner.
            QCOMPARE(control->pos(), place.topLeft());
            QCOMPARE(control->size(), control->sizeHint());
        }
        QCOMPARE(control->font().family(), family);
        QCOMPARE(control->font().pointSizeF(), points);
        // Boldness has no column of its own: the two labels named here must be bold and the other
        // controls must not.
        QCOMPARE(control->font().bold(), name == "lblNomElève" || name == "lblClasse");
        if (fore.isValid()) {
            QCOMPARE(ui::foreground(control), fore);
            // Reads the background from a pixel the label paints, so a colour that is set but not
            // drawn would be caught. The point lies a little inside the corner to keep clear of a
            // border.
            QCOMPARE(testing::pixel(control, QPoint(2, 2)), back);
        }
        QCOMPARE(control->toolTip(), tip);
    }

    void windowLook() {
        TestServices t;
        MainWindow w(*t.services);
        QCOMPARE(w.objectName(), QStringLiteral("frmDébut"));
        // Measures the central widget and not the window, whose height also takes in the menu bar.
        QCOMPARE(w.centralWidget()->size(), ui::twSize(11850, 8160));
        QCOMPARE(testing::pixel(w.centralWidget(), QPoint(5, 400)), QColor(0x80, 0xFF, 0xFF));
        QCOMPARE(w.font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(w.font().pointSizeF(), 12.0);
        QVERIFY(w.windowFlags() & Qt::WindowMaximizeButtonHint);
        // Not the order on the screen: cmdQuitter is placed below cmd7 but comes between cmd4 and
        // cmd5.
        QCOMPARE(testing::tabOrder(&w), (QStringList{"cmd1", "cmd2", "cmd3", "cmd4", "cmdQuitter",
                                                     "cmd5", "cmd6", "cmd7"}));
    }

    void menuBar() {
        TestServices t;
        MainWindow w(*t.services);
        QStringList bar;
        // Flattens the menus into lines so that one comparison covers names, texts, order and
        // nesting. An entry of the bar gives "name=text", with " [" added if it opens a menu; the
        // items of that menu follow, indented by two spaces, and a separator shows as "-".
        for (QAction* a : w.menuBar()->actions()) {
            bar << a->objectName() + QLatin1Char('=') + a->text() +
                       (a->menu() ? QStringLiteral(" [") : QString());
            if (QMenu* menu = a->menu()) {
                for (QAction* item : menu->actions()) {
                    bar << QStringLiteral("  ") + item->objectName() + QLatin1Char('=') +
                               (item->isSeparator() ? QStringLiteral("-") : item->text());
                    // The expected list below cannot show shortcuts or check marks, so they are
                    // tested here: no shortcut on an item, and mnuSons alone may be checkable.
                    QVERIFY(item->shortcut().isEmpty());
                    QVERIFY(!item->isCheckable() || item->objectName() == "mnuSons");
                }
            }
            QVERIFY(a->shortcut().isEmpty());
        }
        QStringList expected = {
            "mnuFichier=&Fichier [",
            "  mnuSons=&Sons",
            "  mnuQuitter=&Quitter",
            "mnuElèves=&Elèves [",
            "  mnuEntChoixClasse=Entrée et choix de la &classe",
            "  mnuEntChoixElève=Entrée et choix des &noms d'élèves",
            "  mnuLectRésultElève=&Lecture des résultats de l'élève choisi",
            "  mnuSép=-",
            "  mnuImpRésultElèveChoisi=&Impression des résultats de l'élève choisi",
            "  mnuLectRésultElèves=Lecture des &résultats de tous les élèves pour le niveau choisi",
            "  mnuImpRésultatsElèves=Im&pression des résultats de tous les élèves pour le niveau "
            "choisi",
            "  mnuSupRésultElevChoisi=&Suppression des résultats de l'élève choisi",
            "  mnuSuppRésultatsElèves=Suppression des résultats de &tous les élèves de la classe "
            "choisie",
            "  mnuSuiviClasse=Suivi de la &classe (tous les niveaux)",
            "mnuTables=&Tables ["};
        // Added between the two literal parts because lines are compared by position: mnuTable2 to
        // mnuTable9 must follow mnuTables and come before mnuSommes10.
        for (int n = 2; n <= 9; ++n) {
            expected << QStringLiteral("  mnuTable%1=Table d'addition de &%1").arg(n);
        }
        expected << "mnuSommes10=&Sommes10"
                 << "mnuDoubles=&Doubles"
                 << "mnuTableau=T&ableau100"
                 << "mnuNombres=NombresChifLet"
                 << "mnuCalc=&Calculatrice"
                 << "mnuOptions=&Options ["
                 << "  mnuEleveDefaut=Mettre l'élève choisi comme élève par défaut"
                 << "  mnuEnleverEleveDefaut=Enlever l'élève par défaut"
                 << "mnuMDP=&MDP ["
                 << "  mnuMotDePasse=Saisie du mot de passe"
                 << "mnuInfos=&? ["
                 << "  mnuApropos=&A propos de Comptelot 1";
        QCOMPARE(bar, expected);
    }

    void choosingClassEmptiesNamesKeepsLevels() {
        TestServices t;
        QVERIFY(
            comptelot::data::writeBytes(t.folder, QStringLiteral("DEFAUT.txt"), "CP\r\nTom\r\n"));
        MainWindow w(*t.services);
        // Puts the window in the state it has after the password, so that the check on
        // mnuEleveDefaut below shows that choosing a class leaves the teacher's items open.
        w.setTeacherItemsEnabled(true);
        w.action(QStringLiteral("mnuEntChoixClasse"))->trigger();
        // Both names are emptied as soon as the dialog opens, before anything is chosen in it. The
        // pupil's results close with them, while the levels stay open.
        QCOMPARE(w.className(), QString());
        QCOMPARE(w.pupilName(), QString());
        QVERIFY(!w.resultsReadable());
        QVERIFY(w.levelsEnabled());
        QVERIFY(w.action(QStringLiteral("mnuEleveDefaut"))->isEnabled());
        QVERIFY(testing::window(QStringLiteral("frmEntréeChoixClasse")));
        // Opening a window does not wait for it to close, so it is the disabled state of the main
        // window that keeps the user in the dialog.
        QVERIFY(!w.isEnabled());
    }

    void choosingPupilWithClassOpensDialog() {
        TestServices t;
        MainWindow w(*t.services);
        w.setClassName(QStringLiteral("CP"));
        w.setPupilName(QStringLiteral("Tom"));
        w.action(QStringLiteral("mnuEntChoixElève"))->trigger();
        QVERIFY(t.dialogs->messages.isEmpty());
        QCOMPARE(w.pupilName(), QString());
        // A start without a pupil has the levels and results closed, so these two checks show that
        // the steps above opened them. Unlike the choice of a class, the choice of a pupil leaves
        // the results readable.
        QVERIFY(w.resultsReadable());
        QVERIFY(w.levelsEnabled());
        QVERIFY(testing::window(QStringLiteral("frmEntréeChoixElève")));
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
        QCOMPARE(w.pupilName(), QString());
        QVERIFY(!testing::window(QStringLiteral("frmEntréeChoixElève")));
        // After a refusal there is no dialog whose closing could enable the main window again, so
        // it must not have been disabled.
        QVERIFY(w.isEnabled());
    }

    void quitEndsTheRunWithEveryWindow_data() {
        QTest::addColumn<bool>("button");
        QTest::newRow("cmdQuitter") << true;
        QTest::newRow("mnuQuitter") << false;
    }
    void quitEndsTheRunWithEveryWindow() {
        QFETCH(bool, button);
        TestServices t;
        MainWindow w(*t.services);
        w.show();
        // A window that leaves the main window enabled, as a level does.
        QPointer<QWidget> dialog = w.windows().open<ui::Window>(QStringLiteral("frmTest"), &w, [] {
            return new ui::Window(QStringLiteral("frmTest"), QStringLiteral("Test"),
                                  ui::Frame::FixedNoClose, QSize(3000, 2000));
        });
        // Runs once exec() below has started its loop. Quitting earlier would have no effect, as
        // there would be no loop to end.
        QTimer::singleShot(0, &w, [&] {
            if (button) {
                QTest::mouseClick(child<QPushButton>(&w, QStringLiteral("cmdQuitter")),
                                  Qt::LeftButton);
            } else {
                w.action(QStringLiteral("mnuQuitter"))->trigger();
            }
        });
        // A way out if quitting fails: the loop ends after five seconds with 99, and the
        // comparison with 0 fails instead of hanging. Tied to w, the timer goes with the window
        // and cannot end the loop of the next row.
        QTimer::singleShot(5000, &w, [] { QCoreApplication::exit(99); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!dialog);
    }

    void choosingPupilOfUnsafeClassRefuses() {
        TestServices t;
        MainWindow w(*t.services);
        // The name is set directly, without the class dialog. It holds a "/", one of the signs the
        // message lists, and the refusal must come when the list of pupils is asked for.
        w.setClassName(QStringLiteral("../CP"));
        w.action(QStringLiteral("mnuEntChoixElève"))->trigger();
        QCOMPARE(t.dialogs->texts(),
                 QStringList{"Le nom de ta classe ne doit pas contenir les signes \\ / : * ? \" "
                             "< > | !"});
        QVERIFY(!testing::window(QStringLiteral("frmEntréeChoixElève")));
        QVERIFY(w.isEnabled());
        QCOMPARE(w.pupilName(), QString());
    }

    void soundOptionToggles() {
        TestServices t;
        MainWindow w(*t.services);
        QAction* sons = w.action(QStringLiteral("mnuSons"));
        // Sound is off at the start, so the first trigger turns it on and the second turns it off
        // again.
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
        // The real interval of one second has been checked above; five milliseconds make the wait
        // for each colour short.
        timer->setInterval(5);
        QTRY_COMPARE(title->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        // Stopped while the text is blue. With the timer running, a tick could turn the text black
        // again, and a black border pixel would then prove nothing.
        timer->stop();
        // Only the text blinks: the border stays black.
        QCOMPARE(testing::pixel(title, QPoint(0, title->height() / 2)), QColor(Qt::black));
        // start() without a number keeps the interval of five milliseconds. The text must now go
        // back to black, so both halves of the blink are seen.
        timer->start();
        QTRY_COMPARE(title->palette().color(QPalette::WindowText), QColor(Qt::black));
    }
};

COMPTELOT_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
