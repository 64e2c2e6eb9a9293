// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestServices.h"

#include "support/RecordingDialogs.h"

#include <QPrinter>

TestServices::TestServices() {
    folder = QDir(tempDir.path());
    printerOutput = folder.filePath(QStringLiteral("printed.pdf"));
    auto recording = std::make_unique<RecordingDialogs>();
    dialogs = recording.get();
    comptelot::Services::Parts parts;
    parts.folder = folder;
    parts.dialogs = std::move(recording);
    auto queue = random;
    parts.newRandom = [queue] { return std::make_unique<ScriptedRandom>(queue); };
    parts.today = [this] { return date; };
    auto log = sounds;
    parts.newSoundOutput = [log] { return std::make_unique<RecordingSound>(log); };
    parts.newPrinter = [this] {
        auto made = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (printer == Printer::System) {
            return made;
        }
        // An empty file name would bring the system printer back: set it first. A PDF
        // printer with no file is what Qt gives when no printer is installed.
        made->setOutputFileName(printer == Printer::Pdf ? printerOutput : QString());
        made->setOutputFormat(QPrinter::PdfFormat);
        return made;
    };
    systemPasswordFile = tempDir.filePath(QStringLiteral("systeme/motdepasse.ini"));
    parts.systemPasswordFile = systemPasswordFile;
    services = std::make_unique<comptelot::Services>(std::move(parts));
}

TestServices::~TestServices() = default;

void TestServices::queueRandom(std::initializer_list<float> values) {
    for (float v : values) {
        random->enqueue(v);
    }
}
