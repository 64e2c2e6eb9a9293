// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/ProductionServices.h"
#include "ui/Window.h"

#include <QApplication>

// Prepares the Qt application, builds the services and the main window on them, and runs the event
// loop; the services are declared first so that they outlive the window.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    comptelot::app::setupApplication(application);

    auto services = comptelot::app::productionServices();
    comptelot::MainWindow main(*services);
    ui::showCentred(&main, nullptr);
    return application.exec();
}
