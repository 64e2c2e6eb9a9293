// SPDX-License-Identifier: GPL-3.0-or-later
// The folder lock and its merge of each save, in the interleaving the input chooses:
// two or three PCs appending to and deleting one file, each frozen or killed at any
// file call. Every save told done stays unless a deletion took effect after it, and
// no deleted record comes back (tests/support/LockSimulation.h).
#include "../tests/support/LockSimulation.h"
#include "FuzzSupport.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    simulation::Setup setup;
    setup.pcs = 2 + data[0] % 2;
    setup.operations = 2 + data[0] / 2 % 3;
    setup.kills = (data[1] & 1) != 0;
    setup.freezes = (data[1] & 2) == 0;
    setup.maxSteps = 100000;
    simulation::ByteChoices choices(data + 2, size - 2);
    const simulation::Outcome outcome =
        simulation::Simulation(fuzzing::folder(), setup, choices).run();
    if (!outcome.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(outcome.failure));
    }
    fuzzing::check(outcome.ok);
    return 0;
}
