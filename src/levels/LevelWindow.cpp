// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/LevelWindow.h"

#include "data/DataFiles.h"
#include "levels/ShortScreens.h"
#include "sound/Play.h"
#include "state/LevelCatalogue.h"
#include "state/RunState.h"
#include "state/Services.h"
#include "ui/Announce.h"
#include "ui/ArrowGroup.h"
#include "ui/Dialogs.h"
#include "ui/Geometry.h"
#include "ui/Keyboard.h"
#include "ui/Look.h"
#include "ui/Outline.h"
#include "ui/SquareLabel.h"
#include "ui/SquareReader.h"
#include "ui/TextBox.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace comptelot::levels {

namespace {

const QColor kBackground(192, 255, 255);
const QColor kWhite(255, 255, 255);
const QColor kChosen(0, 255, 0);

// Whether a control is shown and usable. render() makes what appears appear before
// what goes goes, so that a focus leaving a control lands on one already there.
struct Shown {
    QWidget* widget;
    bool visible;
    bool enabled = true;
};

void apply(const QList<Shown>& controls) {
    for (const Shown& c : controls) {
        if (c.visible) {
            c.widget->setVisible(true);
        }
        if (c.enabled) {
            c.widget->setEnabled(true);
        }
    }
    for (const Shown& c : controls) {
        if (!c.enabled) {
            c.widget->setEnabled(false);
        }
        if (!c.visible) {
            c.widget->setVisible(false);
        }
    }
}

// Texts told at once, as one: each a sentence of its own, the empty ones left out.
QString oneText(QStringList parts) {
    parts.removeAll(QString());
    QString text;
    for (const QString& part : std::as_const(parts)) {
        if (!text.isEmpty()) {
            const bool ended = text.endsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char('!'));
            text += ended ? QStringLiteral(" ") : QStringLiteral(". ");
        }
        text += part;
    }
    return text;
}

} // namespace

QString LevelWindow::windowName(int level) {
    return levelInfo(level).windowName.toString();
}

LevelWindow::LevelWindow(RunState& main, int level)
    : ui::Window(windowName(level), levelInfo(level).caption.toString(), ui::Frame::Standard,
                 QSize(11880, 8490)),
      main_(main), level_(levelInfo(level)), layout_(levelLayout(level)), engine_(level_.ranges),
      exercise_(Exercise::make(level_.exercise)) {
    setFixedSize(ui::twSize(11880, 8490));
    setFont(ui::timesFont(12));
    ui::setBackground(this, kBackground);
    controls_ = makeCommonControls(this, level_, layout_);
    const CommonControls& c = controls_;
    QList<QWidget*> rangeMembers;
    for (ui::SquareLabel* label : c.rangeLabels) {
        connect(label, &ui::SquareLabel::clicked, this, &LevelWindow::chooseRange);
        rangeMembers << label;
    }
    // The range labels are one keyboard group, in one row.
    rangeGroup_ = new ui::ArrowGroup(rangeMembers, int(rangeMembers.size()), this);
    connect(c.startButton, &QPushButton::clicked, this, &LevelWindow::start);
    connect(c.checkButton, &QPushButton::clicked, this, &LevelWindow::check);
    connect(c.helpButton, &QPushButton::clicked, this, &LevelWindow::help);
    connect(c.nextButton, &QPushButton::clicked, this, &LevelWindow::next);
    connect(c.closeButton, &QPushButton::clicked, this, &LevelWindow::closeWindow);
    // The title bar's close box does what cmdFermer does, at any moment of the series.
    setCloseButton(c.closeButton);
    connect(c.congratulationTimer, &QTimer::timeout, this, &LevelWindow::screenTick);
    connect(c.endTimer, &QTimer::timeout, this, &LevelWindow::screenTick);
}

LevelWindow::~LevelWindow() = default;

QString LevelWindow::heading() const {
    return level_.heading.toString();
}

void LevelWindow::addQuestionLabel(const QString& name, const QRect& place, qreal points) {
    questionLabels_ << makeQuestionLabel(this, name, place, points);
}

void LevelWindow::addSignLabel(const QString& name, const QString& sign, const QRect& place,
                               qreal points) {
    signLabels_ << makeSignLabel(this, name, sign, place, points);
}

void LevelWindow::addBlock(const QString& name, int top, const QString& block) {
    const int b = int(blocks_.size());
    const bool colouring = exercise_->colouring();
    blocks_ << SquareBlock(
        makeSquares(this, name, exercise_->blocks().value(b).size(), top, colouring, block));
    const ExerciseKind kind = exercise_->kind();
    if (kind == ExerciseKind::CountSquares || kind == ExerciseKind::CountTwoBlocks) {
        // The squares to count are read from the keyboard, after the boxes.
        auto* reader = new ui::SquareReader(blocks_[b].squares(), 5, this);
        reader->setObjectName(QStringLiteral("ui::SquareReader(%1)").arg(name));
        reader->setAccessibleName(block.isEmpty() ? QStringLiteral("Cases coloriées")
                                                  : QStringLiteral("Cases coloriées ") + block);
        reader->hide();
        readers_ << reader;
    }
    if (!colouring) {
        return;
    }
    // The pupil's clicks go to the exercise; a keyboard group per block, in rows of five.
    QList<QWidget*> members;
    for (ui::SquareLabel* square : blocks_[b].squares()) {
        connect(square, &ui::SquareLabel::clicked, this, [this, b](int i) {
            if (exercise_->squaresEnabled(engine_)) {
                exercise_->toggle(b, i);
                render();
            }
        });
        members << square;
    }
    auto* group = new ui::ArrowGroup(members, 5, this);
    connect(group, &ui::ArrowGroup::focused, this,
            [this, group](int i) { lastSquare_ = group->members().value(i); });
    squareGroups_ << group;
}

void LevelWindow::addAnswerBox(const QString& name, const QRect& place, qreal points,
                               bool backspaceKept, const QString& accessibleName) {
    const int i = int(boxes_.size());
    ui::TextBox* box = makeAnswerBox(this, name, place, points, backspaceKept);
    box->setAccessibleName(accessibleName);
    // What the pupil types is the exercise's answer so far.
    connect(box, &QLineEdit::textChanged, this,
            [this, i](const QString& text) { exercise_->type(i, text); });
    boxes_ << box;
}

void LevelWindow::addHelpLabel(const QString& name, const QRect& place, qreal points) {
    helpLabels_ << makeHelpLabel(this, name, place, points);
}

void LevelWindow::play(const RecordingKey& recording) {
    sound::play(main_, objectName(), recording);
}

void LevelWindow::playStartRecording() {
    if (level_.sounds.start) {
        play(level_.sounds.start->name);
    }
}

void LevelWindow::openingSteps() {
    random_ = main_.services().newRandom();
    controls_.congratulationTimer->stop();
    controls_.endTimer->stop();
    copyNames();
    render();
    setTabOrder();
    // Enter in an answer box answers, as cmdValider does while it can be pressed.
    for (ui::TextBox* box : std::as_const(boxes_)) {
        ui::pressOnEnter(box, controls_.checkButton);
    }
    // The keyboard starts on the range choice.
    rangeGroup_->focus(0);
}

void LevelWindow::setTabOrder() {
    const CommonControls& c = controls_;
    QList<QWidget*> order;
    for (ui::SquareLabel* label : c.rangeLabels) {
        order << label;
    }
    order << c.startButton << answerTabStops() << c.checkButton << c.helpButton << c.nextButton
          << c.closeButton;
    // Qt leaves out of the chain a control that takes no focus: the members of a
    // group that are not its Tab stop are chained while they take it for a moment.
    QList<Qt::FocusPolicy> policies;
    for (QWidget* w : order) {
        policies << w->focusPolicy();
        w->setFocusPolicy(Qt::TabFocus);
    }
    for (int i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
    for (int i = 0; i < order.size(); ++i) {
        order[i]->setFocusPolicy(policies[i]);
    }
}

void LevelWindow::render() {
    using State = SeriesEngine::State;
    using Verdict = SeriesEngine::Verdict;
    const SeriesEngine& e = engine_;
    const CommonControls& c = controls_;
    const State state = e.state();
    const bool choosing = !e.started();
    const bool helpOffered = state == State::WaitingForHelp || state == State::SecondTry;
    const auto endedBy = [&e](Verdict verdict) {
        return e.exerciseOver() && e.lastVerdict() == verdict;
    };

    for (int k = 0; k < c.rangeLabels.size(); ++k) {
        c.rangeLabels[k]->setColour(k == e.rangeIndex() ? kChosen : kWhite);
    }
    if (e.started()) {
        c.rangeText->setText(rangeCaption(level_, e.limit()));
        c.exerciseNumber->setText(QString::number(e.exercise()));
    }
    // The score shows once an answer of the series has been right: never "0".
    c.score->setText(e.scoreShown() ? QString::number(e.score()) : QString());
    c.progress->setValue(e.score());

    QList<Shown> shown;
    for (ui::SquareLabel* label : c.rangeLabels) {
        shown << Shown{label, choosing};
    }
    shown << Shown{c.instruction, choosing} << Shown{c.startButton, choosing, e.canStart()};
    for (QWidget* counter :
         std::initializer_list<QWidget*>{c.rangeText, c.exerciseCaption, c.exerciseNumber,
                                         c.scoreCaption, c.score, c.progress}) {
        shown << Shown{counter, e.started()};
    }
    shown << Shown{c.checkButton, e.started(), e.canAnswer()}
          << Shown{c.helpButton, helpOffered, state == State::WaitingForHelp}
          << Shown{c.helpOutline, helpOffered}
          << Shown{c.nextButton, e.started(), state == State::ExerciseFinished}
          << Shown{c.closeButton, e.started(), e.finished()}
          << Shown{c.wrongMark, state == State::WaitingForHelp}
          << Shown{c.rightMark, endedBy(Verdict::Right)}
          << Shown{c.secondWrongMessage, endedBy(Verdict::SecondWrong)};
    for (QLabel* label : helpLabels_) {
        shown << Shown{label, state == State::SecondTry};
    }
    // The level's question and inputs first: a focus leaving CmdCommencer finds them.
    renderExercise();
    apply(shown);
}

void LevelWindow::renderExercise() {
    const SeriesEngine& e = engine_;
    const Exercise& x = *exercise_;
    const QStringList question = x.question(e);
    for (int i = 0; i < questionLabels_.size(); ++i) {
        questionLabels_[i]->setText(question.value(i));
        questionLabels_[i]->setVisible(e.started());
    }
    for (QLabel* sign : std::as_const(signLabels_)) {
        sign->setVisible(e.started());
    }
    for (int b = 0; b < blocks_.size(); ++b) {
        blocks_[b].show(x.blocks()[b], x.shownSquares(b, e), x.squaresEnabled(e));
    }
    // The boxes are locked while the exercise is over (a first wrong answer leaves
    // them editable).
    for (int i = 0; i < boxes_.size(); ++i) {
        ui::TextBox* box = boxes_[i];
        const QString& text = x.boxes()[i];
        if (box->text() != text) {
            text.isEmpty() ? box->clear() : box->setText(text);
        }
        box->setVisible(e.started());
        box->setLocked(e.exerciseOver());
    }
    for (ui::SquareReader* reader : std::as_const(readers_)) {
        reader->setVisible(e.started());
    }
    for (int i = 0; i < helpLabels_.size(); ++i) {
        helpLabels_[i]->setText(x.help().texts.value(i));
    }
}

void LevelWindow::copyNames() {
    controls_.className->setText(main_.className());
    controls_.pupilName->setText(main_.pupilName());
}

void LevelWindow::moveFocus(QWidget* widget) {
    if (widget) {
        widget->setFocus(Qt::OtherFocusReason);
    }
}

void LevelWindow::chooseRange(int k) {
    // The engine refuses the label already chosen, and any once the series has begun.
    if (k < 0 || k >= controls_.rangeLabels.size() || !engine_.chooseRange(k)) {
        return;
    }
    render();
}

QList<QWidget*> LevelWindow::answerTabStops() const {
    QList<QWidget*> stops;
    if (exercise_->colouring()) {
        for (const SquareBlock& block : blocks_) {
            for (ui::SquareLabel* square : block.squares()) {
                stops << square;
            }
        }
        return stops;
    }
    stops = {boxes_.begin(), boxes_.end()};
    return stops << QList<QWidget*>{readers_.begin(), readers_.end()};
}

// Commencer and Suivant: the first square of the (top) block, or the first box.
QWidget* LevelWindow::firstAnswerInput() {
    if (!squareGroups_.isEmpty()) {
        // Every block starts again at its first square.
        for (ui::ArrowGroup* group : std::as_const(squareGroups_)) {
            group->setTabStop(0);
        }
        return squareGroups_[0]->tabStop();
    }
    return boxes_.value(0);
}

// Aide: the square that last had the focus; the boxes keep theirs.
QWidget* LevelWindow::focusAtHelp() {
    if (squareGroups_.isEmpty()) {
        return nullptr;
    }
    return lastSquare_ ? lastSquare_.data() : firstAnswerInput();
}

void LevelWindow::drawExercise() {
    exercise_->draw([this] { return engine_.draw(random_ ? random_->next() : 0.0f); });
    for (ui::SquareReader* reader : std::as_const(readers_)) {
        reader->restart();
    }
    if (const int said = exercise_->saidNumber()) {
        play(RecordingKey::spokenNumber(said));
    }
}

// Told before render() moves the focus (it hides CmdCommencer, disables cmdValider,
// hides cmdAide): a screen reader then says it before the control that takes the
// focus. One text each time: a second one told at once would be read twice, as the
// notice would hold it when the first is read.
QString LevelWindow::spokenQuestion() const {
    // Squares to count: the heading says what to do ("Ecrire le nombre de cases").
    const QString spoken = exercise_->spokenQuestion();
    return spoken.isEmpty() && !readers_.isEmpty() ? heading() : spoken;
}

void LevelWindow::announceQuestion() {
    const QString spoken = spokenQuestion();
    if (!spoken.isEmpty()) {
        ui::announce(questionLabels_.isEmpty() ? controls_.instruction : questionLabels_[0],
                     spoken);
    }
}

void LevelWindow::start() {
    copyNames();
    if (!engine_.start(controls_.pupilName->text())) {
        return;
    }
    drawExercise();
    announceQuestion();
    render();
    moveFocus(focusAtStart_ ? firstAnswerInput() : nullptr);
    playStartRecording();
}

void LevelWindow::check() {
    if (!engine_.canAnswer()) {
        return;
    }
    const bool right = exercise_->isRight();
    QLabel* told = nullptr;
    switch (engine_.answer(right)) {
    case SeriesEngine::Verdict::Right:
        play(level_.sounds.right.name);
        told = controls_.rightMark;
        break;
    case SeriesEngine::Verdict::FirstWrong:
        play(level_.sounds.firstWrong.name);
        told = controls_.wrongMark;
        break;
    case SeriesEngine::Verdict::SecondWrong:
        play(level_.sounds.secondWrong.name);
        exercise_->revealRightAnswer();
        told = controls_.secondWrongMessage;
        break;
    }
    // The verdict first, then the number only heard (it shows once the exercise is
    // over), then the score at the end of the series.
    QStringList said{told->text()};
    if (engine_.exerciseOver() && exercise_->saidNumber() != 0) {
        said << exercise_->question(engine_).value(0);
    }
    if (engine_.finished()) {
        said << QStringLiteral("Score sur 100 : %1").arg(engine_.score());
    }
    ui::announce(told, oneText(said));
    render();
    if (engine_.finished()) {
        moveFocus(controls_.closeButton);
        writeResults();
        screenTimer()->start();
    } else if (engine_.exerciseOver()) {
        moveFocus(controls_.nextButton);
    } else {
        // Where the focus goes from the disabled cmdValider, also from Enter in a box.
        moveFocus(controls_.helpButton);
    }
}

void LevelWindow::writeResults() {
    Services& services = main_.services();
    const data::WriteResult written =
        data::WriteResultLine(services.folder(), engine_.pupilName(), level_.number,
                              engine_.score(), services.today(), engine_.limit());
    if (written) {
        main_.setResultsReadable(true);
        return;
    }
    services.dialogs().error(
        this, QStringLiteral("Les résultats de cette série n'ont pas pu être enregistrés "
                             "dans le fichier de l'élève \"%1\" : %2.")
                  .arg(engine_.pupilName(), written.error));
}

void LevelWindow::help() {
    if (!engine_.help()) {
        return;
    }
    QWidget* focus = focusAtHelp(); // before the focus leaves the disabled cmdAide
    exercise_->giveHelp();
    // The help, then the question again.
    if (!helpLabels_.isEmpty()) {
        ui::announce(helpLabels_[0],
                     oneText(QStringList(exercise_->help().texts) << spokenQuestion()));
    }
    render();
    play(exercise_->help().above ? level_.sounds.helpAbove.name : level_.sounds.helpBelow.name);
    moveFocus(focus);
}

void LevelWindow::next() {
    if (!engine_.next()) {
        return;
    }
    drawExercise();
    announceQuestion();
    render();
    if (level_.sounds.startAtEveryExercise) {
        playStartRecording();
    }
    moveFocus(firstAnswerInput());
}

QTimer* LevelWindow::screenTimer() const {
    return engine_.screen() == SeriesEngine::Screen::Congratulation ? controls_.congratulationTimer
                                                                    : controls_.endTimer;
}

void LevelWindow::screenTick() {
    const bool congratulation = engine_.screen() == SeriesEngine::Screen::Congratulation;
    switch (engine_.screenTick()) {
    case SeriesEngine::ScreenStep::Show:
        congratulation ? showBravo(main_) : showEnd(main_);
        return;
    case SeriesEngine::ScreenStep::Close:
        congratulation ? closeBravo(main_) : closeEnd(main_);
        break;
    case SeriesEngine::ScreenStep::Nothing:
        break;
    }
    screenTimer()->stop();
}

void LevelWindow::closeEvent(QCloseEvent* event) {
    ui::Window::closeEvent(event);
    if (!event->isAccepted()) {
        return;
    }
    controls_.congratulationTimer->stop();
    controls_.endTimer->stop();
    // The screen that this window's timer showed goes with it.
    if (engine_.screenShown()) {
        engine_.screen() == SeriesEngine::Screen::Congratulation ? closeBravo(main_)
                                                                 : closeEnd(main_);
    }
}

} // namespace comptelot::levels
