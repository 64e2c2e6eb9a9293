// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"
#include "data/TextFiles.h"
#include "state/LevelCatalogue.h"
#include "support/ChoiceDriver.h"
#include "support/RecordingDialogs.h"
#include "support/TestHelpers.h"
#include "support/TestServices.h"
#include "ui/Geometry.h"
#include "ui/ListCombo.h"
#include "ui/Look.h"
#include "ui/Window.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

using comptelot::MainWindow;
using testing::child;
using testing::fileBytes;
using testing::openChoice;

namespace {

// These names tell openChoice() which dialog a menu item is expected to open. refusals() also
// compares them with the parent recorded for a message, so a message box shown from the wrong
// window fails there.
const QString kClass = testing::kClassDialog;
const QString kPupil = testing::kPupilDialog;

// Writes the bytes as given, so a test spells out the file's own one-byte encoding and line ends.
// QVERIFY in a helper returns from the helper alone: after a failed write the calling test is
// marked as failed but still runs on.
void put(const QDir& folder, const QString& name, const QByteArray& bytes) {
    QVERIFY(comptelot::data::writeBytes(folder, name, bytes));
}

} // namespace

// Drives the class and pupil dialogs through the main window's menu actions, as a user would, and
// checks the outcome in four places: the dialog, the recorded messages, the main window and the
// list file. A test first writes the list file if it needs one, then builds MainWindow, sets the
// class name where a pupil list is wanted, and opens the dialog. Ajouter changes only the list on
// screen; OK validates the name in the field, saves the list if needed, hands the name to the main
// window and closes. TestServices supplies the folder and the recorder of messages for each test.
class TestChoiceDialogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function and each data row. A closed dialog's window is
    // gone only once settle() has run, as firstClassIsAddedClickedAndSaved shows, so this keeps
    // one row's leftovers out of the next.
    void cleanup() { testing::settle(); }

    // Each string in "controls" describes one widget in six fields parted by bars. An empty text
    // still needs its bar, as in "Combo1||2280", or the numbers that follow would move one place
    // to the left.
    void screens_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QColor>("back");
        QTest::addColumn<QStringList>("controls"); // name|text|left|top|width|height
        QTest::newRow("class") << "mnuEntChoixClasse" << kClass << "Entrée et choix de la classe"
                               << QColor(0x00, 0xFF, 0x00)
                               << QStringList{"Combo1||2280|1320|1215|2175",
                                              "cmdNouvelle|&Nouvelle classe|3840|1320|1935|495",
                                              "cmdAjouter|&Ajouter|4080|2160|1455|495",
                                              "cmdOK|&OK|4080|3000|1455|495",
                                              "Label1||480|240|5295|855",
                                              "Label3||360|1680|1815|1815",
                                              "Label4|Cliquez enfin sur OK.|1320|3600|3135|375"};
        // The "CE1" that ends the caption is the class name screens() sets before it opens the
        // dialog; change one and the other must follow. The run of spaces before it is part of the
        // expected title.
        QTest::newRow("pupil") << "mnuEntChoixElève" << kPupil
                               << "Entrée et choix des élèves     CE1" << QColor(0xC0, 0xFF, 0xC0)
                               << QStringList{"Combo1||1800|1320|2535|2175",
                                              "cmdNouveau|&Nouveau|4560|1320|1455|495",
                                              "cmdAjouter|&Ajouter|4560|2160|1455|495",
                                              "cmdOK|&OK|4560|3000|1455|495",
                                              "Label1||360|45|5415|1125", // four lines
                                              "Label3||120|1680|1695|1695",
                                              "Label4|Cliquez enfin sur OK.|1440|3600|3135|375"};
    }
    void screens() {
        QFETCH(QString, menu);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QColor, back);
        QFETCH(QStringList, controls);
        TestServices t;
        MainWindow w(*t.services);
        w.setClassName(QStringLiteral("CE1"));
        auto d = openChoice(w, menu, name);
        QVERIFY(d.open());
        QCOMPARE(d.window->windowTitle(), caption);
        QCOMPARE(d.window->size(), ui::twSize(6210, 4095));
        QCOMPARE(ui::background(d.window), back);
        QVERIFY(!(d.window->windowFlags() & Qt::WindowCloseButtonHint));
        // The dialog blocks the main window by disabling it, and must itself stay enabled although
        // it was opened from there. Both halves are checked because a dialog disabled along with
        // its owner would leave the user with nothing to click.
        QVERIFY(!w.isEnabled());
        QVERIFY(d.window->isEnabled());
        for (const QString& row : controls) {
            // split() keeps empty parts, so the positions are fixed:
            // "cmdOK|&OK|4080|3000|1455|495" gives f[0] "cmdOK", f[1] "&OK" and the rectangle in
            // f[2] to f[5], while "Combo1||2280|1320|1215|2175" gives an empty f[1] and still has
            // its left edge in f[2].
            const QStringList f = row.split(QLatin1Char('|'));
            auto* control = child<QWidget>(d.window, f[0]);
            QVERIFY2(control, qPrintable(f[0]));
            QCOMPARE(control->geometry(),
                     ui::twRect(f[2].toInt(), f[3].toInt(), f[4].toInt(), f[5].toInt()));
            QCOMPARE(control->font().family(), QStringLiteral("Times New Roman"));
            QCOMPARE(control->font().pointSizeF(), 12.0);
            // The cast yields null for the combo and the labels, so the text field of a row counts
            // for push buttons alone. The ampersand belongs to the expected text, as
            // QPushButton::text() returns the shortcut marker too. The long label texts are
            // compared in classTexts() and pupilTexts().
            if (auto* b = qobject_cast<QPushButton*>(control)) {
                QCOMPARE(b->text(), f[1]);
            }
        }
        QCOMPARE(d.combo()->toolTip(),
                 QStringLiteral("Tape ton nom à côté de Nouveau ou clique dans la liste."));
        QCOMPARE(d.button("cmdAjouter")->toolTip(),
                 QStringLiteral("Clique ici pour ajouter ton nom dans la liste."));
        QCOMPARE(d.button("cmdOK")->toolTip(), QStringLiteral("Clique ici pour retourner au jeu."));
        auto* label4 = child<QLabel>(d.window, "Label4");
        QCOMPARE(ui::foreground(label4), QColor(0xC0, 0x00, 0x00));
        QCOMPARE(ui::background(label4), QColor(0xC0, 0xFF, 0xC0));
        QVERIFY(label4->font().bold());
        QCOMPARE(ui::foreground(child<QLabel>(d.window, "Label1")), QColor(0x80, 0x00, 0x80));

        // Tab order: Combo1, then the three buttons; the list never takes the focus.
        QCOMPARE(testing::tabOrder(d.window),
                 (QStringList{"Combo1", name == kClass ? "cmdNouvelle" : "cmdNouveau", "cmdAjouter",
                              "cmdOK"}));
        // The second half accepts a run in which no widget of the application has the focus, as
        // happens when the window system does not activate the dialog. Focus on some other widget
        // still fails.
        QVERIFY(d.combo()->edit()->hasFocus() || QApplication::focusWidget() == nullptr);
    }

    // The texts are compared character for character, including the double space after "Nouvelle
    // classe;" and the one in "sur  le nom". Tidying the spacing in the dialog breaks this test.
    void classTexts() {
        TestServices t;
        MainWindow w(*t.services);
        auto d = openChoice(w, "mnuEntChoixClasse", kClass);
        QCOMPARE(child<QLabel>(d.window, "Label1")->text(),
                 QStringLiteral("Si le nom de la classe n'est pas dans la liste, cliquez sur le "
                                "bouton Nouvelle classe;  tapez le nom de la classe dans la case "
                                "vide ; cliquez ensuite sur Ajouter."));
        QCOMPARE(child<QLabel>(d.window, "Label3")->text(),
                 QStringLiteral("Cliquez ici sur  le nom de la classe ; au besoin, faites "
                                "défiler la liste en utilisant les flèches."));
        QCOMPARE(d.button("cmdNouvelle")->toolTip(),
                 QStringLiteral("Clique ici pour effacer la case d'à côté."));
    }

    void pupilTexts() {
        TestServices t;
        MainWindow w(*t.services);
        w.setClassName(QStringLiteral("CP"));
        auto d = openChoice(w, "mnuEntChoixElève", kPupil);
        QCOMPARE(child<QLabel>(d.window, "Label1")->text(),
                 QStringLiteral("Si le nom de l'élève n'est pas dans la liste, cliquez sur "
                                "Nouveau, puis tapez son prénom et son nom de famille dans la "
                                "case Nouveau. Cliquez ensuite sur Ajouter."));
        QCOMPARE(child<QLabel>(d.window, "Label3")->text(),
                 QStringLiteral("Cliquez ici sur le nom de l'élève. Au besoin, faites défiler la "
                                "liste en utilisant les flèches."));
    }

    // Follows one name from an empty folder to the saved file. Ajouter lists "CE1" and empties the
    // field but writes nothing, hence "<missing>", which fileBytes() gives for an absent file. The
    // first OK is refused because the field is empty, although the list now holds a name. Clicking
    // the item puts it in the field, and the second OK writes the file, sets the class and enables
    // the main window again.
    void firstClassIsAddedClickedAndSaved() {
        TestServices t;
        MainWindow w(*t.services);
        auto d = openChoice(w, "mnuEntChoixClasse", kClass);
        QVERIFY(d.items().isEmpty());
        d.typeName(QStringLiteral("CE1"));
        d.click("cmdAjouter");
        QCOMPARE(d.items(), QStringList{"CE1"});
        QCOMPARE(d.text(), QString());
        QCOMPARE(fileBytes(t.folder, "CLASSES.txt"), QByteArray("<missing>"));
        d.click("cmdOK");
        QCOMPARE(t.dialogs->texts(), QStringList{"Tu n'as pas cliqué sur le nom de ta classe !"});
        QVERIFY(d.open());
        d.clickItem("CE1");
        QCOMPARE(d.text(), QStringLiteral("CE1"));
        d.click("cmdOK");
        // Still the one message from the refused OK: the accepted one must add none.
        QCOMPARE(t.dialogs->messages.size(), 1);
        QCOMPARE(fileBytes(t.folder, "CLASSES.txt"), QByteArray("CE1\r\n"));
        QCOMPARE(w.className(), QStringLiteral("CE1"));
        QVERIFY(w.isEnabled());
        testing::settle();
        QVERIFY(!d.window);
    }

    // Pins down the sort order, which the file shares with the list on screen. Case is ignored
    // ("ce1" comes before "CE2"), digits compare as numbers (CE2 before CE10) and accented letters
    // sort with their plain ones ("Élémentaire" before "Zèbre"). The two names already in the file
    // are out of order on purpose: CM1, CE2 is shown as CE2, CM1.
    void wholeSortedListIsWritten() {
        TestServices t;
        put(t.folder, "CLASSES.txt", "CM1\r\nCE2\r\n");
        MainWindow w(*t.services);
        auto d = openChoice(w, "mnuEntChoixClasse", kClass);
        QCOMPARE(d.items(), (QStringList{"CE2", "CM1"}));
        for (const char* name : {"ce1", "CP", "Élémentaire", "CE10", "Zèbre"}) {
            d.typeName(QString::fromUtf8(name));
            d.click("cmdAjouter");
        }
        QCOMPARE(d.items(),
                 (QStringList{"ce1", "CE2", "CE10", "CM1", "CP", "Élémentaire", "Zèbre"}));
        // A typed name equal to an item is accepted without clicking it.
        d.typeName(QStringLiteral("CM1"));
        d.click("cmdOK");
        QVERIFY(t.dialogs->messages.isEmpty());
        // The file holds one byte for each accented letter: \xc9 is É, \xe9 is é and \xe8 is è.
        // The b of "Zèbre" is written \x62 because a hex escape takes in all the hex digits after
        // it, so "\xe8b" would be read as a single, too large value. The \x61 and \x41 in other
        // tests are there for the same reason.
        QCOMPARE(
            fileBytes(t.folder, "CLASSES.txt"),
            QByteArray("ce1\r\nCE2\r\nCE10\r\nCM1\r\nCP\r\n\xc9l\xe9mentaire\r\nZ\xe8\x62re\r\n"));
        QCOMPARE(w.className(), QStringLiteral("CM1"));
    }

    // One row for each refused click. "file" is the content of the list file before the dialog
    // opens, and empty means that no file is made. In these rows a refused Ajouter leaves the
    // field empty, while a refused OK leaves the typed text in place, which is why "textAfter"
    // differs between the two buttons.
    void refusals_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("itemsAfter");
        QTest::addColumn<QString>("textAfter");
        const QString cls = "mnuEntChoixClasse";
        const QString pup = "mnuEntChoixElève";
        QTest::newRow("class: Ajouter, already there")
            << cls << QByteArray("CE1\r\n") << "CE1"
            << "cmdAjouter"
            << "Le nom de ta classe est déjà dans la liste !" << QStringList{"CE1"} << "";
        // A case-blind file server keeps one file for names differing only by case.
        QTest::newRow("class: Ajouter, other case")
            << cls << QByteArray("CP\r\n") << "cp"
            << "cmdAjouter"
            << "Le nom de ta classe est déjà dans la liste : « CP » ! Clique dessus."
            << QStringList{"CP"} << "";
        QTest::newRow("class: Ajouter, empty")
            << cls << QByteArray("CE1\r\n") << ""
            << "cmdAjouter"
            << "Tu n'as pas tapé le nom de ta classe dans la case Nouvelle classe !"
            << QStringList{"CE1"} << "";
        // The blank second line of the file becomes an empty item, sorted first. Adding an empty
        // name then gets the "already there" message and not the "nothing typed" one, so the
        // search for a duplicate has to come before the test for an empty name.
        QTest::newRow("class: Ajouter, empty with an empty item")
            << cls << QByteArray("CE1\r\n\r\n") << ""
            << "cmdAjouter"
            << "Le nom de ta classe est déjà dans la liste !" << QStringList{"", "CE1"} << "";
        QTest::newRow("class: OK, empty")
            << cls << QByteArray("CE1\r\n") << ""
            << "cmdOK"
            << "Tu n'as pas cliqué sur le nom de ta classe !" << QStringList{"CE1"} << "";
        QTest::newRow("class: OK, not in list")
            << cls << QByteArray("CE1\r\n") << "CE2"
            << "cmdOK"
            << "Tu n'as pas cliqué sur Ajouter ; le nom de ta classe n'est pas dans la liste !"
            << QStringList{"CE1"} << "CE2";
        QTest::newRow("class: Ajouter, separator")
            << cls << QByteArray() << "CE1/CE2"
            << "cmdAjouter"
            << "Le nom de ta classe ne doit pas contenir les signes \\ / : * ? \" < > | !"
            << QStringList{} << "";
        QTest::newRow("class: Ajouter, dots")
            << cls << QByteArray() << ".."
            << "cmdAjouter"
            << "Le nom de ta classe ne peut pas être un point ou deux points tout seuls !"
            << QStringList{} << "";
        // The name is an item of the list, so OK finds it, yet it is still refused: names read
        // from the file pass the same check as typed ones. It matters because the class name
        // becomes part of a file name, as CP does in ELEVESCP.txt, and "../x" would lead that path
        // out of the folder.
        QTest::newRow("class: OK, unsafe name from the file")
            << cls << QByteArray("../x\r\n") << "../x"
            << "cmdOK"
            << "Le nom de ta classe ne doit pas contenir les signes \\ / : * ? \" < > | !"
            << QStringList{"../x"} << "../x";
        QTest::newRow("pupil: Ajouter, already there")
            << pup << QByteArray("L\xe9\x61\r\n") << "Léa"
            << "cmdAjouter"
            << "Ton nom est déjà dans la liste !" << QStringList{"Léa"} << "";
        QTest::newRow("pupil: Ajouter, accented capitals")
            << pup << QByteArray("Tom\r\nL\xe9\x61\r\n") << "LÉA"
            << "cmdAjouter"
            << "Ton nom est déjà dans la liste : « Léa » ! Clique dessus."
            << QStringList{"Léa", "Tom"} << "";
        // The file holds a composed capital É; the typed name has a small e followed by a
        // combining accent. They count as the same name only if accents are composed and case is
        // ignored before comparing. The message quotes the listed spelling, so the pupil knows
        // which item to click.
        QTest::newRow("pupil: Ajouter, small letters, decomposed accent")
            << pup << QByteArray("\xc9LODIE\r\n") << "e\u0301lodie"
            << "cmdAjouter"
            << "Ton nom est déjà dans la liste : « ÉLODIE » ! Clique dessus."
            << QStringList{"ÉLODIE"} << "";
        QTest::newRow("pupil: Ajouter, empty")
            << pup << QByteArray() << ""
            << "cmdAjouter"
            << "Tu n'as pas tapé ton nom dans la case Nouveau !" << QStringList{} << "";
        QTest::newRow("pupil: OK, empty")
            << pup << QByteArray("Tom\r\n") << ""
            << "cmdOK"
            << "Tu n'as pas cliqué sur ton nom !" << QStringList{"Tom"} << "";
        // OK wants the exact spelling: "tom" is not taken for the listed "Tom". Ajouter is looser
        // and would see the two as the same name, as the rows on accented capitals and small
        // letters show.
        QTest::newRow("pupil: OK, not in list")
            << pup << QByteArray("Tom\r\n") << "tom"
            << "cmdOK"
            << "Tu n'as pas cliqué sur Ajouter ; ton nom n'est pas dans la liste !"
            << QStringList{"Tom"} << "tom";
        // A pupil's results are kept in a file named after the pupil, such as "Zoé Martin.txt" in
        // a later test. A pupil called CLASSES would therefore share CLASSES.txt with the list of
        // classes, and ELEVESCP in the next row would share the pupil list of class CP.
        QTest::newRow("pupil: Ajouter, program's own file")
            << pup << QByteArray() << "CLASSES"
            << "cmdAjouter"
            << "Ce nom est réservé au logiciel ; tape un autre nom !" << QStringList{} << "";
        QTest::newRow("pupil: Ajouter, pupil list file")
            << pup << QByteArray() << "ELEVESCP"
            << "cmdAjouter"
            << "Ce nom est réservé au logiciel ; tape un autre nom !" << QStringList{} << "";
        // Cyrillic letters have no place in the one-byte encoding of the list file, so the name is
        // refused when it is added, before any attempt to save it.
        QTest::newRow("pupil: Ajouter, not storable")
            << pup << QByteArray() << "Лена"
            << "cmdAjouter"
            << "Ton nom contient une lettre ou un signe que le logiciel ne sait pas enregistrer !"
            << QStringList{} << "";
        QTest::newRow("pupil: Ajouter, control character")
            << pup << QByteArray() << "A\tB"
            << "cmdAjouter"
            << "Ton nom contient un caractère invisible !" << QStringList{} << "";
        // The row shows that 250 letters are too many; it does not fix where the limit lies.
        QTest::newRow("pupil: Ajouter, too long")
            << pup << QByteArray() << QString(250, QLatin1Char('a')) << "cmdAjouter"
            << "Ton nom est trop long !" << QStringList{} << "";
        QTest::newRow("pupil: Ajouter, colon")
            << pup << QByteArray() << "Tom:2"
            << "cmdAjouter"
            << "Ton nom ne doit pas contenir les signes \\ / : * ? \" < > | !" << QStringList{}
            << "";
    }
    // Runs one refused click and checks that it leaves everything but the field alone: one
    // message, the same items, the dialog still open, the main window still blocked and no new
    // file in the folder.
    void refusals() {
        QFETCH(QString, menu);
        QFETCH(QByteArray, file);
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(QString, message);
        QFETCH(QStringList, itemsAfter);
        QFETCH(QString, textAfter);
        TestServices t;
        const bool forClass = menu == "mnuEntChoixClasse";
        if (!file.isEmpty()) {
            put(t.folder, forClass ? "CLASSES.txt" : "ELEVESCP.txt", file);
        }
        MainWindow w(*t.services);
        // Set for the class rows too, where it does no harm. The pupil rows depend on it, since it
        // makes ELEVESCP.txt the list that the dialog reads.
        w.setClassName(QStringLiteral("CP"));
        auto d = openChoice(w, menu, forClass ? kClass : kPupil);
        // The edit field takes what a pupil types; tabs and the like are set directly.
        if (typed.contains(QLatin1Char('\t'))) {
            d.combo()->setText(typed);
        } else {
            d.typeName(typed);
        }
        d.click(button);
        QCOMPARE(t.dialogs->texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        for (const auto& shown : t.dialogs->messages) {
            QCOMPARE(shown.title, QStringLiteral("Erreur"));
            QCOMPARE(shown.icon, ui::Icon::Critical);
            QCOMPARE(shown.buttons, ui::Buttons::Ok);
            QCOMPARE(shown.parent, forClass ? kClass : kPupil);
        }
        QCOMPARE(d.items(), itemsAfter);
        QCOMPARE(d.text(), textAfter);
        QVERIFY(d.open());
        QVERIFY(!w.isEnabled());
        // Nothing was written.
        QCOMPARE(t.folder.entryList(QDir::Files),
                 file.isEmpty() ? QStringList{}
                                : QStringList{forClass ? "CLASSES.txt" : "ELEVESCP.txt"});
    }

    // Return acts as the Nouvelle classe button, not as OK: it empties the field even though "CP"
    // is a listed name, and shows no message. Escape acts as OK, so on the empty field it brings
    // the refusal, and with "CP" typed again it chooses the class and closes the dialog.
    void enterPressesNewAndEscapePressesOk() {
        TestServices t;
        put(t.folder, "CLASSES.txt", "CP\r\n");
        MainWindow w(*t.services);
        auto d = openChoice(w, "mnuEntChoixClasse", kClass);
        d.typeName(QStringLiteral("CP"));
        QTest::keyClick(d.combo()->edit(), Qt::Key_Return);
        QCOMPARE(d.text(), QString());
        // Focus can be asked for only when the window is active, so a run in which the dialog is
        // not activated is let through.
        QVERIFY(d.combo()->edit()->hasFocus() || !d.window->isActiveWindow());
        QVERIFY(t.dialogs->messages.isEmpty());
        QTest::keyClick(d.combo()->edit(), Qt::Key_Escape);
        QCOMPARE(t.dialogs->texts(), QStringList{"Tu n'as pas cliqué sur le nom de ta classe !"});
        d.typeName(QStringLiteral("CP"));
        // Keys sent to the combo itself reach its edit field and the window the same way.
        QTest::keyClick(d.combo(), Qt::Key_Escape);
        QCOMPARE(w.className(), QStringLiteral("CP"));
        QVERIFY(!d.open());
    }

    // Nothing is selected at first, so the first Down lands on A. Three more go to B, then C, and
    // the last one stays on C instead of wrapping round to A. Up then gives B.
    void arrowsWalkTheList() {
        TestServices t;
        put(t.folder, "CLASSES.txt", "A\r\nB\r\nC\r\n");
        MainWindow w(*t.services);
        auto d = openChoice(w, "mnuEntChoixClasse", kClass);
        QTest::keyClick(d.combo()->edit(), Qt::Key_Down);
        QCOMPARE(d.text(), QStringLiteral("A"));
        QTest::keyClick(d.combo()->edit(), Qt::Key_Down);
        QTest::keyClick(d.combo()->edit(), Qt::Key_Down);
        QTest::keyClick(d.combo()->edit(), Qt::Key_Down);
        QCOMPARE(d.text(), QStringLiteral("C"));
        QTest::keyClick(d.combo()->edit(), Qt::Key_Up);
        QCOMPARE(d.text(), QStringLiteral("B"));
    }

    // close() is what a window manager's close request ends up calling, so the missing title bar
    // button alone would not be enough. The state is read after settle(), so that a closing put
    // off until later would be noticed as well.
    void userCannotCloseTheDialog() {
        TestServices t;
        MainWindow w(*t.services);
        auto d = openChoice(w, "mnuEntChoixClasse", kClass);
        d.window->close();
        testing::settle();
        QVERIFY(d.open());
        QVERIFY(!w.isEnabled());
    }

    // A save that fails leaves a way out: the names it could not add leave the
    // list, and a listed name is chosen without writing anything.
    void saveFailureCancelsTheAddition() {
        TestServices t;
        put(t.folder, "CLASSES.txt", "CE1\r\n");
        MainWindow w(*t.services);
        auto d = openChoice(w, "mnuEntChoixClasse", kClass);
        // Created after put() and the opening of the dialog, so that the file is in place before
        // syncing starts to fail. It lives until the end of the test and so also covers the choice
        // of CE1 below.
        testing::FailingSync failing(testing::FailingSync::Fsync);
        d.typeName(QStringLiteral("CP"));
        d.click("cmdAjouter");
        d.choose("CP");
        QCOMPARE(t.dialogs->texts(),
                 QStringList{"La liste des classes n'a pas pu être enregistrée : erreur "
                             "d'entrée-sortie sur le disque. Demande de l'aide à ton maître ou à "
                             "ta maîtresse."});
        QCOMPARE(t.dialogs->messages[0].title, QStringLiteral("Erreur"));
        QCOMPARE(t.dialogs->messages[0].icon, ui::Icon::Critical);
        QVERIFY(d.open());
        QCOMPARE(d.items(), QStringList{"CE1"});
        QCOMPARE(w.className(), QString());
        QVERIFY(!w.isEnabled());

        // The failure is still in force. CE1 is already in the file and CP has left the list, so
        // there is nothing to save: the message count stays at 1, the dialog closes and the file
        // keeps its bytes.
        d.choose("CE1");
        QCOMPARE(t.dialogs->messages.size(), 1);
        QVERIFY(!d.open());
        QCOMPARE(w.className(), QStringLiteral("CE1"));
        QCOMPARE(fileBytes(t.folder, "CLASSES.txt"), QByteArray("CE1\r\n"));
    }

    // A first name that cannot be saved: nothing else is listed, so the choice holds
    // for this run, as the message says, and the pupil is not kept in the dialog.
    void firstNameThatCannotBeSavedStillLeads() {
        TestServices t;
        MainWindow w(*t.services);
        w.setClassName(QStringLiteral("CP"));
        auto d = openChoice(w, "mnuEntChoixElève", kPupil);
        // Here the failure comes at the closing of the file, and even so no ELEVESCP.txt may be
        // left behind. Unlike in saveFailureCancelsTheAddition, no saved name is there to fall
        // back on, so "Tom" is accepted after the message.
        testing::FailingSync failing(testing::FailingSync::Close);
        d.addAndChoose(QStringLiteral("Tom"));
        QCOMPARE(t.dialogs->texts(),
                 QStringList{"La liste des élèves de ta classe n'a pas pu être enregistrée : "
                             "erreur d'entrée-sortie sur le disque. Demande de l'aide à ton "
                             "maître ou à ta maîtresse."});
        QVERIFY(!d.open());
        QCOMPARE(w.pupilName(), QStringLiteral("Tom"));
        QCOMPARE(fileBytes(t.folder, "ELEVESCP.txt"), QByteArray("<missing>"));
    }

    // A list that is there but cannot be read is told when the dialog opens; it is
    // never written over, and the choice holds without it.
    void unreadableListIsToldAndNeverWritten_data() {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("list");
        QTest::newRow("classes") << "mnuEntChoixClasse" << kClass << "CLASSES.txt"
                                 << "La liste des classes";
        QTest::newRow("pupils") << "mnuEntChoixElève" << kPupil << "ELEVESCP.txt"
                                << "La liste des élèves de ta classe";
    }
    void unreadableListIsToldAndNeverWritten() {
        QFETCH(QString, menuItem);
        QFETCH(QString, dialog);
        QFETCH(QString, file);
        QFETCH(QString, list);
        TestServices t;
        MainWindow w(*t.services);
        w.setClassName(QStringLiteral("CP"));
        // A folder that bears the list's name exists but cannot be read as a file. It gives the
        // same failure for any user account, which taking away read permission would not do.
        QVERIFY(t.folder.mkdir(file));
        auto d = openChoice(w, menuItem, dialog);
        testing::settle();
        const QString help = QStringLiteral(" : ce n'est pas un fichier ordinaire. Demande de "
                                            "l'aide à ton maître ou à ta maîtresse.");
        QCOMPARE(t.dialogs->texts(), QStringList{list + " n'a pas pu être lue" + help});
        d.typeName(QStringLiteral("Tom"));
        d.click("cmdAjouter");
        d.choose("Tom");
        // value(1) returns an empty string when there is no second message, so a missing one shows
        // up as a failed comparison and not as an index out of range.
        QCOMPARE(t.dialogs->texts().value(1), list + " n'a pas pu être enregistrée" + help);
        QVERIFY(!d.open());
        QVERIFY(w.isEnabled());
        // The folder must still be there: a save that put a new file in its place would have
        // destroyed what it could not read.
        QVERIFY(QFileInfo(t.folder.filePath(file)).isDir());
    }

    // Two PCs add a name each from the lists they read at opening: both names stay.
    void namesAddedElsewhereAreKept() {
        TestServices t;
        put(t.folder, "CLASSES.txt", "CE1\r\n");
        MainWindow w(*t.services);
        auto d = openChoice(w, "mnuEntChoixClasse", kClass);
        d.typeName(QStringLiteral("CP"));
        d.click("cmdAjouter");
        put(t.folder, "CLASSES.txt", "CE1\r\nCE2\r\n"); // the other PC's OK
        // The dialog holds CE1 and CP while the file now holds CE1 and CE2. OK must read the file
        // again and add only its own new name, giving CE1, CE2, CP in sorted order. Writing the
        // list on screen would lose CE2.
        d.choose("CP");
        QCOMPARE(fileBytes(t.folder, "CLASSES.txt"), QByteArray("CE1\r\nCE2\r\nCP\r\n"));
        QCOMPARE(w.className(), QStringLiteral("CP"));
    }

    // An accent typed as a letter and a combining mark is stored composed.
    void typedNamesAreComposed() {
        TestServices t;
        MainWindow w(*t.services);
        w.setClassName(QStringLiteral("CP"));
        auto d = openChoice(w, "mnuEntChoixElève", kPupil);
        d.combo()->setText(QStringLiteral("Le\u0301a"));
        d.click("cmdAjouter");
        QCOMPARE(d.items(), QStringList{QStringLiteral("L\u00e9a")});
        d.combo()->setText(QStringLiteral("L\u00e9a"));
        d.click("cmdAjouter");
        QCOMPARE(t.dialogs->texts(), QStringList{"Ton nom est déjà dans la liste !"});
        d.combo()->setText(QStringLiteral("Le\u0301a"));
        d.click("cmdOK");
        QCOMPARE(fileBytes(t.folder, "ELEVESCP.txt"), QByteArray("L\xe9\x61\r\n"));
        QCOMPARE(w.pupilName(), QStringLiteral("L\u00e9a"));
    }

    void pupilChoiceSetsNameAndResultsItem_data() {
        QTest::addColumn<bool>("hasResults");
        QTest::newRow("no results file") << false;
        QTest::newRow("results file") << true;
    }
    // Before a pupil is chosen the results item is on, whatever the folder holds. After the choice
    // it depends on whether a file named after the pupil exists: with "Zoé Martin.txt" it stays
    // on, without it goes off. The pupil is new to the class in both rows, so the list file gains
    // a line either way.
    void pupilChoiceSetsNameAndResultsItem() {
        QFETCH(bool, hasResults);
        TestServices t;
        if (hasResults) {
            put(t.folder, "Zoé Martin.txt", "x\r\n");
        }
        put(t.folder, "ELEVESCE1.txt", "Tom\r\n");
        MainWindow w(*t.services);
        w.setClassName(QStringLiteral("CE1"));
        QCOMPARE(w.chosenPupil(), QString());
        auto d = openChoice(w, "mnuEntChoixElève", kPupil);
        // The main window enabled the item and the levels before the dialog opened.
        QVERIFY(w.resultsReadable());
        QVERIFY(w.action("mnuEntChoixElève")->isEnabled());
        for (int i = 1; i <= comptelot::levelCount; ++i) {
            // isEnabled() would be false for each button here, because the open dialog has
            // disabled the main window around them. isEnabledTo(&w) leaves the state of w itself
            // out and tells whether the button will work once w is enabled again.
            QVERIFY(child<QPushButton>(&w, QStringLiteral("cmd%1").arg(i))->isEnabledTo(&w));
        }
        QVERIFY(w.levelsEnabled());
        d.typeName(QStringLiteral("Zoé Martin"));
        d.click("cmdAjouter");
        d.clickItem(QStringLiteral("Zoé Martin"));
        d.click("cmdOK");
        QVERIFY(t.dialogs->messages.isEmpty());
        QVERIFY(!d.open());
        QCOMPARE(fileBytes(t.folder, "ELEVESCE1.txt"), QByteArray("Tom\r\nZo\xe9 Martin\r\n"));
        QCOMPARE(w.pupilName(), QStringLiteral("Zoé Martin"));
        QCOMPARE(w.chosenPupil(), QStringLiteral("Zoé Martin"));
        QCOMPARE(w.resultsReadable(), hasResults);
        QVERIFY(w.isEnabled());

        // The kept name outlives the dialog until the next choice replaces it.
        testing::settle();
        w.action("mnuEntChoixClasse")->trigger();
        QCOMPARE(w.chosenPupil(), QStringLiteral("Zoé Martin"));
    }

    // Only one of the two dialogs may be open. The main window must stay blocked through the
    // change, since the class dialog takes over from the pupil dialog, and opening the class
    // dialog clears the class name set before.
    void classDialogClosesPupilDialog() {
        TestServices t;
        MainWindow w(*t.services);
        w.setClassName(QStringLiteral("CP"));
        auto pupil = openChoice(w, "mnuEntChoixElève", kPupil);
        QVERIFY(pupil.open());
        auto klass = openChoice(w, "mnuEntChoixClasse", kClass);
        QVERIFY(klass.open());
        QVERIFY(!pupil.open());
        QVERIFY(!w.isEnabled());
        QCOMPARE(w.className(), QString());
    }

    // Choosing the menu item again must return the window that is already open. "CE2" has been
    // added but not saved, so a fresh dialog would have lost it.
    void openingTwiceKeepsTheDialog() {
        TestServices t;
        MainWindow w(*t.services);
        auto d = openChoice(w, "mnuEntChoixClasse", kClass);
        d.typeName(QStringLiteral("CE2"));
        d.click("cmdAjouter");
        auto again = openChoice(w, "mnuEntChoixClasse", kClass);
        QCOMPARE(again.window, d.window);
        QCOMPARE(again.items(), QStringList{"CE2"});
    }

    // A list written before names became case-blind may hold "Léa" and "LÉA": each
    // is still chosen as it is, and the file is left as it was.
    void listHoldingBothCasesKeepsWorking_data() {
        QTest::addColumn<QString>("chosen");
        QTest::newRow("Léa") << "Léa";
        QTest::newRow("LÉA") << "LÉA";
    }
    void listHoldingBothCasesKeepsWorking() {
        QFETCH(QString, chosen);
        TestServices t;
        const QByteArray list("L\xc9\x41\r\nL\xe9\x61\r\n");
        put(t.folder, "ELEVESCP.txt", list);
        MainWindow w(*t.services);
        w.setClassName(QStringLiteral("CP"));
        auto d = openChoice(w, "mnuEntChoixElève", kPupil);
        // Only the number of items is checked, as the order of two names that differ by case alone
        // is not settled here.
        QCOMPARE(d.items().size(), 2);
        d.clickItem(chosen);
        d.click("cmdOK");
        QVERIFY(t.dialogs->messages.isEmpty());
        QVERIFY(!d.open());
        QCOMPARE(w.pupilName(), chosen);
        QCOMPARE(fileBytes(t.folder, "ELEVESCP.txt"), list);
    }

    // The pupil lists are separate for each class, but the results file takes its name from the
    // pupil alone. In CP no "Léa.txt" exists yet and the results item is off; the test then
    // creates it, and the Léa of CE1 finds it at once. The name is typed twice because Ajouter
    // empties the field.
    void sameNameInTwoClassesSharesResults() {
        TestServices t;
        MainWindow w(*t.services);
        for (const char* klass : {"CP", "CE1"}) {
            w.setClassName(QString::fromUtf8(klass));
            auto d = openChoice(w, "mnuEntChoixElève", kPupil);
            d.typeName(QStringLiteral("Léa"));
            d.click("cmdAjouter");
            d.typeName(QStringLiteral("Léa"));
            d.click("cmdOK");
            QVERIFY(!d.open());
            testing::settle();
            if (QByteArray(klass) == "CP") {
                QVERIFY(!w.resultsReadable());
                put(t.folder, "Léa.txt", "x\r\n");
            } else {
                QVERIFY(w.resultsReadable());
            }
        }
        QCOMPARE(fileBytes(t.folder, "ELEVESCP.txt"), QByteArray("L\xe9\x61\r\n"));
        QCOMPARE(fileBytes(t.folder, "ELEVESCE1.txt"), QByteArray("L\xe9\x61\r\n"));
    }
};

// The class is declared in a .cpp file, so the code that moc generates for Q_OBJECT has to be
// included after it, as the next line does.
COMPTELOT_TEST_MAIN(TestChoiceDialogs)
#include "tst_choicedialogs.moc"
