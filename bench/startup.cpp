// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up cost of the main window against a bare Qt Widgets window of the same size
// with a menu bar. Each is started as a child process several times under the
// current platform (QT_QPA_PLATFORM, DISPLAY); the child reports the time from its
// spawn to the first expose of its window, and the parent reads the child's peak
// resident memory from wait4(). Prints the medians and their ratios.
//
//   bench_startup [runs]        (default 7 runs of each, alternated)

#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/ProductionServices.h"
#include "ui/Geometry.h"
#include "ui/Window.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

long long nowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// Reports the time since the spawn when the window is first exposed, then quits.
class ExposeWatch : public QObject {
public:
    ExposeWatch(QWindow* window, long long spawnNs, int fd)
        : window_(window), spawnNs_(spawnNs), fd_(fd) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && watched == window_ && event->type() == QEvent::Expose &&
            window_->isExposed()) {
            done_ = true;
            const std::string line = std::to_string((nowNs() - spawnNs_) / 1000) + "\n";
            if (::write(fd_, line.data(), line.size()) < 0) {
                std::perror("write");
            }
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWindow* window_;
    long long spawnNs_;
    int fd_;
    bool done_ = false;
};

int runChild(const char* mode, long long spawnNs, int fd) {
    int argc = 1;
    char name[] = "bench_startup";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    if (std::strcmp(mode, "main") == 0) {
        comptelot::app::setupApplication(application);
        auto services = comptelot::app::productionServices();
        comptelot::MainWindow main(*services);
        main.winId();
        ExposeWatch watch(main.windowHandle(), spawnNs, fd);
        ui::showCentred(&main, nullptr);
        return application.exec();
    }
    // The bare window: same client size, a menu bar with a few menus and commands.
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
    bare.resize(ui::twSize(11850, 8160) + QSize(0, bare.menuBar()->sizeHint().height()));
    bare.winId();
    ExposeWatch watch(bare.windowHandle(), spawnNs, fd);
    bare.show();
    return application.exec();
}

struct Sample {
    double ms = -1;
    double mib = -1;
};

Sample runOnce(const char* self, const char* mode, const char* folder) {
    int fds[2];
    if (::pipe(fds) != 0) {
        return {};
    }
    const std::string spawn = std::to_string(nowNs());
    const std::string fd = std::to_string(fds[1]);
    const char* args[] = {self, "--child", mode, spawn.c_str(), fd.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, self, &actions, nullptr, const_cast<char**>(args), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        return {};
    }
    std::string out;
    char buffer[64];
    ssize_t n = 0;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) {
        out.append(buffer, size_t(n));
    }
    ::close(fds[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    Sample s;
    if (!out.empty() && WIFEXITED(status)) {
        s.ms = std::atof(out.c_str()) / 1000.0;
    }
    s.mib = double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    return s;
}

double median(std::vector<double> v) {
    if (v.empty()) {
        return -1;
    }
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 5 && std::strcmp(argv[1], "--child") == 0) {
        return runChild(argv[2], std::atoll(argv[3]), std::atoi(argv[4]));
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    // The program's working folder: empty, as on a first start.
    QTemporaryDir folder;
    const std::string path = QFile::encodeName(folder.path()).toStdString();
    const std::string self =
        QFile::encodeName(QDir::current().absoluteFilePath(QFile::decodeName(argv[0])))
            .toStdString();

    std::vector<double> mainMs, mainMib, bareMs, bareMib;
    runOnce(self.c_str(), "bare", path.c_str()); // warm the caches
    for (int i = 0; i < runs; ++i) {
        const Sample b = runOnce(self.c_str(), "bare", path.c_str());
        const Sample m = runOnce(self.c_str(), "main", path.c_str());
        if (b.ms >= 0) {
            bareMs.push_back(b.ms);
            bareMib.push_back(b.mib);
        }
        if (m.ms >= 0) {
            mainMs.push_back(m.ms);
            mainMib.push_back(m.mib);
        }
    }
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    std::printf("platform: %s, runs: %d (medians)\n", platform ? platform : "default", runs);
    std::printf("%-12s %10s %12s\n", "window", "mapped ms", "peak MiB");
    std::printf("%-12s %10.1f %12.1f\n", "bare", median(bareMs), median(bareMib));
    std::printf("%-12s %10.1f %12.1f\n", "frmDébut", median(mainMs), median(mainMib));
    if (median(bareMs) > 0 && median(bareMib) > 0) {
        std::printf("ratio        %10.2f %12.2f\n", median(mainMs) / median(bareMs),
                    median(mainMib) / median(bareMib));
    }
    return 0;
}
