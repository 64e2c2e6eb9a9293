// SPDX-License-Identifier: GPL-3.0-or-later
// The class overview against the results list, side by side on the same files: a
// class of 30 pupils with 500 results lines each. The floor is what
// frmLectRésultElèves takes to open and list one level for the class; the figure is
// what frmSuiviClasse takes to open (every line of every file read, the table filled
// and drawn) and to export the whole class. Prints the medians and their ratio.
#include "QuietServices.h"
#include "app/MainWindow.h"
#include "data/Cp1252.h"
#include "data/DataFiles.h"
#include "data/ResultLine.h"
#include "data/TextFiles.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QWidget* openWindow(comptelot::MainWindow& main, const char* item, const char* window) {
    main.setTeacherItemsEnabled(true);
    main.action(QString::fromUtf8(item))->trigger();
    return main.windows().find(QString::fromUtf8(window));
}

void closeWindow(QWidget* window) {
    window->findChild<QPushButton*>(QStringLiteral("cmdFermer"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QDir folder(dir.path());

    const int pupils = 30;
    const int records = 500;
    QStringList names;
    for (int p = 0; p < pupils; ++p) {
        names << QStringLiteral("Elève %1").arg(p);
        QByteArray file;
        for (int r = 0; r < records; ++r) {
            const int level = 1 + r % 7;
            file += comptelot::data::encodeCp1252(comptelot::data::resultLine(
                        level, (r * 37 + p) % 101, QDate(2007, 3, 5).addDays(r / 5),
                        level <= 3 ? 10 : 20)) +
                    "\r\n\r\n";
        }
        comptelot::data::writeBytes(folder, names.last() + QStringLiteral(".txt"), file);
    }
    comptelot::data::writeLines(folder, QStringLiteral("ELEVESCP.txt"), names);

    comptelot::Services services(bench::quietServices(folder));
    comptelot::MainWindow main(services);
    main.setClassName(QStringLiteral("CP"));
    main.show();

    const int rounds = 9;
    std::vector<double> floorMs, overviewMs, openMs;
    QElapsedTimer timer;
    for (int round = 0; round <= rounds; ++round) {
        // The floor: the results list opens and lists level 4 for the class.
        timer.start();
        QWidget* list = openWindow(main, "mnuLectRésultElèves", "frmLectRésultElèves");
        list->findChild<QLineEdit*>(QStringLiteral("txtNiveau"))->setText(QStringLiteral("4"));
        list->findChild<QPushButton*>(QStringLiteral("cmdAfficher"))->click();
        list->findChild<QListView*>(QStringLiteral("lstRésultElèves"))->scrollToBottom();
        QCoreApplication::processEvents();
        list->repaint();
        const double listed = timer.nsecsElapsed() / 1e6;
        closeWindow(list);

        // The overview opens, is drawn, and exports the class.
        timer.start();
        QWidget* overview = openWindow(main, "mnuSuiviClasse", "frmSuiviClasse");
        QCoreApplication::processEvents();
        overview->repaint();
        const double opened = timer.nsecsElapsed() / 1e6;
        overview->findChild<QPushButton*>(QStringLiteral("cmdExporter"))->click();
        const double total = timer.nsecsElapsed() / 1e6;
        closeWindow(overview);

        if (round > 0) { // the first round warms the caches and the fonts
            floorMs.push_back(listed);
            openMs.push_back(opened);
            overviewMs.push_back(total);
        }
    }
    const double floor = median(floorMs);
    const double overview = median(overviewMs);
    std::printf("class of %d pupils x %d results lines, median of %d rounds\n", pupils, records,
                rounds);
    std::printf("frmLectRésultElèves open + Afficher one level (floor): %.1f ms\n", floor);
    std::printf("frmSuiviClasse open + drawn: %.1f ms, + Exporter: %.1f ms\n", median(openMs),
                overview);
    std::printf("ratio: %.2f (target at most 1.5)\n", overview / floor);
    return 0;
}
