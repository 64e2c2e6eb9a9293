// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

// Looks up the French qtbase catalogue in Qt's translations directory and installs it. The
// application owns the translator, which must live as long as it is installed; if loading fails,
// it is deleted at once.
void loadQtTranslations(QCoreApplication& application) {
    auto* translator = new QTranslator(&application);
    translator->setObjectName(QStringLiteral("qtbase_fr"));
    if (translator->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

} // namespace ui
