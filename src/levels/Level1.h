// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "levels/Level2.h"

namespace comptelot::levels {

// frmNiveau1: level 2 with the number heard instead of read. CASESn says n at each
// exercise, whatever the sound option; lbl1 stays empty until the exercise is
// over, then shows n. There is no start recording.
class Level1Window : public Level2Window {
    Q_OBJECT
public:
    explicit Level1Window(RunState& main);

protected:
    void presentTarget() override;
    void revealQuestion() override;
    QString startRecording() const override { return QString(); }
    void announceQuestion() override {} // the number is heard
};

} // namespace comptelot::levels
