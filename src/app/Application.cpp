// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Application.h"

#include "app/EventLoopWait.h"
#include "ui/FocusOutline.h"
#include "ui/Fonts.h"
#include "ui/Translations.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QStyleFactory>

static void initIconResources() {
    // The icon pictures live in a static library: make sure the linker keeps them.
    Q_INIT_RESOURCE(icon);
}

namespace comptelot::app {

void setupApplication(QApplication& application) {
    application.setApplicationName(QStringLiteral("Comptelot 1"));
    application.setOrganizationName(QStringLiteral("Comptelot"));
    // The desktop entry and the icon the menu, the task bar and the software centre show.
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.comptelot.comptelot1"));
    initIconResources();
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128}) {
        icon.addFile(QStringLiteral(":/icon/%1/fr.comptelot.comptelot1.png").arg(size));
    }
    QApplication::setWindowIcon(icon);
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    ui::installFontSubstitutes();
    ui::loadQtTranslations(application);
    ui::outlineKeyboardFocus();
    // A save that waits for a lock held elsewhere keeps the windows painting.
    data::setLockWait(&eventLoopWait());
}

} // namespace comptelot::app
