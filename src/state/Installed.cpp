// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/Installed.h"

#include "InstallPaths.h"

#include <QCoreApplication>
#include <QLibrary>

namespace comptelot {

namespace {

// The path starts from the executable's folder, not the working directory, so it holds wherever
// the program is started from. Qt needs the application object to exist first.
QString besideProgram(const char* relativeFolder, const QString& name) {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') +
           QString::fromUtf8(relativeFolder) + QLatin1Char('/') + name;
}

} // namespace

QString installedDataFile(const QString& name) {
    return besideProgram(COMPTELOT_DATA_FROM_BIN, name);
}

QFunctionPointer moduleFunction(const QString& module, const char* symbol) {
    QLibrary library(besideProgram(COMPTELOT_MODULES_FROM_BIN, module + QStringLiteral(".so")));
    // What a module made may outlive any one QLibrary: it is never unloaded.
    library.setLoadHints(QLibrary::PreventUnloadHint);
    // resolve() loads the library first when needed, so one null covers both a module that does
    // not load and a symbol it lacks.
    const QFunctionPointer function = library.resolve(symbol);
    if (!function) {
        qWarning("%s", qPrintable(library.errorString()));
    }
    return function;
}

} // namespace comptelot
