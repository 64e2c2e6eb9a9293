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

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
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

} // namespace

QString LevelWindow::windowName(int level) {
    return levelInfo(level).windowName.toString();
}

LevelWindow::LevelWindow(RunState& main, int level)
    : ui::Window(windowName(level), levelInfo(level).caption.toString(), ui::Frame::Standard,
                 QSize(11880, 8490)),
      main_(main), level_(levelInfo(level)), layout_(levelLayout(level)), engine_(level_.sums) {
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

QLabel* LevelWindow::addHelpLabel(const QString& name, const QRect& place, qreal points) {
    QLabel* label = makeHelpLabel(this, name, place, points);
    helpLabels_ << label;
    return label;
}

int LevelWindow::drawNumber() {
    return engine_.draw(random_ ? random_->next() : 0.0f);
}

void LevelWindow::play(const QString& recording) {
    sound::play(main_, objectName(), recording);
}

void LevelWindow::playStartRecording() {
    const QString start = startRecording();
    if (!start.isEmpty()) {
        play(start);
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
    for (QWidget* stop : answerTabStops()) {
        if (qobject_cast<QLineEdit*>(stop)) {
            ui::pressOnEnter(stop, controls_.checkButton);
        }
    }
    // The keyboard starts on the range choice.
    rangeGroup_->focus(0);
}

void LevelWindow::announceQuestion() {
    // The instruction label is hidden once the series has begun.
    ui::announce(controls_.instruction, heading());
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
    renderQuestion(e);
    renderAnswerInputs(e);
    apply(shown);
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

void LevelWindow::start() {
    copyNames();
    if (!engine_.start(controls_.pupilName->text())) {
        return;
    }
    DrawExercise();
    // The question is told first, before render() hides CmdCommencer and the focus
    // leaves it: a screen reader then says the control that takes the focus.
    announceQuestion();
    render();
    moveFocus(focusAtStart());
    playStartRecording();
}

void LevelWindow::check() {
    if (!engine_.canAnswer()) {
        return;
    }
    const bool right = CheckAnswer();
    QLabel* told = nullptr;
    switch (engine_.answer(right)) {
    case SeriesEngine::Verdict::Right:
        play(QStringLiteral("OLE1"));
        revealQuestion();
        told = controls_.rightMark;
        break;
    case SeriesEngine::Verdict::FirstWrong:
        play(QStringLiteral("OLE4"));
        told = controls_.wrongMark;
        break;
    case SeriesEngine::Verdict::SecondWrong:
        revealQuestion();
        play(level_.secondWrongRecording.toString());
        ShowRightAnswer();
        told = controls_.secondWrongMessage;
        break;
    }
    // The verdict is told first, in one text with the score at the end: before
    // render() disables cmdValider and the focus leaves it, so that a screen reader
    // says it before anything else (a second text told at once would be read twice,
    // as the notice would hold it when the first is read).
    QString text = told->text();
    if (engine_.finished()) {
        const bool ended = text.endsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char('!'));
        text += (ended ? QStringLiteral(" ") : QStringLiteral(". ")) +
                QStringLiteral("Score sur 100 : %1").arg(engine_.score());
    }
    ui::announce(told, text);
    render();
    if (engine_.finished()) {
        moveFocus(controls_.closeButton);
        writeResults();
        screenTimer()->start();
    } else if (engine_.exerciseOver()) {
        moveFocus(controls_.nextButton);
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
    // The help is told before render() hides cmdAide and the focus leaves it.
    ShowHelp();
    QStringList help;
    for (QLabel* label : helpLabels_) {
        if (!label->text().isEmpty()) {
            help << label->text();
        }
    }
    if (!help.isEmpty()) {
        ui::announce(helpLabels_.first(), help.join(QLatin1Char(' ')));
    }
    render();
    moveFocus(focus);
}

void LevelWindow::next() {
    if (!engine_.next()) {
        return;
    }
    clearAnswers();
    DrawExercise();
    announceQuestion();
    render();
    if (replaysStartAtNext()) {
        playStartRecording();
    }
    moveFocus(focusAtNext());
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
