// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/Phrases.h"
#include "sound/VoiceTake.h"
#include "ui/Window.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QTableWidget;

namespace ui {
class Dialogs;
class TextBox;
} // namespace ui

namespace comptelot::sound {
class AudioInput;
class Player;
} // namespace comptelot::sound

// The voice tool, comptelot-voix: the teacher records the program's phrases in their
// own voice, or imports a folder of WAV files, into the class's voice folder
// (sound/Voice.h), once the teacher's password is given. What becomes of a take is
// sound/VoiceTake.h; this is only its windows.
namespace comptelot::app {

struct VoiceToolContext {
    QDir dataFolder;  // where the teacher's password file is
    QDir voiceFolder; // where the voice is written
    QString systemPasswordFile;
    ui::Dialogs* dialogs = nullptr;
    // The output Écouter and Réécouter play on.
    std::function<std::unique_ptr<sound::Player>(const QString& voiceFolder)> newPlayer;
    // The default microphone: whether there is one, and a stream from it (null when it
    // cannot be opened).
    std::function<bool()> hasMicrophone;
    std::function<sound::AudioInput*(QObject* parent)> openMicrophone;
    // The folder "Importer un dossier…" reads; empty when the teacher cancels.
    std::function<QString(QWidget* parent)> chooseFolder;
};

// The real things: the audio module's output and microphone, Qt's folder dialog.
void setProductionParts(VoiceToolContext& context);

// frmVoixMotDePasse: the teacher's password, as the program asks it; the right one
// opens frmVoix, a wrong one is told and the tool ends.
class VoicePasswordWindow : public ui::Window {
    Q_OBJECT
public:
    explicit VoicePasswordWindow(VoiceToolContext& context);

private:
    void ok();
    VoiceToolContext& context_;
    ui::TextBox* passwordBox_ = nullptr; // txtMotDePasse
};

// frmVoix: every phrase, whose voice it has, and what the teacher does with it.
class VoiceWindow : public ui::Window {
    Q_OBJECT
public:
    explicit VoiceWindow(VoiceToolContext& context);
    ~VoiceWindow() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupControls();
    void fillList();
    void render();
    void tell(const QString& text);
    const sound::Phrase& phrase() const;
    sound::Recording slot() const;

    void listen();
    void startRecording();
    void stopRecording();
    void takeSamples();
    void replay();
    void keep();
    void backToSynthesis();
    void allBackToSynthesis();
    void importFolder();
    bool write(const QString& file, const QByteArray& bytes);

    VoiceToolContext& context_;
    std::unique_ptr<sound::Player> player_;
    QTableWidget* list_ = nullptr;          // lstPhrases
    QLabel* message_ = nullptr;             // lblMessage
    QLabel* timeLeft_ = nullptr;            // lblTempsRestant
    QProgressBar* meter_ = nullptr;         // prgNiveau
    QPushButton* listenButton_ = nullptr;   // cmdÉcouter
    QPushButton* recordButton_ = nullptr;   // cmdEnregistrer
    QPushButton* replayButton_ = nullptr;   // cmdRéécouter
    QPushButton* keepButton_ = nullptr;     // cmdGarder
    QPushButton* againButton_ = nullptr;    // cmdReprendre
    QPushButton* synthButton_ = nullptr;    // cmdVoixSynthèse
    QPushButton* allSynthButton_ = nullptr; // cmdToutSynthèse
    QPushButton* importButton_ = nullptr;   // cmdImporter
    QPushButton* closeButton_ = nullptr;    // cmdFermer

    // The recording under way, then the take it gave.
    sound::AudioInput* input_ = nullptr;
    QByteArray raw_;         // 16-bit samples as they came
    qint64 onsetFrame_ = -1; // where the voice began, in the input's frames
    float level_ = 0;        // the loudest sample of the last moment
    QTimer meterTick_;
    std::optional<sound::Take> take_;
    int takeRow_ = -1;
    bool hasMicrophone_ = false;
};

// The tool's first window; the tool's main calls it.
void openVoiceTool(VoiceToolContext& context);

} // namespace comptelot::app
