// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The level window base: every level window (frmNiveau1 .. frmNiveau7) derives from
// LevelWindow, which lays out the controls common to all levels, runs the series
// through a SeriesEngine and calls the level's hooks at the right steps. A level is
// only its own controls (made in its constructor with the helpers below) and these
// hooks:
//
//   setQuestionVisible(bool)    question display: hidden at opening, shown at
//                               Commencer and again at every Suivant
//   setAnswerInputsVisible(bool) squares and answer boxes: hidden (boxes emptied)
//                               at opening, shown at Commencer
//   disableAnswerInputs(lock)   at every check: squares disabled; lock is true after
//                               a right or second wrong answer (lock the boxes)
//   enableAnswerInputs()        at Aide
//   clearAnswerInputs()         at Suivant: numbers off the squares, boxes emptied
//                               and unlocked (clickable squares enabled again)
//   DrawExercise()              at Commencer and Suivant: draw with drawNumber()
//   CheckAnswer()               at Valider: right or wrong
//   revealQuestion()            at a right and at a second wrong answer
//   ShowHelp()                  at Aide: help text(s) and the help recording
//   ShowRightAnswer()           at a second wrong answer
//   focusAtStart(), focusAtNext() the answer box that takes the focus (levels with
//                               boxes); movesFocus() also sends the focus to
//                               cmdSuivant and cmdFermer at the end of an exercise
//   startRecording()            "OLE2" (level 1: none); replaysStartAtNext() for
//                               level 2, which plays it again at every Suivant
//   exerciseValues()            what was drawn, for outside tools and tests
//
// The levels that take typed answers (3, 4, 6, 7) derive from BoxLevelWindow, which
// supplies the answer-input hooks for boxes and display-only squares; the levels
// whose answer is coloured squares (1, 2, 5) derive from ColouringLevelWindow, which
// supplies them for clickable squares.
//
// The texts and level-dependent places of the common controls (caption, Label1,
// lblConsDép, Label4, range labels and prefix, second-wrong recording) come from the
// level's table, levelLayout(). The level's help labels are made with makeHelpLabel(), which lets
// the engine hide and show them; squares with makeSquares(); recordings play with
// play(name), which honours the sound option.

#include "levels/SeriesEngine.h"
#include "ui/Window.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace ui {
class Outline;
class SquareLabel;
class TextBox;
} // namespace ui

namespace comptelot {
class RunState;
class RandomSource;
} // namespace comptelot

namespace comptelot::levels {

// The fixed texts of a level's common controls and the places (in twips) that
// differ between levels: one table per level, levelLayout(1) to levelLayout(7).
struct LevelLayout {
    QString caption;
    QString heading;              // Label1, sized to its text
    QPoint headingAt;             // Label1
    int pupilLeft = 0;            // lblNomElève
    int classLeft = 0;            // lblClasse
    QString instruction;          // lblConsDép
    QString rangePrefix;          // "Nombres inférieurs à" or "Sommes inférieures à"
    QPoint rangeTextAt;           // lblNbInf
    QStringList rangeLabels;      // captions of NbTot(k)
    QList<int> rangeLefts;        // of NbTot(k)
    QString secondWrong;          // Label4
    int secondWrongTop = 0;       // Label4
    QString secondWrongRecording; // OLE7, or OLE6 on level 5
    int progressTop = 0;          // ProgressBar1
    bool sums = false;            // the exercise is a sum of two numbers (levels 4 to 7)
};
// The table of a level 1 to 7 (a number out of range is taken as the nearest level).
const LevelLayout& levelLayout(int level);

class LevelWindow : public ui::Window {
    Q_OBJECT
public:
    LevelWindow(RunState& main, int level);
    ~LevelWindow() override;

    const SeriesEngine& engine() const { return engine_; }
    // The interval of Timer1 and Timer3 (1000 ms); tests shorten it.
    void setTickInterval(int ms);

    static QString windowName(int level) { return QStringLiteral("frmNiveau%1").arg(level); }

    // The values that DrawExercise drew for the current exercise: the target on
    // levels 1 to 3, the two addends on levels 4 to 7 (empty before Commencer).
    virtual QList<int> exerciseValues() const { return {}; }

protected:
    // Must be called at the end of the level's constructor, once its controls exist:
    // runs the opening steps (they call the hooks).
    void open();

    virtual void setQuestionVisible(bool) {}
    virtual void setAnswerInputsVisible(bool visible) = 0;
    virtual void disableAnswerInputs(bool lockBoxes) = 0;
    virtual void enableAnswerInputs() = 0;
    virtual void clearAnswerInputs() = 0;
    virtual void DrawExercise() = 0;
    virtual bool CheckAnswer() = 0;
    virtual void revealQuestion() {}
    virtual void ShowHelp() = 0;
    virtual void ShowRightAnswer() = 0;
    virtual QWidget* focusAtStart() { return nullptr; }
    virtual QWidget* focusAtNext() { return nullptr; }
    virtual bool movesFocus() const { return false; }
    virtual QString startRecording() const { return QStringLiteral("OLE2"); }
    virtual bool replaysStartAtNext() const { return false; }

    RunState& main() { return main_; }
    // A number of the exercise: floor(R * u) + 1 with u from the window's source.
    int drawNumber();
    // Plays a recording of this window (the sound option is honoured there).
    void play(const QString& recording);

    // A help label (framed, magenta bold on pale green, centred), hidden and shown
    // by the engine with the others.
    QLabel* makeHelpLabel(const QString& name, const QRect& place, qreal points);
    // count squares Name(0..count-1) in rows of five from (360, top), white,
    // framed, Times New Roman 48; clickable ones carry their tooltip.
    QList<ui::SquareLabel*> makeSquares(const QString& name, int count, int top, bool clickable);
    // A question label showing a number (framed, dark blue on light green, centred).
    QLabel* makeQuestionLabel(const QString& name, const QRect& place, qreal points);
    // A sign of the question ("+", "="): bold, centred, on the window background.
    QLabel* makeSignLabel(const QString& name, const QString& sign, const QRect& place,
                          qreal points);
    // An answer box: one line, centred, black on light green, digits only; Backspace
    // kept or discarded.
    ui::TextBox* makeAnswerBox(const QString& name, const QRect& place, qreal points,
                               bool backspaceKept);

    void closeEvent(QCloseEvent* event) override;

private:
    void setupTitles(const LevelLayout& layout);
    void setupRange(const LevelLayout& layout);
    void setupButtons();
    void setupFeedback(const LevelLayout& layout);
    void setupCounters();
    void setupTimers();

    void openingSteps();
    void copyNames();
    void setHelpLabelsVisible(bool visible);
    void moveFocus(QWidget* widget);
    void playStartRecording();

    void rangeClicked(int k);
    void commencer();
    void valider();
    void aide();
    void suivant();
    void endSeries();
    void writeResults();
    void congratulationTick();
    void endTick();

    RunState& main_;
    int level_;
    const LevelLayout& layout_;
    SeriesEngine engine_;
    std::unique_ptr<RandomSource> random_;

    QLabel* lblNomEleve_ = nullptr;
    QLabel* lblClasse_ = nullptr;
    QLabel* lblConsDep_ = nullptr;
    QList<ui::SquareLabel*> nbTot_;
    QLabel* lblNbInf_ = nullptr;
    QPushButton* cmdCommencer_ = nullptr;
    QPushButton* cmdValider_ = nullptr;
    QPushButton* cmdAide_ = nullptr;
    ui::Outline* shape1_ = nullptr;
    QPushButton* cmdSuivant_ = nullptr;
    QPushButton* cmdFermer_ = nullptr;
    QLabel* label3_ = nullptr;
    QLabel* lblFaux_ = nullptr;
    QLabel* label4_ = nullptr;
    QList<QLabel*> helpLabels_;
    QLabel* lblEssais_ = nullptr;
    QLabel* lblNbEssais_ = nullptr;
    QLabel* lblScore_ = nullptr;
    QLabel* lblNbPoints_ = nullptr;
    QProgressBar* progressBar1_ = nullptr;
    QTimer* timer1_ = nullptr;
    QTimer* timer3_ = nullptr;
};

} // namespace comptelot::levels
