// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/SeriesEngine.h"

#include "state/LevelCatalogue.h"

#include <algorithm>
#include <cmath>

namespace comptelot::levels {

// The bounds test keeps rangeIndex_ either -1 or a valid index into ranges_, which is why range()
// and limit() need only check its sign.
bool SeriesEngine::chooseRange(int k) {
    if (state_ != State::ChoosingRange || k == rangeIndex_ || k < 0 || k >= int(ranges_.size())) {
        return false;
    }
    rangeIndex_ = k;
    return true;
}

int SeriesEngine::range() const {
    return rangeIndex_ >= 0 ? ranges_[rangeIndex_].drawMax : 0;
}

int SeriesEngine::limit() const {
    return rangeIndex_ >= 0 ? ranges_[rangeIndex_].limit : 0;
}

bool SeriesEngine::start(const QString& pupilName) {
    if (!canStart()) {
        return false;
    }
    pupil_ = pupilName;
    score_ = 0;
    exercise_ = 1;
    wrong_ = 0;
    anyRight_ = false;
    verdict_.reset();
    state_ = State::Answering;
    return true;
}

// With R = 10, u = 0.37 gives floor(3.7) + 1 = 4. The clamp matters at the edges: u = 1 would give
// 11 and is held to 10, and with no range chosen R is 0 and the result is 1.
int SeriesEngine::draw(float u) const {
    const int r = range();
    const int n = int(std::floor(float(r) * u)) + 1;
    return std::clamp(n, 1, std::max(r, 1));
}

SeriesEngine::Verdict SeriesEngine::answer(bool right) {
    if (!canAnswer()) {
        return Verdict::FirstWrong;
    }
    // wrong_ still holds the earlier failures here, so it selects 20 or 12 points. Four first
    // tries and one after help make 92, above the congratulation threshold of 89; three and two
    // make 84, below it.
    if (right) {
        score_ += wrong_ == 0 ? kPointsFirstTry : kPointsAfterHelp;
        anyRight_ = true;
        finishExercise();
        verdict_ = Verdict::Right;
        return Verdict::Right;
    }
    ++wrong_;
    if (wrong_ == 1) {
        state_ = State::WaitingForHelp;
        verdict_ = Verdict::FirstWrong;
        return Verdict::FirstWrong;
    }
    // A second wrong answer ends the exercise without touching the score.
    finishExercise();
    verdict_ = Verdict::SecondWrong;
    return Verdict::SecondWrong;
}

void SeriesEngine::finishExercise() {
    state_ = exercise_ >= kExercises ? State::SeriesFinished : State::ExerciseFinished;
}

bool SeriesEngine::help() {
    if (state_ != State::WaitingForHelp) {
        return false;
    }
    state_ = State::SecondTry;
    return true;
}

bool SeriesEngine::next() {
    if (state_ != State::ExerciseFinished) {
        return false;
    }
    ++exercise_;
    wrong_ = 0;
    verdict_.reset();
    state_ = State::Answering;
    return true;
}

// For a congratulation, ticks 1 to 3 return Show, tick 4 returns Close and later ones Nothing.
// closeTick() depends on the score, which no longer changes once the series is finished.
SeriesEngine::ScreenStep SeriesEngine::screenTick() {
    if (screenTicks_ >= closeTick()) {
        return ScreenStep::Nothing;
    }
    ++screenTicks_;
    return screenTicks_ < closeTick() ? ScreenStep::Show : ScreenStep::Close;
}

} // namespace comptelot::levels
