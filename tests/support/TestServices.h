// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "state/Services.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QQueue>
#include <QTemporaryDir>
#include <memory>

class RecordingDialogs;

// The fixed random source: the fractions queued in order, then 0.
class ScriptedRandom final : public comptelot::RandomSource {
public:
    explicit ScriptedRandom(std::shared_ptr<QQueue<float>> values) : values_(std::move(values)) {}
    float next() override { return values_->isEmpty() ? 0.0f : values_->dequeue(); }

private:
    std::shared_ptr<QQueue<float>> values_;
};

// Records every recording asked for, in order, as "window/name".
class RecordingSound final : public comptelot::SoundOutput {
public:
    explicit RecordingSound(std::shared_ptr<QStringList> log) : log_(std::move(log)) {}
    void play(const QString& window, const QString& recording) override {
        log_->append(window + QLatin1Char('/') + recording);
    }

private:
    std::shared_ptr<QStringList> log_;
};

// Services for tests: a fresh temporary working folder, recorded dialogs, a
// scripted random source, a fixed date, recorded sounds and PDF printing into the
// temporary folder.
struct TestServices {
    TestServices();
    ~TestServices();

    // Queue fractions u for the random draws: a draw in 1..R is floor(R * u) + 1,
    // so forDraw(n, R) gives the fraction that draws n.
    void queueRandom(std::initializer_list<float> values);
    static float forDraw(int n, int range) { return (float(n) - 0.5f) / float(range); }

    QTemporaryDir tempDir;
    QDir folder;
    RecordingDialogs* dialogs = nullptr; // owned by services
    std::shared_ptr<QQueue<float>> random = std::make_shared<QQueue<float>>();
    std::shared_ptr<QStringList> sounds = std::make_shared<QStringList>();
    QDate date{2007, 3, 5};
    QString printerOutput; // the PDF file a printer writes to
    // What newPrinter() gives: a PDF printer writing printerOutput, the system's
    // default printer, or no printer at all (a PDF printer with nowhere to write).
    enum class Printer { Pdf, System, None };
    Printer printer = Printer::Pdf;
    // The computer's own password file: absent unless a test writes it.
    QString systemPasswordFile;
    std::unique_ptr<comptelot::Services> services;
};
