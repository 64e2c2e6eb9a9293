// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"
#include "levels/ShortScreens.h"
#include "support/TestHelpers.h"
#include "support/TestServices.h"
#include "ui/Geometry.h"
#include "ui/Look.h"
#include "ui/Outline.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using comptelot::MainWindow;
using testing::child;
using testing::drawn;

namespace {

// Holds what one test needs: the services first, then the main window built on them, so members
// are destroyed in the opposite order. Sound is set through the mnuSons item before a screen
// opens. The destructor body runs before the members go, so destroyAll() still finds a live main
// window and services.
struct Fixture {
    TestServices t;
    MainWindow main{*t.services};
    explicit Fixture(bool sound) {
        main.action(QStringLiteral("mnuSons"))->setChecked(sound);
        main.show();
    }
    ~Fixture() { main.windows().destroyAll(); }
};

} // namespace

// Each test opens a screen through its levels function or menu item, finds it again by object
// name, and checks its look and then its closing. Both ways of leaving a screen open or shut are
// checked: the window is found after opening, and no longer found after closing and settling.
class TestShortScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bravoFramesAppearOneByOne_data() {
        QTest::addColumn<bool>("sound");
        QTest::newRow("sound on") << true;
        QTest::newRow("sound off") << false;
    }
    // Runs once with sound and once without. Only the expected sound list depends on the row; the
    // animation has to be the same in both.
    void bravoFramesAppearOneByOne() {
        QFETCH(bool, sound);
        Fixture f(sound);
        comptelot::levels::showBravo(f.main);
        QWidget* bravo = testing::window(QStringLiteral("frmBravo"));
        QVERIFY(bravo && bravo->isVisible());
        QVERIFY(bravo->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(bravo->size(), ui::twSize(7545, 4065));
        // With sound on exactly one entry is recorded, with sound off none, so a second playing
        // would fail as well.
        QCOMPARE(*f.t.sounds, sound ? QStringList{"frmBravo/BRAVO"} : QStringList());
        // The main window stays usable under this screen, unlike under frmApropos, which disables
        // it.
        QVERIFY(f.main.isEnabled());
        auto* timer = child<QTimer>(bravo, QStringLiteral("Timer1"));
        QVERIFY(timer && timer->isActive());
        QCOMPARE(timer->interval(), 200);
        auto* label = child<QLabel>(bravo, QStringLiteral("Label1"));
        // Filled in index order, so frames[i] is Ligne(i) and the loops below can compare i with
        // the tick number.
        QList<ui::Outline*> frames;
        for (int i = 0; i < 6; ++i) {
            frames << child<ui::Outline>(bravo, ui::indexed(QStringLiteral("Ligne"), i));
            QVERIFY(frames[i] && !frames[i]->isVisible());
        }
        QVERIFY(!label->isVisible());
        QCOMPARE(testing::pixel(bravo, QPoint(2, 2)), QColor(Qt::white));
        // With the timer stopped, a real timeout cannot slip in between two checks; deliverTick()
        // drives the animation by hand instead.
        timer->stop(); // ticks one by one from here
        for (int t = 1; t <= 8; ++t) {
            testing::deliverTick(timer);
            for (int i = 0; i < 6; ++i) {
                // After tick t the frames 0 to t - 1 show: at t = 3 these are Ligne(0), Ligne(1)
                // and Ligne(2). From t = 6 on all six show.
                QCOMPARE(frames[i]->isVisible(), i < t);
            }
            // The word comes at tick 7, one after the last frame. The loop goes on to tick 8 to
            // see that a further tick changes nothing.
            QCOMPARE(label->isVisible(), t >= 7);
        }
        // Reopened, the animation starts again.
        comptelot::levels::closeBravo(f.main);
        testing::settle();
        QVERIFY(!testing::window(QStringLiteral("frmBravo")));
        comptelot::levels::showBravo(f.main);
        // The window is looked up again because the earlier pointers, timer, label and frames
        // included, belong to the closed one.
        bravo = testing::window(QStringLiteral("frmBravo"));
        QVERIFY(!child<QLabel>(bravo, QStringLiteral("Label1"))->isVisible());
        QVERIFY(!child<QWidget>(bravo, QStringLiteral("Ligne(0)"))->isVisible());
    }

    void bravoAfterSevenTicks() {
        Fixture f(false);
        comptelot::levels::showBravo(f.main);
        QWidget* bravo = testing::window(QStringLiteral("frmBravo"));
        // Seven ticks of 200 ms: the six frames, then the word.
        auto* timer = child<QTimer>(bravo, QStringLiteral("Timer1"));
        // The timer is not stopped by the test here, so the check after the loop shows that the
        // program stops it itself on the seventh tick.
        for (int tick = 1; tick <= 7; ++tick) {
            testing::deliverTick(timer);
        }
        QVERIFY(!timer->isActive());
        QVERIFY(child<QLabel>(bravo, QStringLiteral("Label1"))->isVisible());
        // Each frame is one pixel thinner than the one around it: width is 8 - index, so index 5
        // gives 3. Ligne(0) is checked on its own after the loop.
        const struct {
            int index;
            QColor colour;
            int width;
        } frames[] = {{1, QColor(0xFF, 0, 0), 7},
                      {2, QColor(0, 0xC0, 0), 6},
                      {3, QColor(0, 0, 0xFF), 5},
                      {4, QColor(0xFF, 0, 0xFF), 4},
                      {5, QColor(0, 0, 0), 3}};
        const QImage image = drawn(bravo, QStringLiteral("bravo-1.5s"));
        for (const auto& frame : frames) {
            auto* line =
                child<ui::Outline>(bravo, ui::indexed(QStringLiteral("Ligne"), frame.index));
            QCOMPARE(line->lineWidth(), frame.width);
            // Each frame lies 240 units further in than the last, so index 3 starts at 720 units,
            // converted to pixels by px(), from the left and from the top.
            const int inset = ui::px(240 * frame.index);
            QCOMPARE(line->place().topLeft(), QPoint(inset, inset));
            // The left edge, half way down: on the line.
            QCOMPARE(image.pixelColor(inset, bravo->height() / 2), frame.colour);
        }
        QCOMPARE(child<ui::Outline>(bravo, QStringLiteral("Ligne(0)"))->lineWidth(), 8);
        QCOMPARE(image.pixelColor(1, bravo->height() / 2), QColor(Qt::black));
        // The word, red on white, in the middle of Label1.
        auto* label = child<QLabel>(bravo, QStringLiteral("Label1"));
        QCOMPARE(label->geometry(), ui::twRect(1440, 1200, 4575, 1605));
        QCOMPARE(label->font().pointSizeF(), 72.0);
        QCOMPARE(label->text(), QStringLiteral("Bravo !"));
        bool red = false;
        // Walks along the middle row of the label until a pixel is exactly pure red. Blended
        // pixels at the edges of the letters do not count, so the row must cross the inside of a
        // stroke.
        for (int x = label->x(); x < label->geometry().right() && !red; ++x) {
            red = image.pixelColor(x, label->y() + label->height() / 2) == QColor(0xFF, 0, 0);
        }
        QVERIFY(red);
    }

    void endScreen_data() {
        QTest::addColumn<bool>("sound");
        QTest::newRow("sound on") << true;
        QTest::newRow("sound off") << false;
    }
    void endScreen() {
        QFETCH(bool, sound);
        Fixture f(sound);
        comptelot::levels::showEnd(f.main);
        QWidget* fin = testing::window(QStringLiteral("frmFin"));
        QVERIFY(fin && fin->isVisible());
        QVERIFY(fin->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(fin->size(), ui::twSize(1830, 1215));
        QCOMPARE(*f.t.sounds, sound ? QStringList{"frmFin/OLE1"} : QStringList());
        // A point in the corner lies outside lblFin, which starts 68 by 60 units in, so this is
        // the colour of the window itself.
        QCOMPARE(drawn(fin, QStringLiteral("fin")).pixelColor(1, 1), QColor(0, 0xC0, 0));
        auto* label = child<QLabel>(fin, QStringLiteral("lblFin"));
        QCOMPARE(label->text(), QStringLiteral("Fin"));
        QCOMPARE(label->geometry(), ui::twRect(68, 60, 1695, 1095));
        // Taken near the bottom left corner, to read the label's background and not its text.
        QCOMPARE(testing::pixel(label, QPoint(3, label->height() - 3)), QColor(Qt::white));
        // The second call must not play the sound again: the count stays at 1 with sound on and at
        // 0 with it off.
        comptelot::levels::showEnd(f.main); // already shown: nothing more
        QCOMPARE(f.t.sounds->size(), sound ? 1 : 0);
        comptelot::levels::closeEnd(f.main);
        testing::settle();
        QVERIFY(!testing::window(QStringLiteral("frmFin")));
        // There is no check after this call; the test passes if closing a screen that is gone does
        // no harm.
        comptelot::levels::closeEnd(f.main); // not open: nothing happens
    }

    void aboutBoxLocksTheMainWindow_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        // 0 is no key to send: it tells the test to click the button instead.
        QTest::newRow("click") << 0;
    }
    void aboutBoxLocksTheMainWindow() {
        QFETCH(int, key);
        Fixture f(false);
        f.main.action(QStringLiteral("mnuApropos"))->trigger();
        QWidget* about = testing::window(QStringLiteral("frmApropos"));
        QVERIFY(about && about->isVisible());
        QCOMPARE(about->windowTitle(), QStringLiteral("A propos "));
        QCOMPARE(about->size(), ui::twSize(8565, 6465));
        QVERIFY(!f.main.isEnabled());
        QCOMPARE(child<QLabel>(about, QStringLiteral("Label1"))->text(),
                 QStringLiteral("COMPTELOT 1"));
        // Only the presence of these texts is checked, not their wording.
        for (const char* name : {"Label2", "Label3", "Label4"}) {
            QVERIFY(!child<QLabel>(about, QString::fromUtf8(name))->text().isEmpty());
        }
        auto* ok = child<QPushButton>(about, QStringLiteral("cmdOK"));
        QCOMPARE(ok->text(), QStringLiteral("&OK"));
        // A plain close() must be refused, so the window is still there for the row's own way out.
        about->close(); // no close box: only OK leaves
        QVERIFY(about->isVisible());
        if (key == 0) {
            ok->click();
        } else {
            // The key goes to the window and not to the button, so it must work without the test
            // giving cmdOK the focus.
            QTest::keyClick(about, Qt::Key(key));
        }
        testing::settle();
        QVERIFY(!testing::window(QStringLiteral("frmApropos")));
        // Whichever way the box was left, the lock on the main window has to be lifted again.
        QVERIFY(f.main.isEnabled());
    }
};

COMPTELOT_TEST_MAIN(TestShortScreens)
#include "tst_shortscreens.moc"
