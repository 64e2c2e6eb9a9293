// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace comptelot {
class RunState;
}

namespace comptelot::data {

// mnuEleveDefaut and mnuEnleverEleveDefaut.
void saveDefaultPupil(RunState& main);
void removeDefaultPupil(RunState& main);

} // namespace comptelot::data
