// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>
#include <span>

namespace comptelot {
struct LevelRange;
}

namespace comptelot::levels {

// The series of one level window, with no widget: the range chosen, the exercise
// number, the wrong answers and last verdict of the current exercise, the score, the
// pupil named at the start, and the ticks of the screen shown at the end (the
// congratulation screen or the end screen). The window asks it what each click
// means and shows its state.
class SeriesEngine {
public:
    enum class State {
        ChoosingRange,    // range labels, then Commencer
        Answering,        // first try
        WaitingForHelp,   // after a first wrong answer: only Aide
        SecondTry,        // after Aide
        ExerciseFinished, // right or wrong twice, exercises 1 to 4: only Suivant
        SeriesFinished    // the fifth exercise is over: only Fermer
    };
    enum class Verdict { Right, FirstWrong, SecondWrong };
    // The screen that the end of the series shows, and what a tick does to it.
    enum class Screen { Congratulation, End };
    enum class ScreenStep { Nothing, Show, Close };

    static constexpr int kExercises = 5;
    static constexpr int kPointsFirstTry = 20;
    static constexpr int kPointsAfterHelp = 12;
    static constexpr int kCongratulationAbove = 89;
    static constexpr int kTickMs = 1000;
    static constexpr int kCongratulationCloseTick = 4;
    static constexpr int kEndCloseTick = 3;

    // The level's range labels, as its row of the level catalogue gives them: each
    // with the largest number drawn (R) and the limit the results line records.
    explicit SeriesEngine(std::span<const LevelRange> ranges) : ranges_(ranges) {}

    State state() const { return state_; }

    // A click on range label k: false when nothing changes (the label already
    // chosen, or the series has begun).
    bool chooseRange(int k);
    int range() const;                             // R, the largest number drawn
    int limit() const;                             // L, the chosen label's limit
    int rangeIndex() const { return rangeIndex_; } // the chosen label; -1 before a choice
    bool canStart() const { return state_ == State::ChoosingRange && rangeIndex_ >= 0; }

    // Commencer: exercise 1, score 0, the results go to this pupil.
    bool start(const QString& pupilName);
    const QString& pupilName() const { return pupil_; }

    // floor(R * u) + 1, an integer from 1 to R, for u in [0, 1).
    int draw(float u) const;

    // Valider with the level's check. Only in Answering or SecondTry; the verdict
    // of any other call is meaningless and changes nothing.
    Verdict answer(bool right);
    bool canAnswer() const { return state_ == State::Answering || state_ == State::SecondTry; }
    // The verdict of the last answer to the current exercise; none before it.
    std::optional<Verdict> lastVerdict() const { return verdict_; }
    // Aide, after a first wrong answer.
    bool help();
    // Suivant, after an exercise before the fifth is over.
    bool next();

    int exercise() const { return exercise_; }
    int wrongAnswers() const { return wrong_; }
    int score() const { return score_; }
    // The score is shown once an answer of the series has been right.
    bool scoreShown() const { return anyRight_; }
    bool started() const { return state_ != State::ChoosingRange; }
    // The current exercise is over (right, or wrong twice).
    bool exerciseOver() const {
        return state_ == State::ExerciseFinished || state_ == State::SeriesFinished;
    }
    bool finished() const { return state_ == State::SeriesFinished; }
    bool congratulates() const { return score_ > kCongratulationAbove; }

    // A tick of the timer started at the end of the series (Timer1 for the
    // congratulation screen, Timer3 for the end screen): the screen shows from the
    // first tick and closes at the fourth (congratulation) or the third (end).
    Screen screen() const { return congratulates() ? Screen::Congratulation : Screen::End; }
    ScreenStep screenTick();
    int screenTicks() const { return screenTicks_; }
    // The screen has been shown by a tick and not yet closed by one.
    bool screenShown() const { return screenTicks_ >= 1 && screenTicks_ < closeTick(); }

private:
    void finishExercise();
    int closeTick() const {
        return screen() == Screen::Congratulation ? kCongratulationCloseTick : kEndCloseTick;
    }

    std::span<const LevelRange> ranges_;
    State state_ = State::ChoosingRange;
    int rangeIndex_ = -1; // the chosen label; -1 until a label is chosen
    int exercise_ = 0;
    int wrong_ = 0;
    int score_ = 0;
    bool anyRight_ = false;
    QString pupil_;
    std::optional<Verdict> verdict_;
    int screenTicks_ = 0;
};

} // namespace comptelot::levels
