// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/LevelControls.h"

#include "levels/LevelLayout.h"
#include "levels/SeriesEngine.h"
#include "state/LevelCatalogue.h"
#include "ui/Colours.h"
#include "ui/FocusOutline.h"
#include "ui/Geometry.h"
#include "ui/Look.h"
#include "ui/Outline.h"
#include "ui/SquareLabel.h"
#include "ui/TextBox.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace comptelot::levels {

namespace {

// Builds the controls of a level window and hands back pointers to them. Names, looks and places
// are settled here; LevelWindow later decides what is visible, enabled and written.
// makeCommonControls() runs the helpers in turn, each filling its part of one CommonControls, and
// a control made later is stacked above the earlier ones. The other public functions build what a
// level adds afterwards through LevelWindow's add methods. Places are in twips and go through
// twRect. The window is passed as parent and owns what is made, so the returned pointers must not
// be deleted or outlive it.
const QColor kGrey(224, 224, 224);
const QColor kLightYellow(255, 255, 192);
const QColor kDarkMagenta(192, 0, 192);
using ui::kBlue;
using ui::kPurple;

using ui::twRect;

QFont buttonFont() {
    return ui::font(QStringLiteral("MS Sans Serif"), 18);
}

// Starting look of the framed labels, returned by value so that a caller can adjust its copy.
// Centring is horizontal only: the text starts at the top edge, so the height of a label has to
// suit its font size.
ui::LabelLook framedCentred(qreal points, const QColor& text, const QColor& back,
                            bool bold = false) {
    ui::LabelLook look;
    look.font = ui::timesFont(points, bold);
    look.text = text;
    look.back = back;
    look.align = Qt::AlignHCenter | Qt::AlignTop;
    look.framed = true;
    return look;
}

// A square of a control array (range labels, squares): framed, white, black Times
// New Roman 48, centred at the top.
ui::SquareLabel* makeSquare(QWidget* parent, const QString& name, int index, const QRect& place) {
    auto* square = new ui::SquareLabel(index, parent);
    square->setObjectName(ui::indexed(name, index));
    square->setFont(ui::timesFont(48));
    ui::setForeground(square, Qt::black);
    square->setGeometry(place);
    return square;
}

// Only the two name labels are kept in c, because copyNames() rewrites them; the title, the level
// and the heading receive their final text here.
void makeTitles(QWidget* window, const LevelInfo& level, const LevelLayout& layout,
                CommonControls& c) {
    ui::LabelLook title = framedCentred(36, QColor(255, 0, 0), kGrey);
    title.wrap = false;
    title.sizeToText = true;
    ui::makeLabel(window, QStringLiteral("lblTitre"), QStringLiteral("COMPTELOT 1"),
                  twRect(360, 240, 6720, 885), title);

    ui::LabelLook niveau = framedCentred(36, Qt::black, kLightYellow);
    niveau.wrap = false;
    ui::makeLabel(window, QStringLiteral("lblNiveau"), level.title.toString(),
                  twRect(7800, 240, 3255, 855), niveau);

    ui::LabelLook heading;
    heading.font = ui::timesFont(24);
    heading.text = kBlue;
    heading.wrap = false;
    heading.sizeToText = true;
    // Only the corner is given: with a width and height of 0, the heading depends on sizeToText to
    // be seen at all.
    ui::makeLabel(window, QStringLiteral("Label1"), level.heading.toString(),
                  twRect(layout.headingAt.x(), layout.headingAt.y(), 0, 0), heading);

    ui::LabelLook name = framedCentred(18.75, kBlue, QColor(192, 192, 255), true);
    name.wrap = false;
    c.pupilName = ui::makeLabel(window, QStringLiteral("lblNomElève"), QString(),
                                twRect(layout.pupilNameLeft, 1440, 3975, 495), name);
    // The look is reused, so the class keeps the font, the frame and the single line of the
    // pupil's name; only the two colours change.
    name.text = Qt::black;
    name.back = QColor(255, 224, 192);
    c.className = ui::makeLabel(window, QStringLiteral("lblClasse"), QString(),
                                twRect(layout.classNameLeft, 1440, 1815, 495), name);
}

// A label's position k is also the engine's range index: a click brings it to chooseRange(), and
// render() colours the label whose k equals rangeIndex(). The labels must therefore follow the
// order of level.ranges.
void makeRange(QWidget* window, const LevelInfo& level, const LevelLayout& layout,
               CommonControls& c) {
    ui::LabelLook instruction;
    instruction.font = ui::timesFont(24);
    instruction.text = kPurple;
    instruction.align = Qt::AlignHCenter | Qt::AlignTop;
    c.instruction =
        ui::makeLabel(window, QStringLiteral("lblConsDép"), level.instruction.toString(),
                      twRect(2640, 2400, 6615, 1695), instruction);

    // The shorter list wins, so rangeLefts[k] is not read past its end: four ranges with two
    // places would give two labels. The cast gives std::min two arguments of the same type.
    const int ranges = int(std::min(level.ranges.size(), size_t(layout.rangeLefts.size())));
    for (int k = 0; k < ranges; ++k) {
        ui::SquareLabel* label = makeSquare(window, QStringLiteral("NbTot"), k,
                                            twRect(layout.rangeLefts[k], 4920, 1215, 1215));
        label->setText(level.ranges[k].label.toString());
        // A choice, named by what it chooses ("Nombres inférieurs à 10").
        label->setRole(ui::SquareLabel::Role::Choice);
        label->setInteractive(true);
        label->setAccessibleName(rangeCaption(level, level.ranges[k].limit));
        ui::showFocusOutline(label);
        c.rangeLabels << label;
    }

    ui::LabelLook rangeText;
    rangeText.font = ui::timesFont(24);
    rangeText.text = kPurple;
    rangeText.wrap = false;
    // 4815 wide on every level: the longest range text needs it on every level.
    const QPoint at = layout.rangeTextAt;
    // Empty until the series starts; render() then writes the caption of the chosen limit, the
    // same wording as the accessible name of its range label.
    c.rangeText = ui::makeLabel(window, QStringLiteral("lblNbInf"), QString(),
                                twRect(at.x(), at.y(), 4815, 615), rangeText);
}

// The three verdicts overlap: Juste and Faux share one place, 8400 to 9975 across, and the
// second-wrong message crosses it from 7440 to 10935. render() shows Faux while the exercise waits
// for help, and otherwise the label that fits the last verdict once the exercise is over.
void makeFeedback(QWidget* window, const LevelInfo& level, const LevelLayout& layout,
                  CommonControls& c) {
    ui::LabelLook juste = framedCentred(27.75, QColor(0, 128, 0), kLightYellow);
    c.rightMark = ui::makeLabel(window, QStringLiteral("Label3"), QStringLiteral("Juste"),
                                twRect(8400, 4440, 1575, 735), juste);
    ui::LabelLook faux = framedCentred(27.75, QColor(192, 0, 0), QColor(255, 192, 255));
    c.wrongMark = ui::makeLabel(window, QStringLiteral("lblFaux"), QStringLiteral("Faux"),
                                twRect(8400, 4440, 1575, 735), faux);
    ui::LabelLook again = framedCentred(12, Qt::black, QColor(192, 192, 255), true);
    c.secondWrongMessage =
        ui::makeLabel(window, QStringLiteral("Label4"), level.secondWrongMessage.toString(),
                      twRect(7440, layout.secondWrongTop, 3495, 735), again);
}

// render() shows all of these together with the range text once the series has started, and fills
// in the numbers, which are left empty here.
void makeCounters(QWidget* window, const LevelLayout& layout, CommonControls& c) {
    ui::LabelLook caption;
    caption.font = ui::timesFont(12, true, true);
    caption.text = kBlue;
    c.exerciseCaption =
        ui::makeLabel(window, QStringLiteral("lblEssais"), QStringLiteral("Nombre d'essais"),
                      twRect(6840, 6240, 855, 615), caption);
    caption.text = kDarkMagenta;
    caption.align = Qt::AlignHCenter | Qt::AlignTop;
    c.scoreCaption =
        ui::makeLabel(window, QStringLiteral("lblScore"), QStringLiteral("Score sur 100"),
                      twRect(9600, 6240, 855, 615), caption);

    ui::LabelLook count = framedCentred(24, Qt::black, kGrey);
    count.wrap = false;
    c.exerciseNumber = ui::makeLabel(window, QStringLiteral("lblNbEssais"), QString(),
                                     twRect(7920, 6240, 735, 615), count);
    c.score = ui::makeLabel(window, QStringLiteral("lblNbPoints"), QString(),
                            twRect(10680, 6240, 855, 615), count);

    c.progress = new QProgressBar(window);
    c.progress->setObjectName(QStringLiteral("ProgressBar1"));
    // The score goes straight into setValue(), so the range has to cover the whole score out of
    // 100: Qt ignores a value outside it and the bar would keep its old length.
    c.progress->setRange(0, 100);
    c.progress->setValue(0);
    c.progress->setTextVisible(false);
    c.progress->setGeometry(twRect(6840, layout.progressTop, 4695, 375));
}

// Nothing is connected here: LevelWindow's constructor links each button to its slot, and also
// hands cmdFermer to setCloseButton() for the title bar.
void makeButtons(QWidget* window, CommonControls& c) {
    // The orange outline is drawn under the buttons, around cmdAide.
    c.helpOutline = new ui::Outline(window, QStringLiteral("Shape1"), twRect(8520, 5400, 1335, 615),
                                    7, QColor(255, 128, 0));
    // Centred in the window: 4673 + 2535 / 2 is about 5940, half of the width of 11880.
    c.startButton =
        ui::makeButton(window, QStringLiteral("CmdCommencer"), QStringLiteral("&Commencer"),
                       twRect(4673, 6960, 2535, 615), buttonFont(),
                       QStringLiteral("Clique ici pour valider ta réponse."));
    c.checkButton = ui::makeButton(window, QStringLiteral("cmdValider"), QStringLiteral("&Valider"),
                                   twRect(6840, 5400, 1455, 615), buttonFont(),
                                   QStringLiteral("Clique ici pour valider ta réponse."));
    // The same rectangle as the outline Shape1 above; the two must be moved or resized together.
    c.helpButton = ui::makeButton(window, QStringLiteral("cmdAide"), QStringLiteral("&Aide"),
                                  twRect(8520, 5400, 1335, 615), buttonFont(),
                                  QStringLiteral("Clique ici pour obtenir de l'aide."));
    c.nextButton = ui::makeButton(window, QStringLiteral("cmdSuivant"), QStringLiteral("&Suivant"),
                                  twRect(10080, 5400, 1455, 615), buttonFont(),
                                  QStringLiteral("Clique ici pour passer au produit suivant."));
    // Centred under the progress bar: 8460 + 1455 / 2 and 6840 + 4695 / 2 both give 9187.5.
    c.closeButton = ui::makeButton(
        window, QStringLiteral("cmdFermer"), QStringLiteral("&Fermer"),
        twRect(8460, 7680, 1455, 615), buttonFont(),
        QStringLiteral("Clique ici pour fermer cette fenêtre et revenir à la page de départ."));
    for (QPushButton* button :
         {c.startButton, c.checkButton, c.helpButton, c.nextButton, c.closeButton}) {
        // In a dialog, Qt lets Enter press an auto-default button. LevelWindow links Enter in the
        // answer boxes to cmdValider itself, so no button may claim the key.
        button->setAutoDefault(false);
        ui::showFocusOutline(button);
    }
}

// The timer is returned stopped. LevelWindow starts one of the two when the series is finished,
// and each timeout moves the engine's closing screen on by one tick.
QTimer* makeTimer(QWidget* window, const QString& name) {
    auto* timer = new QTimer(window);
    timer->setObjectName(name);
    timer->setTimerType(Qt::PreciseTimer);
    // The engine counts ticks rather than time, so both timers must beat at its own interval.
    timer->setInterval(SeriesEngine::kTickMs);
    return timer;
}

} // namespace

// LevelWindow's constructor calls this before a derived constructor adds its controls, which are
// therefore stacked above these. On level 2, lblAide starts at 4560 and crosses the place of
// Juste, 4440 to 5175.
CommonControls makeCommonControls(QWidget* window, const LevelInfo& level,
                                  const LevelLayout& layout) {
    CommonControls c;
    makeTitles(window, level, layout, c);
    makeRange(window, level, layout, c);
    makeFeedback(window, level, layout, c);
    makeCounters(window, layout, c);
    makeButtons(window, c);
    c.congratulationTimer = makeTimer(window, QStringLiteral("Timer1"));
    c.endTimer = makeTimer(window, QStringLiteral("Timer3"));
    return c;
}

// Each square carries its index i, which its click reports and LevelWindow passes to toggle(); it
// restarts from 0 in every block, while the accessible name counts from 1. A count of 0 gives an
// empty list.
QList<ui::SquareLabel*> makeSquares(QWidget* window, const QString& name, int count, int top,
                                    bool clickable, const QString& block) {
    QList<ui::SquareLabel*> squares;
    for (int i = 0; i < count; ++i) {
        // The step of 1200 is 15 less than the side, so neighbouring frames overlap instead of
        // doubling. With top 2760, square 7 is in column 2 of row 1: left 360 + 2400 = 2760, top
        // 2760 + 1200 = 3960.
        ui::SquareLabel* square = makeSquare(
            window, name, i, twRect(360 + 1200 * (i % 5), top + 1200 * (i / 5), 1215, 1215));
        // "Case 3", or "Case 3 du haut" where there are two blocks.
        const QString number = QStringLiteral("Case %1").arg(i + 1);
        square->setAccessibleName(block.isEmpty() ? number : number + QLatin1Char(' ') + block);
        // LevelWindow passes the exercise's colouring() here. Squares to be counted are not made
        // interactive; a SquareReader gives the keyboard access to them instead.
        if (clickable) {
            square->setToolTip(QStringLiteral("Clique sur cette case pour changer sa couleur."));
            square->setInteractive(true);
            ui::showFocusOutline(square);
        }
        squares << square;
    }
    return squares;
}

// Made empty: renderExercise() gives the help label at position i the exercise's help text i.
QLabel* makeHelpLabel(QWidget* window, const QString& name, const QRect& place, qreal points) {
    ui::LabelLook help = framedCentred(points, kDarkMagenta, QColor(192, 255, 192), true);
    return ui::makeLabel(window, name, QString(), place, help);
}

// Also made empty; renderExercise() fills these labels by position from the exercise's question.
QLabel* makeQuestionLabel(QWidget* window, const QString& name, const QRect& place, qreal points) {
    ui::LabelLook look = framedCentred(points, QColor(0, 0, 192), QColor(128, 255, 128));
    look.wrap = false;
    return ui::makeLabel(window, name, QString(), place, look);
}

// The sign is final: afterwards the window only shows or hides the label.
QLabel* makeSignLabel(QWidget* window, const QString& name, const QString& sign, const QRect& place,
                      qreal points) {
    ui::LabelLook look;
    look.font = ui::timesFont(points, true);
    look.align = Qt::AlignHCenter | Qt::AlignTop;
    look.wrap = false;
    return ui::makeLabel(window, name, sign, place, look);
}

// The box is not the owner of the answer: addAnswerBox() sends each change of text to the
// exercise, and renderExercise() writes back only a text that differs.
ui::TextBox* makeAnswerBox(QWidget* window, const QString& name, const QRect& place, qreal points,
                           bool backspaceKept) {
    auto* box = new ui::TextBox(window);
    box->setObjectName(name);
    box->setFont(ui::timesFont(points));
    box->setAlignment(Qt::AlignCenter);
    ui::setForeground(box, Qt::black);
    ui::setBackground(box, QColor(128, 255, 128));
    // Digits only in both cases; the argument decides about Backspace alone. Level 4 passes true
    // for Text1 and false for Text2.
    box->setDigitsOnly(backspaceKept);
    box->setGeometry(place);
    return box;
}

} // namespace comptelot::levels
