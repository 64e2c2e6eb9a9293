#include "app/Application.h"

#include "ui/Fonts.h"
#include "ui/Translations.h"

#include <QApplication>
#include <QLocale>
#include <QStyleFactory>

namespace comptelot::app {

void setupApplication(QApplication& application) {
    application.setApplicationName(QStringLiteral("Comptelot 1"));
    application.setOrganizationName(QStringLiteral("Comptelot"));
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    ui::installFontSubstitutes();
    ui::loadQtTranslations(application);
}

} // namespace comptelot::app
