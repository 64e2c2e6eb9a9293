// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestHelpers.h"
#include "ui/ListCombo.h"
#include "ui/TextBox.h"
#include "ui/Window.h"
#include "ui/WindowRegistry.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

// Drives the text box, sorted list combo, window and window registry with simulated keys, clicks
// and close requests, then checks the state a user or caller would see. Qt Test runs the private
// slots one by one; a slot with a matching _data slot runs once for each row of that table.
// Widgets are built afresh inside each test, so no test depends on another.
class TestUi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after every test function and every data row.
    void cleanup() { testing::settle(); }

    void filterActsOnTypedCharactersOnly() {
        ui::TextBox box;
        box.setDigitsOnly(true);
        box.show();
        // A refused character does not stop the ones after it: a, é and the hyphen drop out while
        // 1, 2 and 3 go in.
        testing::type(&box, QStringLiteral("1a2é-3"));
        QCOMPARE(box.text(), QStringLiteral("123"));
        // Editing keys type nothing and always work.
        QTest::keyClick(&box, Qt::Key_Left);
        // Two steps left from the end of 123 put the caret between 1 and 2, so Delete takes the 2.
        QTest::keyClick(&box, Qt::Key_Left);
        QTest::keyClick(&box, Qt::Key_Delete);
        QCOMPARE(box.text(), QStringLiteral("13"));
        QTest::keyClick(&box, Qt::Key_Home);
        testing::type(&box, QStringLiteral("9"));
        QCOMPARE(box.text(), QStringLiteral("913"));
        QTest::keyClick(&box, Qt::Key_End);
        QTest::keyClick(&box, Qt::Key_Backspace);
        QCOMPARE(box.text(), QStringLiteral("91"));
    }

    void backspaceKeptOrDiscarded_data() {
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QString>("after");
        QTest::newRow("kept") << true << "4";
        QTest::newRow("discarded") << false << "45";
    }
    void backspaceKeptOrDiscarded() {
        QFETCH(bool, kept);
        QFETCH(QString, after);
        ui::TextBox box;
        // The row's flag is the digits-only setting itself: Backspace is expected to work with it
        // on and to be swallowed with it off.
        box.setDigitsOnly(kept);
        testing::type(&box, QStringLiteral("45"));
        QTest::keyClick(&box, Qt::Key_Backspace);
        QCOMPARE(box.text(), after);
        QTest::keyClick(&box, Qt::Key_Left);
        QTest::keyClick(&box, Qt::Key_Delete);
        // Delete works in both modes. From 4 the caret moves to the start and the text becomes
        // empty; from 45 it stops before the 5 and leaves 4.
        QCOMPARE(box.text(), after.left(after.size() - 1));
    }

    void lockedAndMasked() {
        ui::TextBox box;
        testing::type(&box, QStringLiteral("km47"));
        box.setMasked(true);
        // Masking changes only what is displayed; text() still returns the real content.
        QCOMPARE(box.text(), QStringLiteral("km47"));
        QCOMPARE(box.displayText(), QStringLiteral("****"));
        box.setLocked(true);
        testing::type(&box, QStringLiteral("x"));
        QCOMPARE(box.text(), QStringLiteral("km47"));
    }

    void listComboFrenchOrder_data() {
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QStringList>("shown");
        // Plain code point order would put É after Z.
        QTest::newRow("accents do not go last")
            << QStringList{"Zoé", "Élodie", "Emma", "Éric", "Eva"}
            << QStringList{"Élodie", "Emma", "Éric", "Eva", "Zoé"};
        // Case only breaks ties, lower case first. Alice is added before alice but bob before Bob,
        // so insertion order cannot give this result.
        QTest::newRow("case does not split the list")
            << QStringList{"bob", "Alice", "Chloé", "alice", "Bob"}
            << QStringList{"alice", "Alice", "bob", "Bob", "Chloé"};
        // Comparing character by character would put CE10 before CE2.
        QTest::newRow("numbers by value") << QStringList{"CE10", "CE2", "CE1", "CM1", "CP"}
                                          << QStringList{"CE1", "CE2", "CE10", "CM1", "CP"};
        // An empty item is kept and sorts first, and a name comes before longer names that begin
        // with it.
        QTest::newRow("spaces and empty items")
            << QStringList{"Léa Martin", "", "Léa", "Léa Dubois"}
            << QStringList{"", "Léa", "Léa Dubois", "Léa Martin"};
    }
    void listComboFrenchOrder() {
        QFETCH(QStringList, added);
        QFETCH(QStringList, shown);
        ui::ListCombo combo;
        for (const QString& item : added) {
            combo.addItem(item);
        }
        QCOMPARE(combo.items(), shown);
    }

    void listComboStaysOpenAndClickFills() {
        ui::ListCombo combo;
        combo.resize(160, 145);
        combo.addItem(QStringLiteral("Zoé"));
        combo.addItem(QStringLiteral("Léa"));
        combo.show();
        QVERIFY(combo.findChild<QListWidget*>()->isVisible());
        QVERIFY(combo.findChild<QListWidget*>()->geometry().top() >=
                combo.edit()->geometry().bottom());
        QListWidget* list = combo.findChild<QListWidget*>();
        // Sorting puts Léa in row 0, so row 1 is Zoé although it was added first. The click goes
        // to the viewport because visualItemRect() uses its coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(1)).center());
        QCOMPARE(combo.text(), QStringLiteral("Zoé"));
        QVERIFY(combo.contains(QStringLiteral("Léa")));
        // The lookup is exact: a different case or a trailing space is no match.
        QVERIFY(!combo.contains(QStringLiteral("léa")));
        QVERIFY(!combo.contains(QStringLiteral("Léa ")));
    }

    void registryOpensOnceAndBringsToFront() {
        ui::WindowRegistry registry;
        // Counts factory runs, which shows whether open() built a window or reused one.
        int made = 0;
        auto make = [&made] {
            ++made;
            return new ui::Window(QStringLiteral("frmTest"), QStringLiteral("Test"),
                                  ui::Frame::FixedNoClose, QSize(3000, 2000));
        };
        ui::Window* first = registry.open<ui::Window>(QStringLiteral("frmTest"), nullptr, make);
        QVERIFY(first->isVisible());
        // The requested size is divided by 15 and the fraction dropped: 3000 gives 200, 2000 gives
        // 133.
        QCOMPARE(first->size(), QSize(200, 133));
        ui::Window* second = registry.open<ui::Window>(QStringLiteral("frmTest"), nullptr, make);
        QCOMPARE(second, first);
        QCOMPARE(made, 1);
        // QPointer turns null when the window is destroyed, so it can be tested after the close,
        // when first may dangle.
        QPointer<ui::Window> watch(first);
        registry.close(QStringLiteral("frmTest"));
        testing::settle();
        QVERIFY(!watch);
        QVERIFY(!registry.isOpen(QStringLiteral("frmTest")));
        // Closing frees the name, so the factory runs a second time.
        registry.open<ui::Window>(QStringLiteral("frmTest"), nullptr, make);
        QCOMPARE(made, 2);
    }

    void windowWithoutCloseBox() {
        ui::Window window(QStringLiteral("frmTest"), QStringLiteral("Test"),
                          ui::Frame::FixedNoClose, QSize(3000, 2000));
        auto* ok = new QPushButton(QStringLiteral("&OK"), &window);
        QSignalSpy clicked(ok, &QPushButton::clicked);
        window.show();
        // No escape button yet: Escape does nothing.
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(window.isVisible());
        window.setEscapeButton(ok);
        QTest::keyClick(&window, Qt::Key_Escape);
        // Escape clicks the assigned button and nothing more; no slot is connected to it here, so
        // the window stays open.
        QCOMPARE(clicked.count(), 1);
        QVERIFY(window.isVisible());
        // A close from the user (the frame, Alt+F4) is ignored.
        window.close();
        QVERIFY(window.isVisible());
        // closeWindow() is the way for code to close a window whose frame refuses close().
        window.closeWindow();
        QVERIFY(!window.isVisible());
    }

    void windowWithCloseBoxCloses() {
        ui::Window window(QStringLiteral("frmTest"), QStringLiteral("Test"),
                          ui::Frame::FixedWithClose, QSize(3000, 2000));
        window.show();
        window.close();
        QVERIFY(!window.isVisible());
    }
};

// A Q_OBJECT class defined in a .cpp file needs its moc output included after the class.
COMPTELOT_TEST_MAIN(TestUi)
#include "tst_ui.moc"
