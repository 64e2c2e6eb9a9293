// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The level window: every level window (frmNiveau1 .. frmNiveau7) is a LevelWindow,
// which makes the controls common to all levels (LevelControls.h, with the level's
// row of LevelLayout.h), runs the series through a SeriesEngine and the current
// exercise through an Exercise (Exercise.h) of the kind the level's row of the
// catalogue names. Each handler changes the engine and the exercise, then calls
// render(), which sets every control (shown, enabled, text, colour) from them: no
// handler shows, hides or paints a control itself, and the window keeps no number
// of an exercise and reads no answer back from its controls.
//
// A level is only its own controls, made in its constructor with the add…()
// functions below in the order they are stacked and read: the question labels and
// signs, the blocks of squares (one per block of the exercise), the answer boxes
// (one per box of the exercise) and the help labels (one per text of its help).
// Whether the pupil colours the squares or types into boxes follows the exercise.
// Windows are made and opened by openLevel() (Levels.h), which runs their opening
// steps once they are built.

#include "levels/Exercise.h"
#include "levels/LevelControls.h"
#include "levels/LevelLayout.h"
#include "levels/SeriesEngine.h"
#include "levels/SquareBlock.h"
#include "state/RecordingKey.h"
#include "ui/Window.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <memory>

namespace ui {
class ArrowGroup;
class SquareReader;
class TextBox;
} // namespace ui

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
    // The current exercise: the numbers drawn, the answer given so far, the help.
    const Exercise& exercise() const { return *exercise_; }

    // frmNiveau1 ... as the level catalogue names them.
    static QString windowName(int level);

    // The opening steps, run once the level's controls exist (by openLevel()).
    void openingSteps();

protected:
    // A question label (lbl1, lbl2) showing the exercise's question texts in order.
    void addQuestionLabel(const QString& name, const QRect& place, qreal points);
    // A sign of the question ("+", "="), shown once the series has begun.
    void addSignLabel(const QString& name, const QString& sign, const QRect& place, qreal points);
    // The next block of squares of the exercise, from (360, top) in rows of five;
    // block names its squares where the level has two ("du haut").
    void addBlock(const QString& name, int top, const QString& block = {});
    // The next answer box of the exercise, named for assistive technology.
    void addAnswerBox(const QString& name, const QRect& place, qreal points, bool backspaceKept,
                      const QString& accessibleName);
    // The next help label: it shows the help's next text from Aide to the next answer.
    void addHelpLabel(const QString& name, const QRect& place, qreal points);
    // Commencer leaves the focus to go where Qt takes it (level 4).
    void keepFocusAtStart() { focusAtStart_ = false; }

    RunState& main() { return main_; }
    // Label1's text: what the answer box of a level with one box is named by.
    QString heading() const;

    void closeEvent(QCloseEvent* event) override;

private:
    void render();
    void renderExercise();
    void setTabOrder();
    void copyNames();
    void moveFocus(QWidget* widget);
    void play(const RecordingKey& recording);
    void playStartRecording();
    void drawExercise();
    QString spokenQuestion() const;
    void announceQuestion();
    QList<QWidget*> answerTabStops() const;
    QWidget* firstAnswerInput();
    QWidget* focusAtHelp();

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
    std::unique_ptr<Exercise> exercise_;
    std::unique_ptr<RandomSource> random_;
    CommonControls controls_;
    ui::ArrowGroup* rangeGroup_ = nullptr;

    // The level's own controls, each shown from the exercise.
    QList<QLabel*> questionLabels_;
    QList<QLabel*> signLabels_;
    QList<SquareBlock> blocks_;
    QList<ui::ArrowGroup*> squareGroups_; // the blocks a pupil colours
    QList<ui::SquareReader*> readers_;    // the blocks a pupil counts, read from the keyboard
    QList<ui::TextBox*> boxes_;
    QList<QLabel*> helpLabels_;
    QPointer<QWidget> lastSquare_; // the square that last had the focus
    bool focusAtStart_ = true;
};

} // namespace comptelot::levels
