// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up cost of the main window against a bare Qt Widgets window of the same size
// with a menu bar. The main window runs in this program, which links what the
// program links; the bare one in bench_startup_bare, a one-file program beside it
// that links Qt Widgets alone. Each is started as a child process several times,
// alternately, under the current platform (QT_QPA_PLATFORM, DISPLAY), in an empty
// working folder as on a first start. The child reports, at the first expose of its
// window, the time since its spawn, the CPU time it has used and the shared
// libraries it has loaded; the parent reads its peak resident memory from wait4().
// Prints the medians and their ratios.
//
//   bench_startup [runs]        (default 9 runs of each)

#include "ExposeWatch.h"
#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/ProductionServices.h"
#include "ui/Window.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

int runChild(long long spawnNs, int fd) {
    int argc = 1;
    char name[] = "bench_startup";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    comptelot::app::setupApplication(application);
    auto services = comptelot::app::productionServices();
    comptelot::MainWindow main(*services);
    main.winId();
    bench::ExposeWatch watch(main.windowHandle(), spawnNs, fd);
    ui::showCentred(&main, nullptr);
    return application.exec();
}

struct Sample {
    double ms = -1;
    double cpuMs = -1;
    double libraries = -1;
    double mib = -1;
};

// Runs `args` (a program and its arguments, the last two the spawn time and the
// pipe, filled in here) once in `folder`.
Sample runOnce(std::vector<std::string> args, const char* folder) {
    int fds[2];
    if (::pipe(fds) != 0) {
        return {};
    }
    args.push_back(std::to_string(bench::nowNs()));
    args.push_back(std::to_string(fds[1]));
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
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
    long long wallUs = -1, cpuUs = -1;
    int libraries = -1;
    std::istringstream fields(out);
    if (WIFEXITED(status) && fields >> wallUs >> cpuUs >> libraries) {
        s.ms = double(wallUs) / 1000.0;
        s.cpuMs = double(cpuUs) / 1000.0;
        s.libraries = libraries;
    }
    s.mib = double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    return s;
}

struct Series {
    std::vector<double> ms, cpuMs, libraries, mib;
    void add(const Sample& s) {
        if (s.ms >= 0) {
            ms.push_back(s.ms);
            cpuMs.push_back(s.cpuMs);
            libraries.push_back(s.libraries);
            mib.push_back(s.mib);
        }
    }
};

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
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0) {
        return runChild(std::atoll(argv[2]), std::atoi(argv[3]));
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    QTemporaryDir folder;
    const std::string path = QFile::encodeName(folder.path()).toStdString();
    const std::string self =
        QFile::encodeName(QDir::current().absoluteFilePath(QFile::decodeName(argv[0])))
            .toStdString();
    const std::vector<std::string> main = {self, "--child"};
    const std::vector<std::string> bare = {self.substr(0, self.rfind('/') + 1) +
                                           "bench_startup_bare"};

    runOnce(bare, path.c_str()); // warm the caches
    runOnce(main, path.c_str());
    Series bareRuns, mainRuns;
    for (int i = 0; i < runs; ++i) {
        bareRuns.add(runOnce(bare, path.c_str()));
        mainRuns.add(runOnce(main, path.c_str()));
    }
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    std::printf("platform: %s, runs: %d (medians)\n", platform ? platform : "default", runs);
    std::printf("%-10s %10s %8s %10s %10s\n", "window", "mapped ms", "CPU ms", "libraries",
                "peak MiB");
    const auto row = [](const char* name, const Series& s) {
        std::printf("%-10s %10.1f %8.1f %10.0f %10.1f\n", name, median(s.ms), median(s.cpuMs),
                    median(s.libraries), median(s.mib));
    };
    row("bare", bareRuns);
    row("frmDébut", mainRuns);
    if (bareRuns.ms.empty() || mainRuns.ms.empty()) {
        std::printf("a window did not show\n");
        return 1;
    }
    std::printf("%-10s %10.2f %8.2f %10.2f %10.2f\n", "ratio",
                median(mainRuns.ms) / median(bareRuns.ms),
                median(mainRuns.cpuMs) / median(bareRuns.cpuMs),
                median(mainRuns.libraries) / median(bareRuns.libraries),
                median(mainRuns.mib) / median(bareRuns.mib));
    return 0;
}
