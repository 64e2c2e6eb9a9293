// SPDX-License-Identifier: GPL-3.0-or-later
// Figures for the teacher's side: the time one password check takes, and the time
// the results list of a large class takes to fill.
#include "QuietServices.h"
#include "app/MainWindow.h"
#include "app/TeacherPassword.h"
#include "data/DataFiles.h"
#include "results/ClassResults.h"
#include "results/ClassResultsWindow.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>

// Builds a throwaway class in a temporary folder, then prints two kinds of timing: one password
// check, and filling the results list through the real main window and its menu action. The files
// are written before the windows exist, and the results window is driven through its named child
// widgets.
int main(int argc, char* argv[]) {
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QDir folder(dir.path());

    QElapsedTimer timer;
    timer.start();
    const bool right = comptelot::app::checkPassword(folder, QStringLiteral("KM47TWZQ"));
    std::printf("password check (%d iterations): %lld ms, %s\n",
                comptelot::app::kPasswordIterations, timer.elapsed(),
                right ? "accepted" : "REFUSED");

    const int pupils = 300;
    const int records = 60;
    QStringList names;
    for (int p = 0; p < pupils; ++p) {
        names << QStringLiteral("Elève %1").arg(p);
        // Levels cycle through 1 to 7 as r grows: r = 3, 10, ... 59 gives level 4, so 9 of a
        // pupil's 60 records, 2700 of the 18000 in all.
        for (int r = 0; r < records; ++r) {
            comptelot::data::WriteResultLine(folder, names.last(), 1 + r % 7, r, QDate(2007, 3, 5),
                                             10);
        }
    }
    comptelot::data::writeLines(folder, QStringLiteral("ELEVESCP.txt"), names);

    comptelot::Services services(bench::quietServices(folder));
    comptelot::MainWindow main(services);
    main.setClassName(QStringLiteral("CP"));
    main.setTeacherItemsEnabled(true);
    main.action(QStringLiteral("mnuLectRésultElèves"))->trigger();
    auto* window = qobject_cast<comptelot::results::ClassResultsWindow*>(
        main.windows().find(QStringLiteral("frmLectRésultElèves")));
    auto* level = window->findChild<QLineEdit*>(QStringLiteral("txtNiveau"));
    auto* show = window->findChild<QPushButton*>(QStringLiteral("cmdAfficher"));
    auto* list = window->findChild<QListView*>(QStringLiteral("lstRésultElèves"));

    // The third pass repeats the first one's empty level, this time on a list that has already
    // been filled.
    for (const char* text : {"", "4", ""}) {
        level->setText(QString::fromLatin1(text));
        timer.restart();
        show->click();
        // Scrolling to the end and handling the pending events count the list's layout and
        // painting in the time, not just the click.
        list->scrollToBottom();
        QCoreApplication::processEvents();
        std::printf("Afficher \"%s\" (%d pupils, %d records each): %lld ms, %lld rows\n", text,
                    pupils, records, timer.elapsed(), qlonglong(list->model()->rowCount()));
    }
    return 0;
}
