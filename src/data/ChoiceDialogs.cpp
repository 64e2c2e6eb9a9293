/*
 * Defines both dialog openers with empty bodies; calling either does nothing.
 */
#include "data/ChoiceDialogs.h"

namespace comptelot::data {

void openClassDialog(MainWindow&) {}
void openPupilDialog(MainWindow&) {}

} // namespace comptelot::data
