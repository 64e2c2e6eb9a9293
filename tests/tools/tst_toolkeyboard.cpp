// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator and a drill used with the keyboard alone: every key goes to
// whatever holds the focus, and what appears is told to assistive technology.
#include "app/MainWindow.h"
#include "support/TestHelpers.h"
#include "support/TestServices.h"
#include "tools/Calculator.h"
#include "ui/Look.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using comptelot::MainWindow;
using comptelot::tools::Calculator;
using testing::child;

namespace {

// What was last told to assistive technology from a control.
QString told(QWidget* source) {
    // Reads the text back from the widget's accessible description, so a control under test has to
    // store there whatever it announces.
    return source->accessibleDescription();
}

// A key pressed on whatever holds the focus in the window.
void key(QWidget* window, Qt::Key k, const QString& text = {}) {
    // The target is looked up afresh for each key, so a Tab or a handler that moves the focus
    // decides where the next key goes. With no focus yet, the window itself gets the key.
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    // The release goes to the widget that got the press, even if the press moved the focus or
    // closed the window, so that widget must still exist here.
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// Characters typed one after the other on whatever holds the focus.
void typeKeys(QWidget* window, const QString& text) {
    for (const QChar c : text) {
        // Digits are offset from Key_0, so '7' gives Key_7. A character with no case here goes out
        // as Key_X with its own text, so add a case before typing other characters.
        const Qt::Key k = c.isDigit()             ? Qt::Key(Qt::Key_0 + c.digitValue())
                          : c == QLatin1Char('+') ? Qt::Key_Plus
                          : c == QLatin1Char('-') ? Qt::Key_Minus
                          : c == QLatin1Char('*') ? Qt::Key_Asterisk
                          : c == QLatin1Char('=') ? Qt::Key_Equal
                                                  : Qt::Key_X;
        key(window, k, QString(c));
    }
}

QString display(QWidget* calc) {
    return child<QLabel>(calc, QStringLiteral("lbl1"))->text();
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for its
// namesake. The window tests build their own services and main window, so no calculator or drill
// state passes from one to the next.
class TestToolKeyboard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keyboardKeysAreTheCalculatorsKeys_data() {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<QString>("text");
        // The enum travels as an int so that -1 can stand for "no key" in the same column.
        QTest::addColumn<int>("key"); // -1: none
        QTest::newRow("7") << int(Qt::Key_7) << "7" << int(Calculator::Key::D7);
        QTest::newRow("+") << int(Qt::Key_Plus) << "+" << int(Calculator::Key::Plus);
        QTest::newRow("-") << int(Qt::Key_Minus) << "-" << int(Calculator::Key::Minus);
        QTest::newRow("*") << int(Qt::Key_Asterisk) << "*" << int(Calculator::Key::Times);
        QTest::newRow("x") << int(Qt::Key_X) << "x" << int(Calculator::Key::Times);
        QTest::newRow("=") << int(Qt::Key_Equal) << "=" << int(Calculator::Key::Equals);
        // Return and keypad Enter are two different Qt key codes, so each needs its own row.
        QTest::newRow("Enter") << int(Qt::Key_Return) << "\r" << int(Calculator::Key::Equals);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << "\r" << int(Calculator::Key::Equals);
        QTest::newRow("Escape") << int(Qt::Key_Escape) << "\x1b" << int(Calculator::Key::C);
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << "\b" << int(Calculator::Key::CE);
        // Delete comes with empty text here, so keyFor has to recognise it by its key code.
        QTest::newRow("Delete") << int(Qt::Key_Delete) << "" << int(Calculator::Key::CE);
        QTest::newRow("no division key") << int(Qt::Key_Slash) << "/" << -1;
        QTest::newRow("a letter") << int(Qt::Key_A) << "a" << -1;
    }

    void keyboardKeysAreTheCalculatorsKeys() {
        QFETCH(int, qtKey);
        QFETCH(QString, text);
        QFETCH(int, key);
        const auto found = Calculator::keyFor(qtKey, text);
        // An empty result becomes -1, which lets rows with and without a key share one comparison.
        QCOMPARE(found ? int(*found) : -1, key);
    }

    void calculatorFromTheKeyboardAlone() {
        TestServices t;
        // The services are declared before the window that uses them, so they are destroyed after
        // it.
        MainWindow main(*t.services);
        main.action(QStringLiteral("mnuCalc"))->trigger();
        QWidget* calc = testing::window(QStringLiteral("frmCalc"));
        QVERIFY(calc);

        typeKeys(calc, QStringLiteral("3+4"));
        key(calc, Qt::Key_Return, QStringLiteral("\r"));
        QCOMPARE(display(calc), QStringLiteral("7"));
        QCOMPARE(told(child<QLabel>(calc, QStringLiteral("lbl1"))), QStringLiteral("7"));

        // Enter is "=" even on the key that has the focus, and Tab moves among the keys.
        key(calc, Qt::Key_Tab);
        // The cast gives null both for no focus and for another kind of widget, so either one
        // fails here. From now on the keys reach a button rather than the window.
        QVERIFY(qobject_cast<QPushButton*>(calc->focusWidget()));
        key(calc, Qt::Key_Escape, QStringLiteral("\x1b")); // C
        QCOMPARE(display(calc), QStringLiteral("0"));
        QVERIFY(calc->isVisible()); // Escape clears; it does not close
        typeKeys(calc, QStringLiteral("12*3"));
        key(calc, Qt::Key_Enter, QStringLiteral("\r"));
        QCOMPARE(display(calc), QStringLiteral("36"));

        key(calc, Qt::Key_Backspace, QStringLiteral("\b")); // CE
        QCOMPARE(display(calc), QStringLiteral("0"));
        typeKeys(calc, QStringLiteral("2-5="));
        // 2 - 5 would be negative, which the calculator shows as a word. The two trailing spaces
        // belong to the text and are compared too.
        QCOMPARE(display(calc), QStringLiteral("impossible  "));
        QCOMPARE(told(child<QLabel>(calc, QStringLiteral("lbl1"))), QStringLiteral("impossible  "));

        // Space works the key that has the focus, as a click does.
        QWidget* focused = calc->focusWidget();
        // Goes round by Tab until C has the focus, so the loop ends only if cmdC stays in the tab
        // chain.
        while (focused->objectName() != QStringLiteral("cmdC")) {
            key(calc, Qt::Key_Tab);
            focused = calc->focusWidget();
        }
        // A Qt button clicks when Space is released, so both halves of the key are needed;
        // keyClick sends them.
        QTest::keyClick(focused, Qt::Key_Space);
        QCOMPARE(display(calc), QStringLiteral("0"));
    }

    void drillFromTheKeyboardAlone() {
        // The draws are queued before the drill opens a turn, so the blanked rows are known. Row k
        // adds k + 1 to itself: row 2 is 3 + 3.
        TestServices t;
        // Rows 2, 5 and 8 are blanked: 3 + 3, 6 + 6 and 9 + 9.
        t.queueRandom({TestServices::forDraw(2, 9), TestServices::forDraw(5, 9),
                       TestServices::forDraw(8, 9)});
        MainWindow main(*t.services);
        main.action(QStringLiteral("mnuDoubles"))->trigger();
        QWidget* drill = testing::window(QStringLiteral("frmDoubles"));
        QVERIFY(drill);

        // The first stop is "Effacer 3 résultats": Space opens a turn and the focus
        // goes to the first box.
        if (!drill->focusWidget()) {
            key(drill, Qt::Key_Tab);
        }
        QCOMPARE(drill->focusWidget()->objectName(), QStringLiteral("cmdEffacer"));
        QTest::keyClick(drill->focusWidget(), Qt::Key_Space);
        QCOMPARE(drill->focusWidget()->objectName(), QStringLiteral("txtRésult(2)"));
        auto* consigne = child<QLabel>(drill, QStringLiteral("lblConsigne"));
        QCOMPARE(told(consigne), consigne->text());
        // The box's accessible name carries the whole sum, so a listener knows which answer is
        // wanted without seeing the row.
        QCOMPARE(drill->focusWidget()->accessibleName(),
                 QStringLiteral("Nombre manquant : 3 + 3 = ?"));

        typeKeys(drill, QStringLiteral("6"));
        // Tab goes from box 2 straight to box 5, passing over the rows that are not blanked.
        key(drill, Qt::Key_Tab);
        QCOMPARE(drill->focusWidget()->objectName(), QStringLiteral("txtRésult(5)"));
        // Wrong on purpose, since 6 + 6 is 12: one Faux between two Juste shows that each row is
        // marked by itself.
        typeKeys(drill, QStringLiteral("11"));
        key(drill, Qt::Key_Tab);
        typeKeys(drill, QStringLiteral("18"));
        key(drill, Qt::Key_Return, QStringLiteral("\r")); // Valider
        QVERIFY(child<QLabel>(drill, QStringLiteral("lblJuste(2)"))->isVisibleTo(drill));
        QVERIFY(child<QLabel>(drill, QStringLiteral("lblFaux(5)"))->isVisibleTo(drill));
        // The result is read from the window, not from a label: one string with the three rows in
        // order.
        QCOMPARE(told(drill), QStringLiteral("3 + 3 = ? : 6, Juste. 6 + 6 = ? : 11, Faux. "
                                             "9 + 9 = ? : 18, Juste"));

        // Tab goes on to Correction, the one button left besides Fermer.
        key(drill, Qt::Key_Tab);
        QCOMPARE(drill->focusWidget()->objectName(), QStringLiteral("cmdCorrection"));
        QTest::keyClick(drill->focusWidget(), Qt::Key_Space);
        QVERIFY(!child<QWidget>(drill, QStringLiteral("txtRésult(5)"))->isVisibleTo(drill));
        // The corrected sums replace the earlier verdicts in the description; they are not added
        // to them.
        QCOMPARE(told(drill), QStringLiteral("3 + 3 = 6. 6 + 6 = 12. 9 + 9 = 18"));

        // Unlike in the calculator, where Escape clears, here it closes the window.
        key(drill, Qt::Key_Escape, QStringLiteral("\x1b")); // Fermer
        testing::settle();
        QVERIFY(!testing::window(QStringLiteral("frmDoubles")));
    }
};

// The .moc include after this is needed because the Q_OBJECT class is declared in a .cpp file.
COMPTELOT_TEST_MAIN(TestToolKeyboard)
#include "tst_toolkeyboard.moc"
