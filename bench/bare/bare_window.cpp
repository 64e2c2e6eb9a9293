// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up benchmark's floor: a one-file Qt Widgets program that links Qt Widgets
// alone and shows a bare window of the main window's size, with a menu bar of a few
// menus and commands.
//
//   bench_startup_bare SPAWN-NS FD     (run by bench_startup)

#include "../ExposeWatch.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include <cstdlib>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        return 2;
    }
    const long long spawnNs = std::atoll(argv[1]);
    const int fd = std::atoi(argv[2]);
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    QMainWindow bare;
    auto* client = new QWidget(&bare);
    bare.setCentralWidget(client);
    for (const char* title : {"&Fichier", "&Elèves", "&Tables", "&Options", "&MDP", "&?"}) {
        QMenu* menu = bare.menuBar()->addMenu(QString::fromUtf8(title));
        menu->addAction(QStringLiteral("Commande"));
    }
    for (const char* title : {"&Sommes10", "&Doubles", "T&ableau100", "&Calculatrice"}) {
        bare.menuBar()->addAction(QString::fromUtf8(title));
    }
    // 11850 x 8160 twips, 15 twips a pixel: the main window's client area.
    bare.resize(QSize(790, 544) + QSize(0, bare.menuBar()->sizeHint().height()));
    bare.winId();
    bench::ExposeWatch watch(bare.windowHandle(), spawnNs, fd);
    bare.show();
    return application.exec();
}
