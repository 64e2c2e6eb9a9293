// SPDX-License-Identifier: GPL-3.0-or-later
// Every text that a window shows lies whole inside its control.

#include "app/MainWindow.h"
#include "data/TextFiles.h"
#include "levels/ShortScreens.h"
#include "support/ChoiceDriver.h"
#include "support/LevelFixture.h"
#include "support/TestHelpers.h"
#include "support/TestServices.h"
#include "ui/Geometry.h"
#include "ui/Look.h"
#include "ui/TextBox.h"
#include "ui/Window.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <functional>
#include <memory>

using comptelot::MainWindow;
using testing::child;

namespace {

// Room around a control on the canvas, for ink that runs out of it.
constexpr int kRoom = 200;

// The ink of a text as a control lays it out: drawn black on white with the
// control's font at the control's resolution, on a canvas larger than the control.
// The rectangle is in the control's coordinates; a null rectangle means no ink.
QRect inkOf(const QWidget* control, const QRect& rect, int flags, const QString& text) {
    // The canvas has kRoom pixels to spare on all four sides, so ink that runs out to the left or
    // the top is kept as well as ink to the right or below.
    QImage canvas(control->size() + QSize(2 * kRoom, 2 * kRoom), QImage::Format_RGB32);
    // A font size in points is turned into pixels by the resolution of the device. At 96 dots per
    // inch this is 96 / 0.0254, rounded to 3780; without it the text could come out at another
    // size than on the control.
    const int dotsPerMeter = qRound(control->logicalDpiX() / 0.0254);
    canvas.setDotsPerMeterX(dotsPerMeter);
    canvas.setDotsPerMeterY(dotsPerMeter);
    canvas.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&canvas);
        painter.setFont(control->font());
        painter.setPen(Qt::black);
        // The shift puts the control's origin at (200, 200) on the canvas. TextDontClip is
        // essential: without it the painter would cut off the very ink being looked for.
        painter.drawText(rect.translated(kRoom, kRoom), flags | Qt::TextDontClip, text);
    }
    QRect ink;
    for (int y = 0; y < canvas.height(); ++y) {
        // RGB32 stores each pixel in 32 bits, so a row can be read as QRgb values, which is much
        // faster than asking for the pixels one at a time.
        const auto* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < canvas.width(); ++x) {
            // A pixel that the text covers by a tenth or more.
            if (qGray(line[x]) < 230) {
                // Takes the shift off again, so ink left of or above the control gets negative
                // coordinates. Uniting with a null rectangle gives the other one, so the first
                // pixel needs no special case.
                ink |= QRect(x - kRoom, y - kRoom, 1, 1);
            }
        }
    }
    return ink;
}

// Both rectangles are in the control's own coordinates, so they can be compared directly.
struct Laid {
    QRect ink;
    // Where the ink must stay: the rectangle the text is laid out in, inside the
    // control's frame. Qt clips a text whose line boxes overflow it to that rectangle.
    QRect room;
};

// Takes rectangle, flags and text from ui::textLayout(), line breaks included, so the ink is
// measured on the laid out text and not on the raw label text.
Laid laidOut(const QLabel* label) {
    const ui::TextLayout layout = ui::textLayout(label);
    return {inkOf(label, layout.rect, layout.flags, layout.text), layout.rect};
}

Laid laidOut(const QPushButton* button) {
    // As the style draws a push button's label: centred in its contents.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    // The style may leave a different contents rectangle for a default or auto-default button, so
    // both features are passed on.
    if (button->isDefault()) {
        option.features |= QStyleOptionButton::DefaultButton;
    }
    if (button->autoDefault()) {
        option.features |= QStyleOptionButton::AutoDefaultButton;
    }
    QStyle* style = button->style();
    const QRect contents = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    // Where the style does not underline shortcuts, the underline must not be drawn here either,
    // or it would count as ink below the letters. The & itself is not drawn in either case.
    if (!style->styleHint(QStyle::SH_UnderlineShortcut, &option, button)) {
        flags |= Qt::TextHideMnemonic;
    }
    return {inkOf(button, contents, flags, button->text()), contents};
}

// Position, then size: QRect(3, 4, 10, 20) gives "3,4 10x20".
QString describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Every visible label and button of the window whose text leaves ink outside it.
QStringList clipped(QWidget* window) {
    QStringList found;
    const auto check = [&found](const QWidget* control, const QString& text, const Laid& laid) {
        // A text of spaces leaves no ink and is skipped first, because contains() is false for a
        // null rectangle and would report it.
        if (!laid.ink.isNull() && !laid.room.contains(laid.ink)) {
            found << QStringLiteral("%1 \"%2\": ink %3 outside %4")
                         .arg(control->objectName(), text, describe(laid.ink), describe(laid.room));
        }
    };
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        // Hidden labels are passed over, so a window is checked only for the state it is in. That
        // is why windows() lists the same window in several states.
        if (label->isVisible() && !label->text().isEmpty()) {
            check(label, label->text(), laidOut(label));
        }
    }
    for (const QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->isVisible() && !button->text().isEmpty()) {
            check(button, button->text(), laidOut(button));
        }
    }
    return found;
}

const QString kPupil = QStringLiteral("Philippe Guy");
const QString kClass = QStringLiteral("CM2");

// A main window with a class and a pupil whose names have descenders.
struct Run {
    // Declared before the main window, which is built on these services and has to be destroyed
    // before them.
    TestServices t;
    MainWindow main{*t.services};
    Run() {
        main.setClassName(kClass);
        main.setPupilName(kPupil);
        main.setLevelsEnabled(true);
        main.action(QStringLiteral("mnuSons"))->setChecked(false);
        main.show();
    }
    ~Run() { main.windows().destroyAll(); }
    // Enables the item first, since trigger() does nothing on a disabled action and some items are
    // off until a password or a pupil is given.
    QWidget* menu(const QString& item, const QString& window) {
        main.action(item)->setEnabled(true);
        main.action(item)->trigger();
        return testing::window(window);
    }
    void put(const QString& file, const QByteArray& bytes) {
        // A failure leaves only put(); the opener that called it carries on, with the test already
        // marked as failed.
        QVERIFY(comptelot::data::writeBytes(t.folder, file, bytes));
    }
};

// Moves an animation on without waiting for real time.
void tickTimer(QWidget* window, const QString& timer, int ticks) {
    auto* found = child<QTimer>(window, timer);
    for (int i = 0; i < ticks; ++i) {
        testing::deliverTick(found);
    }
}

// A level in one of the states that show different texts, on the largest numbers.
enum class LevelState { Opened, Exercise, Wrong, Help, SecondWrong, Right, Finished };

// Brings level n to the wanted state by the same clicks that a pupil makes and returns its window.
// The driver is local and ends here, but the window stays open until Run destroys it.
QWidget* level(Run& run, int n, LevelState state) {
    testing::LevelDriver<> d(run.t, run.main, n);
    // As opened, no exercise has been started, so no numbers are needed.
    if (state == LevelState::Opened) {
        return d.open();
    }
    // Levels 1 to 3 use NbTot(3) and the number 19, the later ones NbTot(1) and 9. For n = 5 this
    // queues five nines and clicks NbTot(1).
    const int last = n <= 3 ? 3 : 1;
    const int top = n <= 3 ? 19 : 9;
    // Queued before the window opens, so the numbers are waiting when CmdCommencer starts the
    // series.
    d.queue(last, {top, top, top, top, top});
    d.open();
    d.clickLabel(ui::indexed(QStringLiteral("NbTot"), last));
    d.press("CmdCommencer");
    switch (state) {
    // Opened has returned above; it is named here so that the switch covers each state.
    case LevelState::Opened:
    case LevelState::Exercise:
        break;
    case LevelState::Wrong:
        d.giveAnswer(false);
        d.press("cmdValider");
        break;
    case LevelState::Help:
        // Help is reached by way of a wrong answer: the button is pressed after one has been
        // marked.
        d.giveAnswer(false);
        d.press("cmdValider");
        d.press("cmdAide");
        break;
    case LevelState::SecondWrong:
        d.exercise(QLatin1Char('W'));
        break;
    case LevelState::Right:
        d.exercise(QLatin1Char('R'));
        break;
    case LevelState::Finished:
        d.series(QStringLiteral("RRRRR"));
        break;
    }
    return d.w;
}

// The presses add up: 0 leaves the drill as opened, 1 marks it, and 2 marks it and then shows the
// correction. The answers are left as they are.
QWidget* drill(Run& run, const QString& item, const QString& window, int presses) {
    QWidget* w = run.menu(item, window);
    if (presses > 0) {
        child<QPushButton>(w, QStringLiteral("cmdValider"))->click();
    }
    if (presses > 1) {
        child<QPushButton>(w, QStringLiteral("cmdCorrection"))->click();
    }
    return w;
}

using Opener = std::function<QWidget*(Run&)>;

// Pairs a row name with a function that brings a window into the state to check. Nothing is opened
// while the list is built; an opener runs only when called with a Run. The test finds its row by
// index in a second list, so each call must give the same order.
QList<QPair<QString, Opener>> windows() {
    QList<QPair<QString, Opener>> all = {
        {"frmDébut", [](Run& r) { return static_cast<QWidget*>(&r.main); }},
        {"frmApropos", [](Run& r) { return r.menu("mnuApropos", "frmApropos"); }},
        {"frmMotDePasse", [](Run& r) { return r.menu("mnuMotDePasse", "frmMotDePasse"); }},
        {"frmEntréeChoixClasse",
         [](Run& r) { return r.menu("mnuEntChoixClasse", testing::kClassDialog); }},
        {"frmEntréeChoixElève, name typed",
         [](Run& r) {
             auto dialog = testing::openChoice(r.main, "mnuEntChoixElève", testing::kPupilDialog);
             dialog.typeName(kPupil);
             // The driver ends with the lambda, so the plain window pointer is handed out.
             return dialog.window.data();
         }},
        {"frmDébut, name chosen in the pupil dialog",
         [](Run& r) {
             // Run has already set this name. It is cleared so that the text seen afterwards can
             // only come from the dialog.
             r.main.setPupilName(QString());
             auto dialog = testing::openChoice(r.main, "mnuEntChoixElève", testing::kPupilDialog);
             // No file lists this pupil yet, so the name is added first. The choice ends the
             // dialog, which is why the main window is the one returned.
             dialog.addAndChoose(kPupil);
             return static_cast<QWidget*>(&r.main);
         }},
        {"frmBravo",
         [](Run& r) {
             comptelot::levels::showBravo(r.main);
             QWidget* w = testing::window("frmBravo");
             // Seven ticks show the six frames and then the word; before that the label is hidden
             // and would not be checked.
             tickTimer(w, "Timer1", 7);
             return w;
         }},
        {"frmFin",
         [](Run& r) {
             comptelot::levels::showEnd(r.main);
             return testing::window("frmFin");
         }},
        {"frmLecRésElCh",
         [](Run& r) {
             // Written before the window is opened, so that it has lines to show. The text is
             // Latin-1, as in the program's results files.
             r.put(kPupil + ".txt", QByteArray("   7        100         05/03/2007         Sommes "
                                               "inf\xe9rieures \xe0 20\r\n\r\n"
                                               "   1         8         05/03/2007         Nombres "
                                               "inf\xe9rieurs \xe0 5\r\n\r\n"));
             return r.menu("mnuLectRésultElève", "frmLecRésElCh");
         }},
        {"frmLectRésultElèves",
         [](Run& r) {
             // Gives ELEVESCM2.txt with one pupil, whose own file then holds a line for level 4,
             // the level typed below.
             r.put("ELEVES" + kClass + ".txt", (kPupil + "\r\n").toLatin1());
             r.put(kPupil + ".txt", QByteArray("   4        100         05/03/2007         Sommes "
                                               "inf\xe9rieures \xe0 20\r\n\r\n"));
             QWidget* w = r.menu("mnuLectRésultElèves", "frmLectRésultElèves");
             testing::type(child<QWidget>(w, "txtNiveau"), "4");
             child<QPushButton>(w, "cmdAfficher")->click();
             return w;
         }},
        {"frmTable 2", [](Run& r) { return drill(r, "mnuTable2", "frmTable", 0); }},
        {"frmTable 9, marked", [](Run& r) { return drill(r, "mnuTable9", "frmTable", 1); }},
        {"frmTable 9, corrected", [](Run& r) { return drill(r, "mnuTable9", "frmTable", 2); }},
        {"frmDoubles, corrected", [](Run& r) { return drill(r, "mnuDoubles", "frmDoubles", 2); }},
        {"frmSommes10, corrected",
         [](Run& r) { return drill(r, "mnuSommes10", "frmSommes10", 2); }},
        {"frmTableau", [](Run& r) { return r.menu("mnuTableau", "frmTableau"); }},
        {"frmNombres", [](Run& r) { return r.menu("mnuNombres", "frmNombres"); }},
        {"frmCalc, impossible",
         [](Run& r) {
             QWidget* w = r.menu("mnuCalc", "frmCalc");
             // Works out 1 - 2, which falls below zero and brings up the text for an impossible
             // sum.
             for (const char* key : {"cmdNb(1)", "cmdMoins", "cmdNb(2)", "cmdEgal"}) {
                 child<QPushButton>(w, QString::fromLatin1(key))->click();
             }
             return w;
         }},
    };
    const QList<QPair<const char*, LevelState>> states = {{"opened", LevelState::Opened},
                                                          {"exercise", LevelState::Exercise},
                                                          {"wrong", LevelState::Wrong},
                                                          {"help", LevelState::Help},
                                                          {"second wrong", LevelState::SecondWrong},
                                                          {"right", LevelState::Right},
                                                          {"finished", LevelState::Finished}};
    // Adds seven rows for each level, with names such as "frmNiveau1, opened".
    for (int n = 1; n <= comptelot::levelCount; ++n) {
        for (const auto& [name, state] : states) {
            // Both values are captured by copy, since the openers run long after the loop has
            // ended. A structured binding cannot be captured by name in C++17, hence state =
            // state.
            all.append({QStringLiteral("frmNiveau%1, %2").arg(n).arg(QLatin1String(name)),
                        [n, state = state](Run& r) { return level(r, n, state); }});
        }
    }
    return all;
}

} // namespace

// The main test opens each entry of windows() and measures its texts; another proves that the
// measuring finds faults. The rest check positions, frames, line breaks and Qt's own texts, which
// the ink check does not cover.
class TestTextsFit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each row, when the row's Run is already gone, so that what is still
    // pending does not reach the next one.
    void cleanup() { testing::settle(); }

    void everyTextInsideItsControl_data() {
        QTest::addColumn<int>("row");
        const auto all = windows();
        for (int i = 0; i < all.size(); ++i) {
            // The row carries an index and not the opener itself, so the column can stay a plain
            // int.
            QTest::newRow(qPrintable(all[i].first)) << i;
        }
    }
    void everyTextInsideItsControl() {
        QFETCH(int, row);
        Run run;
        // The list is built afresh and only this row's opener is called, on a Run of its own, so
        // no row sees the windows of another.
        QWidget* window = windows()[row].second(run);
        QVERIFY(window);
        QVERIFY(window->isVisible());
        // The tag becomes the picture's name, with ", " replaced: "frmTable 9, marked" gives
        // "frmTable 9-marked".
        testing::drawn(window, QString::fromUtf8(QTest::currentDataTag()).replace(", ", "-"));
        const QStringList found = clipped(window);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        // clipped() skips empty labels, so a missing name would pass unnoticed. The rows that end
        // on the main window therefore also check that the pupil's name is there.
        if (window == &run.main) {
            QCOMPARE(child<QLabel>(window, "lblNomElève")->text(), kPupil);
        }
    }

    // The check itself sees a text that runs out of its label on any side.
    void checkSeesClippedText() {
        QWidget window;
        ui::LabelLook look;
        look.font = ui::timesFont(24);
        // The look is shared by the first two labels. Without wrapping, the long text has to stay
        // on one line and run out sideways.
        look.framed = true;
        look.wrap = false;
        auto* wide =
            ui::makeLabel(&window, "wide", "Sommes inférieures à 20", QRect(0, 0, 150, 60), look);
        // Too low rather than too narrow: a box 24 pixels high for a 24 point font, with letters
        // that reach below the line.
        auto* low = ui::makeLabel(&window, "low", "pyg", QRect(0, 100, 100, 24), look);
        look.align = Qt::AlignRight | Qt::AlignTop;
        auto* fits = ui::makeLabel(&window, "fits", "Ajouter.", QRect(0, 200, 150, 60), look);
        window.show();
        const QStringList found = clipped(&window);
        // Exactly two, so the third label must not be reported.
        QCOMPARE(found.size(), 2);
        // The order of the findings is left open: each name may stand in either place.
        QVERIFY(found[0].startsWith(wide->objectName()) || found[1].startsWith(wide->objectName()));
        QVERIFY(found[0].startsWith(low->objectName()) || found[1].startsWith(low->objectName()));
        // A hidden label would have been skipped, and its absence from the list would then prove
        // nothing.
        QVERIFY(fits->isVisible());
    }

    void titlesInTheirPlaces() {
        // A level's title takes its text's line box and its border, and leaves the
        // heading under it clear.
        for (int n = 1; n <= comptelot::levelCount; ++n) {
            testing::LevelFixture<> f(n);
            f.open();
            auto* title = f.get<QLabel>("lblTitre");
            QCOMPARE(title->pos(), ui::twPoint(360, 240));
            // The 2000 by 2000 rectangle is only a limit far larger than the title, so the result
            // is the natural size of the text.
            const QRect line = title->fontMetrics().boundingRect(QRect(0, 0, 2000, 2000),
                                                                 Qt::AlignLeft, title->text());
            // The 2 pixels are the border, one on each side: a line box of 200 by 30 needs a label
            // of 202 by 32.
            QCOMPARE(title->size(), line.size() + QSize(2, 2));
            QVERIFY(title->geometry().bottom() < f.get("Label1")->geometry().top());
        }
        // The About box's title keeps its place, centred over the texts below it.
        Run run;
        QWidget* about = run.menu("mnuApropos", "frmApropos");
        auto* title = child<QLabel>(about, "Label1");
        QCOMPARE(title->geometry(), ui::twRect(945, 240, 6675, 825));
        // The mask drops the vertical flags, so only the horizontal placing is compared.
        QCOMPARE(title->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(title->geometry().center().x(),
                 child<QLabel>(about, "Label5")->geometry().center().x());
    }

    // Looks at the top and bottom sides, where the other Bravo test samples the left one, and does
    // so with the word showing.
    void bravoFramesWholeUnderTheWord() {
        Run run;
        comptelot::levels::showBravo(run.main);
        QWidget* bravo = testing::window("frmBravo");
        tickTimer(bravo, "Timer1", 7);
        QVERIFY(child<QLabel>(bravo, "Label1")->isVisible());
        const QImage drawn = bravo->grab().toImage();
        const QColor colours[6] = {Qt::black,          QColor(0xFF, 0, 0),    QColor(0, 0xC0, 0),
                                   QColor(0, 0, 0xFF), QColor(0xFF, 0, 0xFF), Qt::black};
        for (int i = 0; i < 6; ++i) {
            // Each line straddles the edge of its place: its middle at the centre of a side.
            const QRect outline = child<QWidget>(bravo, ui::indexed("Ligne", i))->geometry();
            // The line is 8 - i wide and the margin is half of that, rounded up: 4 for Ligne(0)
            // with width 8, 4 for Ligne(1) with width 7, and 2 for Ligne(5) with width 3.
            const int width = 8 - i;
            const int margin = (width + 1) / 2;
            const int x = outline.center().x();
            QCOMPARE(drawn.pixelColor(x, outline.top() + margin), colours[i]);
            QCOMPARE(drawn.pixelColor(x, outline.bottom() - margin), colours[i]);
        }
    }

    void noteBreaksOnlyAtSpaces() {
        Run run;
        QWidget* chart = run.menu("mnuNombres", "frmNombres");
        const auto* note = child<QLabel>(chart, "Label1");
        const QStringList lines = ui::textLayout(note).text.split(QLatin1Char('\n'));
        // With a single line there would be no break to judge and the loop below would prove
        // nothing.
        QVERIFY(lines.size() > 1);
        for (const QString& line : lines) {
            // A hyphen at the end would mean that a number such as "vingt-quatre" had been split;
            // a space at the start, that part of a run of spaces had been carried over to the next
            // line.
            QVERIFY2(!line.endsWith(QLatin1Char('-')), qPrintable(line));
            QVERIFY2(!line.startsWith(QLatin1Char(' ')), qPrintable(line));
        }
        // The runs of spaces put the examples on lines of their own.
        QVERIFY2(lines.contains(QStringLiteral("cent vingt-quatre,")), qPrintable(lines.join('|')));
        // Here the three spaces are still in place: a run that does not fall on a break is kept
        // whole.
        QVERIFY2(lines.contains(QStringLiteral("trois cents,   trois cent neuf.")),
                 qPrintable(lines.join('|')));
    }

    void breakAtSpacesKeepsWordsWhole_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("widthInX"); // the width, in advances of "x"
        QTest::addColumn<QString>("lines");
        // The hyphenated word has 17 letters and signs against a width of 12, yet it is kept in
        // one piece on its own line.
        QTest::newRow("hyphens stay on their line")
            << "aa quatre-vingt-deux bb" << 12 << "aa\nquatre-vingt-deux\nbb";
        // Ten characters do not fit in 5, and all six spaces disappear with the one break. In the
        // next row the seven characters fit in 20, so the spaces stay.
        QTest::newRow("a run of spaces goes with its break") << "aa      bb" << 5 << "aa\nbb";
        QTest::newRow("a run of spaces inside a line stays") << "aa   bb" << 20 << "aa   bb";
        // Eight letters against a width of 3: the word runs over its line instead of being cut.
        QTest::newRow("a word wider than the line stands alone")
            << "a xxxxxxxx b" << 3 << "a\nxxxxxxxx\nb";
        QTest::newRow("leading spaces kept") << "  a" << 10 << "  a";
    }
    void breakAtSpacesKeepsWordsWhole() {
        QFETCH(QString, text);
        QFETCH(int, widthInX);
        QFETCH(QString, lines);
        // In a font with a fixed pitch each character is as wide as the "x", so the widths in the
        // table can be read as numbers of characters.
        const QFont font(QStringLiteral("Liberation Mono"), 12);
        const QFontMetrics metrics(font);
        QCOMPARE(ui::breakAtSpaces(text, metrics, widthInX * metrics.horizontalAdvance('x')),
                 lines);
    }

    void qtTextsInFrench() {
        ui::TextBox box;
        // The caller owns the menu that Qt creates here. It is declared after the box, so it is
        // deleted first.
        std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
        QStringList texts;
        for (QAction* action : menu->actions()) {
            texts << action->text().section(QLatin1Char('\t'), 0, 0); // less the shortcut
        }
        // The & is part of the expected text: it marks the shortcut letter, which belongs to the
        // translation.
        QVERIFY2(texts.contains(QStringLiteral("Cop&ier")), qPrintable(texts.join(" | ")));
        QVERIFY2(texts.contains(QStringLiteral("Co&ller")), qPrintable(texts.join(" | ")));
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        // The & is taken out here, so only the word is compared and not the place of its shortcut.
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')),
                 QStringLiteral("Annuler"));
    }
};

COMPTELOT_TEST_MAIN(TestTextsFit)
#include "tst_textsfit.moc"
