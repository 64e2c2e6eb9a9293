// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "levels/Level6.h"

namespace comptelot::levels {

// frmNiveau7: level 6's additions without the squares. They come up, disabled,
// only with the help after a first wrong answer, and go again at Suivant.
class Level7Window : public Level6Window {
    Q_OBJECT
public:
    explicit Level7Window(RunState& main);

protected:
    void setAnswerInputsVisible(bool visible) override;
    void enableAnswerInputs() override {}
    void clearAnswerInputs() override;
    void DrawExercise() override;
    void ShowHelp() override;
};

} // namespace comptelot::levels
