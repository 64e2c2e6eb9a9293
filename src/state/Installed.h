// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

namespace comptelot {

// The program's own files outside its executables, found from the folder of the
// running program: share/comptelot1 and lib/<multiarch>/comptelot1 under the same
// prefix as bin/, where the package installs them and where the build puts them
// (the build's programs, tests and benchmarks sit one folder below the build root).

// The path of one of the program's data files ("sounds.rcc").
QString installedDataFile(const QString& name);

// A function of one of the program's modules ("comptelot-audio"), the module loaded
// on the first call and kept loaded; null, with a warning on the error output, when
// the module or the function cannot be loaded.
QFunctionPointer moduleFunction(const QString& module, const char* symbol);

} // namespace comptelot
