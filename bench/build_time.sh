#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Build time of the program against the floor of any Qt Widgets program, side by side
# in one run: configuring and building, from nothing, a one-file Qt Widgets program,
# then the program's targets (comptelot, comptelot-motdepasse, comptelot1) in a fresh
# clone of this repository at COMMIT (default: the last commit). Each pair is timed in
# turn, `runs` times (default 3), with the compiler cache off; prints each pair's
# times on the clock and in processor time (which other work on the machine hardly
# sways), their ratios and the median ratios.
#
#   bench/build_time.sh [runs [COMMIT]]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-3}"
commit="${2:-HEAD}"
export CCACHE_DISABLE=1
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/floor"
cat >"$work/floor/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(Floor LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_AUTOMOC ON)
find_package(Qt6 REQUIRED COMPONENTS Widgets)
add_executable(floor main.cpp)
target_link_libraries(floor PRIVATE Qt6::Widgets)
CMAKE
cat >"$work/floor/main.cpp" <<'CPP'
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&Fichier"))->addAction(QStringLiteral("&Quitter"),
                                                                    &application, &QApplication::quit);
    auto* client = new QWidget(&window);
    auto* layout = new QVBoxLayout(client);
    layout->addWidget(new QLabel(QStringLiteral("Bonjour")));
    auto* button = new QPushButton(QStringLiteral("Fermer"));
    QObject::connect(button, &QPushButton::clicked, &window, &QWidget::close);
    layout->addWidget(button);
    window.setCentralWidget(client);
    window.show();
    return application.exec();
}
CPP
git clone -q --no-hardlinks "$here" "$work/clone"
git -C "$work/clone" checkout -q "$(git -C "$here" rev-parse --verify "$commit^{commit}")"

seconds() { date +%s.%N; }
# Runs a command quietly and prints the processor time (user and system, in seconds)
# its processes took: unlike the time on the clock, hardly swayed by other work.
cpu() {
  (
    "$@" >/dev/null
    times
  ) | tail -n 1 | awk '{
    split($1, u, /[ms]/); split($2, s, /[ms]/); print u[1] * 60 + u[2] + s[1] * 60 + s[2] }'
}
floor() {
  cmake -S "$work/floor" -B "$work/floor/build" -G Ninja
  cmake --build "$work/floor/build"
}
program() {
  cmake -S "$work/clone" -B "$work/clone/build" -G Ninja -DCOMPTELOT_TESTS=OFF \
    -DCOMPTELOT_BENCH=OFF
  cmake --build "$work/clone/build" --target comptelot comptelot-motdepasse comptelot1
}
median() {
  sort -g | awk '{ v[NR] = $1 } END {
    m = int((NR + 1) / 2); if (NR % 2 == 1) print v[m]; else print (v[m] + v[m + 1]) / 2 }'
}

wall=()
proc=()
printf '%-4s %10s %10s %7s %12s %12s %7s\n' run "floor s" "program s" ratio \
  "floor CPU s" "program CPU" ratio
for run in $(seq 1 "$runs"); do
  rm -rf "$work/floor/build" "$work/clone/build"
  t0="$(seconds)"
  floorCpu="$(cpu floor)"
  t1="$(seconds)"
  programCpu="$(cpu program)"
  t2="$(seconds)"
  line="$(awk -v a="$t0" -v b="$t1" -v c="$t2" -v fc="$floorCpu" -v pc="$programCpu" \
    -v run="$run" 'BEGIN { printf "%-4s %10.1f %10.1f %7.2f %12.1f %12.1f %7.2f",
      run, b - a, c - b, (c - b) / (b - a), fc, pc, pc / fc }')"
  echo "$line"
  wall+=("$(echo "$line" | awk '{ print $4 }')")
  proc+=("$(echo "$line" | awk '{ print $7 }')")
done
printf 'median ratio: %.2f on the clock, %.2f in processor time (load average now: %s)\n' \
  "$(printf '%s\n' "${wall[@]}" | median)" "$(printf '%s\n' "${proc[@]}" | median)" \
  "$(cut -d' ' -f1-3 /proc/loadavg)"
