// SPDX-License-Identifier: GPL-3.0-or-later
// The folder's password file as any pupil may have written it: read, never a
// crash; a file taken as usable holds a sane iteration count, a salt and a hash of
// the right length.
#include "FuzzSupport.h"
#include "app/TeacherPassword.h"

using namespace comptelot::app;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = fuzzing::put(kPasswordSettingsFile, fuzzing::bytes(data, size));
    const PasswordHash stored = storedPasswordIn(path);
    if (stored.usable()) {
        fuzzing::check(stored.iterations >= kMinPasswordIterations &&
                       stored.iterations <= kMaxPasswordIterations);
        fuzzing::check(!stored.salt.isEmpty() && stored.hash.size() == 32);
    } else {
        fuzzing::check(stored.iterations == 0);
    }
    return 0;
}
