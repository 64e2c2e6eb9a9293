// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/Level7.h"

namespace comptelot::levels {

bool Level7Window::addendsShown(const SeriesEngine& engine) const {
    // From Aide to the end of the exercise.
    using State = SeriesEngine::State;
    return engine.state() == State::SecondTry ||
           (engine.exerciseOver() && engine.wrongAnswers() > 0);
}

bool Level7Window::squaresEnabled(const SeriesEngine& engine) const {
    // Disabled by the first check of the series; Aide leaves them disabled.
    return !engine.started() ||
           (engine.state() == SeriesEngine::State::Answering && engine.exercise() == 1);
}

} // namespace comptelot::levels
