// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace comptelot {
class RunState;
}

namespace comptelot::choice {

// mnuEleveDefaut and mnuEnleverEleveDefaut.
void saveDefaultPupil(RunState& main);
void removeDefaultPupil(RunState& main);

} // namespace comptelot::choice
