// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The level window base: every level window (frmNiveau1 .. frmNiveau7) derives from
// LevelWindow, which makes the controls common to all levels (LevelControls.h, with
// the level's row of LevelLayout.h), runs the series through a SeriesEngine and
// calls the level's hooks at the right steps. Each handler changes the engine, lets
// the level change what it draws, then calls render(), which sets every common
// control (shown, enabled, text) from the engine's state and last verdict, and
// asks the level to render its own inputs the same way.
//
// A level is only its own controls (made in its constructor with the factories of
// LevelControls.h) and these hooks:
//
//   renderQuestion(engine)      question display: shown once the series has begun
//   renderAnswerInputs(engine)  squares and answer boxes: shown, enabled, locked
//   clearAnswers()              at Suivant: numbers off the squares, boxes emptied
//   DrawExercise()              at Commencer and Suivant: draw with drawNumber()
//   CheckAnswer()               at Valider: right or wrong
//   revealQuestion()            at a right and at a second wrong answer
//   ShowHelp()                  at Aide: help text(s) and the help recording
//   ShowRightAnswer()           at a second wrong answer
//   answerTabStops()            the squares or boxes, in the window's tab order
//                               between CmdCommencer and cmdValider
//   focusAtStart(), focusAtNext(), focusAtHelp() where Commencer, Suivant and Aide
//                               put the focus; the end of an exercise puts it on
//                               cmdSuivant, the end of the series on cmdFermer
//   announceQuestion()          tells assistive technology the new question (by
//                               default the heading: the levels that count squares)
//   startRecording()            "OLE2" (level 1: none); replaysStartAtNext() for
//                               level 2, which plays it again at every Suivant
//   exerciseValues()            what was drawn, for outside tools and tests
//
// The levels that take typed answers (3, 4, 6, 7) derive from BoxLevelWindow, which
// supplies the answer-input hooks for boxes and display-only squares; the levels
// whose answer is coloured squares (1, 2, 5) derive from ColouringLevelWindow, which
// supplies them for clickable squares. Windows are made and opened by openLevel()
// (Levels.h), which runs their opening steps once they are built.

#include "levels/LevelControls.h"
#include "levels/LevelLayout.h"
#include "levels/SeriesEngine.h"
#include "ui/Window.h"

#include <QList>
#include <QString>
#include <memory>

namespace ui {
class ArrowGroup;
}

namespace comptelot {
class RunState;
class RandomSource;
struct LevelInfo;
} // namespace comptelot

namespace comptelot::levels {

class LevelWindow : public ui::Window {
    Q_OBJECT
public:
    LevelWindow(RunState& main, int level);
    ~LevelWindow() override;

    const SeriesEngine& engine() const { return engine_; }

    // frmNiveau1 ... as the level catalogue names them.
    static QString windowName(int level);

    // The values that DrawExercise drew for the current exercise: the target on
    // levels 1 to 3, the two addends on levels 4 to 7 (empty before Commencer).
    virtual QList<int> exerciseValues() const { return {}; }

    // The opening steps, run once the level's controls exist (by openLevel()).
    void openingSteps();

protected:
    virtual void renderQuestion(const SeriesEngine&) {}
    virtual void renderAnswerInputs(const SeriesEngine& engine) = 0;
    virtual void clearAnswers() = 0;
    virtual void DrawExercise() = 0;
    virtual bool CheckAnswer() = 0;
    virtual void revealQuestion() {}
    virtual void ShowHelp() = 0;
    virtual void ShowRightAnswer() = 0;
    virtual QList<QWidget*> answerTabStops() const = 0;
    virtual QWidget* focusAtStart() { return nullptr; }
    virtual QWidget* focusAtNext() { return nullptr; }
    virtual QWidget* focusAtHelp() { return nullptr; }
    virtual void announceQuestion();
    virtual QString startRecording() const { return QStringLiteral("OLE2"); }
    virtual bool replaysStartAtNext() const { return false; }

    RunState& main() { return main_; }
    // Label1's text: what the answer box of a level with one box is named by.
    QString heading() const;
    // A number of the exercise: floor(R * u) + 1 with u from the window's source.
    int drawNumber();
    // Plays a recording of this window (the sound option is honoured there).
    void play(const QString& recording);
    // A help label of the level (LevelControls.h), shown by render() with the help.
    QLabel* addHelpLabel(const QString& name, const QRect& place, qreal points);

    void closeEvent(QCloseEvent* event) override;

private:
    void render();
    void setTabOrder();
    void copyNames();
    void moveFocus(QWidget* widget);
    void playStartRecording();

    void chooseRange(int k);
    void start();
    void check();
    void help();
    void next();
    void writeResults();
    void screenTick();
    QTimer* screenTimer() const;

    RunState& main_;
    const LevelInfo& level_;
    const LevelLayout& layout_;
    SeriesEngine engine_;
    std::unique_ptr<RandomSource> random_;
    CommonControls controls_;
    ui::ArrowGroup* rangeGroup_ = nullptr;
    QList<QLabel*> helpLabels_;
};

} // namespace comptelot::levels
