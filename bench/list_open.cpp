// SPDX-License-Identifier: GPL-3.0-or-later
// Figures for opening damaged or huge list files: a list at the size limit, a 50 MB
// list and a line of 8 MiB (both refused by their size), a line of 3 MiB (shown cut)
// and binary bytes, each loaded as the class dialog loads it, against the floor of
// reading the same bytes raw in the same run.
#include "data/DataFiles.h"
#include "data/TextFiles.h"
#include "ui/ListCombo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Reads the file whole, doing nothing with its bytes: what any reader must pay.
qint64 rawReadMs(const QString& path, qint64* bytes) {
    QElapsedTimer timer;
    timer.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    *bytes = file.readAll().size();
    return timer.elapsed();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    }
}

// Names in random order, as many as fit in `size` bytes.
QByteArray randomList(qint64 size) {
    QByteArray bytes;
    bytes.reserve(size + 64);
    QRandomGenerator random(12345);
    while (bytes.size() < size - 32) {
        bytes += "El\xe8ve " + QByteArray::number(random.bounded(1000000000)) + "\r\n";
    }
    return bytes;
}

void measure(const char* what, const QDir& folder, const QByteArray& bytes) {
    writeFile(folder.filePath(QStringLiteral("CLASSES.txt")), bytes);
    qint64 read = 0;
    const qint64 floor = rawReadMs(folder.filePath(QStringLiteral("CLASSES.txt")), &read);

    QElapsedTimer timer;
    timer.start();
    QString error;
    const QStringList items = comptelot::data::LoadClassList(folder, &error);
    ui::ListCombo combo;
    combo.setItems(items);
    const qint64 opened = timer.elapsed();

    std::printf("%-34s %9lld bytes: raw read %5lld ms, list open %6lld ms, %7lld items%s%s\n", what,
                static_cast<long long>(read), static_cast<long long>(floor),
                static_cast<long long>(opened), static_cast<long long>(combo.count()),
                error.isEmpty() ? "" : ", refused: ", qPrintable(error));
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QDir folder(dir.path());

    measure("class list of 40 names", folder, randomList(40 * 16));
    measure("list at the size limit", folder, randomList(comptelot::data::kMaxFileBytes));
    measure("list of 50 MB", folder, randomList(50 * 1000 * 1000));
    measure("one line of 3 MiB", folder, QByteArray(3 * 1024 * 1024, 'x') + "\r\nCP\r\n");
    measure("one line of 8 MiB", folder, QByteArray(8 * 1024 * 1024, 'x') + "\r\nCP\r\n");
    measure("binary bytes, 4 MiB", folder, [] {
        QByteArray bytes(comptelot::data::kMaxFileBytes, Qt::Uninitialized);
        QRandomGenerator random(7);
        for (char& c : bytes) {
            c = char(random.bounded(256));
        }
        return bytes;
    }());
    return 0;
}
