// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/VoiceTool.h"

#include "app/PasswordDialog.h"
#include "app/TeacherPassword.h"
#include "data/TextFiles.h"
#include "modules/AudioStream.h"
#include "sound/SoundOutput.h"
#include "sound/Voice.h"
#include "ui/AccessibleNames.h"
#include "ui/Announce.h"
#include "ui/Dialogs.h"
#include "ui/Geometry.h"
#include "ui/Look.h"
#include "ui/TextBox.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QTableWidget>
#include <QtEndian>

namespace comptelot::app {

namespace {

const QColor kVoiceBack(0xFF, 0xFF, 0xC0);

// How long the tool waits for a voice before it stops a recording by itself.
constexpr int kWaitForVoiceSeconds = 10;
// The sample at which a voice is taken to begin, out of 32,768 (-34 dB: well over a
// headset's hiss, well under a quiet voice).
constexpr int kVoiceOnset = 650;
// A large file to import: a phrase of a few seconds, at any rate and width.
constexpr qint64 kMaxImportBytes = 64 * 1024 * 1024;

// The French locale writes a decimal comma: 1.5 becomes "1,5 s".
QString seconds(double s) {
    return QLocale(QLocale::French).toString(s, 'f', 1) + QStringLiteral(" s");
}

// The order must match the header labels in setupControls() and the cells in fillList(); render()
// reads the state of the voice file back from VoiceColumn.
enum Column { TextColumn, WhereColumn, LengthColumn, VoiceColumn };

} // namespace

// Fills in the parts that touch the machine: player, microphone and folder chooser. The folders,
// the system password file and the dialogs are left for the caller to set.
void setProductionParts(VoiceToolContext& context) {
    context.newPlayer = [](const QString& folder) { return sound::createPlayer(folder); };
    // The backend is asked for at each call and may be null, which counts as having no microphone.
    context.hasMicrophone = [] {
        const sound::AudioBackend* backend = sound::audioBackend();
        return backend && backend->hasInput();
    };
    // A null result is how startRecording() learns that the microphone did not open.
    context.openMicrophone = [](QObject* parent) -> sound::AudioInput* {
        const sound::AudioBackend* backend = sound::audioBackend();
        return backend ? backend->openInput(parent, sound::sampleRate) : nullptr;
    };
    // Gives an empty text when the user cancels, which importFolder() takes as nothing to do.
    context.chooseFolder = [](QWidget* parent) {
        return QFileDialog::getExistingDirectory(parent, QStringLiteral("Importer un dossier"));
    };
}

// --- The password -------------------------------------------------------------------

VoicePasswordWindow::VoicePasswordWindow(VoiceToolContext& context)
    : ui::Window(QStringLiteral("frmVoixMotDePasse"), QStringLiteral("Mot de passe"),
                 ui::Frame::FixedNoClose, QSize(4290, 1770)),
      context_(context) {
    // The window is created with new and shown without a parent, so closing it is what frees it.
    setAttribute(Qt::WA_DeleteOnClose);
    const PasswordControls controls = setupPasswordControls(*this);
    passwordBox_ = controls.box;
    connect(controls.ok, &QPushButton::clicked, this, &VoicePasswordWindow::ok);
    connect(controls.cancel, &QPushButton::clicked, this, [this] {
        passwordBox_->setText(QString());
        closeWindow();
    });
}

// Allows one try per window: right or wrong, it closes at the end. The box is emptied before the
// check because wipe() overwrites only a string that nobody else shares.
void VoicePasswordWindow::ok() {
    QString typed = passwordBox_->text();
    passwordBox_->setText(QString());
    const bool right = checkPassword(context_.dataFolder, typed, context_.systemPasswordFile);
    wipe(typed);
    if (right) {
        // Opened before this window closes, so that a window stays on screen; by default Qt ends
        // the application when the last one closes.
        ui::showCentred(new VoiceWindow(context_), nullptr);
    } else {
        context_.dialogs->error(this, QStringLiteral("Vous n'avez pas tapé le bon mot de passe !"));
    }
    closeWindow();
}

void openVoiceTool(VoiceToolContext& context) {
    ui::showCentred(new VoicePasswordWindow(context), nullptr);
}

// --- The voice window -------------------------------------------------------------------

VoiceWindow::VoiceWindow(VoiceToolContext& context)
    : ui::Window(QStringLiteral("frmVoix"), QStringLiteral("Comptelot 1 - Voix de la classe"),
                 ui::Frame::FixedWithClose, QSize(12000, 8400)),
      context_(context), player_(context.newPlayer(context.voiceFolder.path())) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(ui::timesFont(12));
    ui::setBackground(this, kVoiceBack);
    // Asked once, when the window opens, and needed by render(). A microphone plugged in later is
    // noticed only when the window is opened again.
    hasMicrophone_ = context_.hasMicrophone();
    // Between arrivals of sound, this tick calls takeSamples() as well, which lets the meter fall
    // back.
    meterTick_.setInterval(50);
    connect(&meterTick_, &QTimer::timeout, this, &VoiceWindow::takeSamples);
    setupControls();
    fillList();
    // Selecting a cell can call render() through the signal connected in setupControls(), so the
    // controls must all exist by now.
    list_->setCurrentCell(0, TextColumn);
    if (!hasMicrophone_) {
        tell(QStringLiteral("Il n'y a pas de micro sur cet ordinateur : on ne peut pas "
                            "enregistrer ici. On peut importer un dossier de sons."));
    }
    render();
}

// The window may go while a recording runs: the application must not keep it as an event filter,
// and the microphone must be closed. Removing a filter that is not installed does nothing.
VoiceWindow::~VoiceWindow() {
    qApp->removeEventFilter(this);
    if (input_) {
        input_->close();
    }
}

// Creates the controls once; their texts and enabled states that vary are left to render(), and
// the rows to fillList(). The tab order comes last because it needs every button.
void VoiceWindow::setupControls() {
    using ui::twRect;
    ui::LabelLook look;
    look.back = kVoiceBack;
    look.wrap = true;
    QLabel* heading = ui::makeLabel(this, QStringLiteral("lblDossier"),
                                    QStringLiteral("Voix de la classe : %1")
                                        .arg(QDir::toNativeSeparators(context_.voiceFolder.path())),
                                    twRect(240, 120, 11520, 300), look);

    // One row per phrase, in the order of sound::phrases(). phrase() uses the row number as an
    // index into that list, so the table must not be sorted.
    list_ = new QTableWidget(int(sound::phrases().size()), 4, this);
    list_->setObjectName(QStringLiteral("lstPhrases"));
    list_->setGeometry(twRect(240, 480, 11520, 4800));
    list_->setHorizontalHeaderLabels({QStringLiteral("Phrase"), QStringLiteral("Où on l'entend"),
                                      QStringLiteral("Durée"), QStringLiteral("Voix")});
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lets Tab leave the table for the buttons instead of going from cell to cell.
    list_->setTabKeyNavigation(false);
    list_->verticalHeader()->hide();
    list_->setWordWrap(true);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setAccessibleName(QStringLiteral("Phrases du programme"));
    // A take belongs to one row, so the buttons depend on the selection. During a recording
    // startRecording() and stopRecording() do the rendering.
    connect(list_, &QTableWidget::currentCellChanged, this, [this] {
        if (!input_) {
            render();
        }
    });

    const QFont font = ui::timesFont(12);
    // Names and texts hold accented letters in UTF-8, hence fromUtf8().
    auto button = [this, &font](const char* name, const char* text, QRect place, const char* tip) {
        return ui::makeButton(this, QString::fromUtf8(name), QString::fromUtf8(text), place, font,
                              QString::fromUtf8(tip));
    };
    listenButton_ = button("cmdÉcouter", "É&couter", twRect(240, 5400, 2160, 495),
                           "Écouter la phrase comme le programme la dit maintenant.");
    recordButton_ = button("cmdEnregistrer", "&Enregistrer", twRect(2520, 5400, 2160, 495),
                           "Enregistrer la phrase au micro.");
    replayButton_ = button("cmdRéécouter", "&Réécouter", twRect(4800, 5400, 2160, 495),
                           "Réécouter ce qui vient d'être enregistré.");
    keepButton_ = button("cmdGarder", "&Garder", twRect(7080, 5400, 2160, 495),
                         "Garder cet enregistrement pour la phrase.");
    againButton_ = button("cmdReprendre", "Re&prendre", twRect(9360, 5400, 2400, 495),
                          "Enregistrer la phrase à nouveau.");

    meter_ = new QProgressBar(this);
    meter_->setObjectName(QStringLiteral("prgNiveau"));
    meter_->setGeometry(twRect(240, 6060, 7000, 300));
    meter_->setRange(0, 100);
    meter_->setTextVisible(false);
    meter_->setAccessibleName(QStringLiteral("Niveau du micro"));
    timeLeft_ = ui::makeLabel(this, QStringLiteral("lblTempsRestant"), QString(),
                              twRect(7440, 6060, 4320, 300), look);
    message_ = ui::makeLabel(this, QStringLiteral("lblMessage"), QString(),
                             twRect(240, 6480, 11520, 720), look);

    synthButton_ =
        button("cmdVoixSynthèse", "Remettre la voix de &synthèse", twRect(240, 7440, 3480, 495),
               "Remettre la voix de synthèse pour cette phrase.");
    allSynthButton_ =
        button("cmdToutSynthèse", "Tout remettre en s&ynthèse", twRect(3840, 7440, 3000, 495),
               "Remettre la voix de synthèse pour toutes les phrases.");
    importButton_ = button("cmdImporter", "&Importer un dossier…", twRect(6960, 7440, 2760, 495),
                           "Prendre les sons d'un dossier de fichiers WAV.");
    closeButton_ =
        button("cmdFermer", "&Fermer", twRect(9840, 7440, 1920, 495), "Fermer l'outil de voix.");
    ui::describeWith(list_, {heading});

    connect(listenButton_, &QPushButton::clicked, this, &VoiceWindow::listen);
    // One button starts and stops; input_ is set exactly while a recording runs, so it tells which
    // is meant.
    connect(recordButton_, &QPushButton::clicked, this, [this] {
        if (input_) {
            stopRecording();
        } else {
            startRecording();
        }
    });
    connect(replayButton_, &QPushButton::clicked, this, &VoiceWindow::replay);
    connect(keepButton_, &QPushButton::clicked, this, &VoiceWindow::keep);
    connect(againButton_, &QPushButton::clicked, this, &VoiceWindow::startRecording);
    connect(synthButton_, &QPushButton::clicked, this, &VoiceWindow::backToSynthesis);
    connect(allSynthButton_, &QPushButton::clicked, this, &VoiceWindow::allBackToSynthesis);
    connect(importButton_, &QPushButton::clicked, this, &VoiceWindow::importFolder);
    connect(closeButton_, &QPushButton::clicked, this, [this] { closeWindow(); });
    setCloseButton(closeButton_);
    setEscapeButton(closeButton_);

    // Follows the order of work: choose, listen, record, replay, keep or redo, then the commands
    // on files. Ten widgets make nine pairs, so the loop starts at 1.
    QWidget* order[] = {list_,        listenButton_, recordButton_,   replayButton_, keepButton_,
                        againButton_, synthButton_,  allSynthButton_, importButton_, closeButton_};
    for (size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
    list_->setFocus();
}

// Reads every phrase's voice file again, so the table shows what the folder holds now. It must be
// called after each change to the folder, as render() relies on the states stored here.
void VoiceWindow::fillList() {
    const QList<sound::Phrase>& phrases = sound::phrases();
    for (int row = 0; row < phrases.size(); ++row) {
        const sound::Phrase& p = phrases[row];
        // A phrase is represented by its first recording, as in slot(), so the length shown is the
        // one a take is made for. first() needs a list that is not empty.
        const sound::Recording r = sound::recordingsOf(p.file).first();
        const sound::VoiceFile voice = sound::readVoiceFile(context_.voiceFolder, r);
        QString state = QStringLiteral("synthèse");
        // A refused file is shown with its reason, but the phrase still counts as synthesised.
        if (voice.state == sound::VoiceFile::State::Valid) {
            state = QStringLiteral("enregistrée");
        } else if (voice.state == sound::VoiceFile::State::Refused) {
            state = QStringLiteral("synthèse (fichier refusé : %1)").arg(voice.why);
        }
        // Hundredths of a second become seconds: 250 is shown as "2,5 s".
        const QStringList cells{p.text, sound::whereHeard(p), seconds(r.centiseconds / 100.0),
                                state};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setToolTip(cells[c]);
            // Kept as a number beside the text, so render() need not interpret the words shown.
            item->setData(Qt::UserRole, int(voice.state));
            list_->setItem(row, c, item);
        }
    }
    list_->setColumnWidth(TextColumn, ui::twSize(4000, 0).width());
    list_->setColumnWidth(WhereColumn, ui::twSize(4200, 0).width());
    list_->resizeColumnToContents(LengthColumn);
    // Comes after the widths, because wrapped text gets its height from the width of its column.
    list_->resizeRowsToContents();
}

// With no row selected currentRow() is -1, and the first phrase is taken.
const sound::Phrase& VoiceWindow::phrase() const {
    return sound::phrases().at(std::max(0, list_->currentRow()));
}

// The recording whose place a take must fill; it sets the time limit in takeSamples() and names
// the sound in listen().
sound::Recording VoiceWindow::slot() const {
    return sound::recordingsOf(phrase().file).first();
}

// Works out every button from the state alone: input_, the take, its row and the files. Methods
// change the state first and call this afterwards. While recording, only the record button stays
// enabled, as "Arrêter".
void VoiceWindow::render() {
    const bool recording = input_ != nullptr;
    // The take is kept when another row is selected but offered only on its own row, so coming
    // back to that row offers it again.
    const bool haveTake = take_ && takeRow_ == list_->currentRow();
    // Whether a row's phrase has a file in the voice folder, valid or not.
    auto hasFile = [this](int row) {
        const QTableWidgetItem* item = row >= 0 ? list_->item(row, VoiceColumn) : nullptr;
        // A refused file counts as present, so it can still be removed with the synthesis button.
        return item && item->data(Qt::UserRole).toInt() != int(sound::VoiceFile::State::Absent);
    };
    bool anyFile = false;
    for (int row = 0; row < list_->rowCount(); ++row) {
        anyFile = anyFile || hasFile(row);
    }
    const bool thisFile = hasFile(list_->currentRow());
    list_->setEnabled(!recording);
    listenButton_->setEnabled(!recording);
    // Once the row has a take, recording again goes through "Reprendre" instead.
    recordButton_->setEnabled(hasMicrophone_ && (recording || !haveTake));
    recordButton_->setText(recording ? QStringLiteral("&Arrêter") : QStringLiteral("&Enregistrer"));
    replayButton_->setEnabled(!recording && haveTake);
    // A take with a reason against it can be replayed but not kept. haveTake is tested first, so
    // take_ is not read when empty.
    keepButton_->setEnabled(!recording && haveTake && take_->why.isEmpty());
    againButton_->setEnabled(!recording && haveTake && hasMicrophone_);
    synthButton_->setEnabled(!recording && thisFile);
    allSynthButton_->setEnabled(!recording && anyFile);
    importButton_->setEnabled(!recording);
    closeButton_->setEnabled(!recording);
    if (!recording) {
        meter_->setValue(0);
        timeLeft_->setText(QString());
    }
}

void VoiceWindow::tell(const QString& text) {
    message_->setText(text);
    ui::announce(message_, text);
}

// Plays the phrase by the window and name of its recording, as opposed to replay(), which plays
// the samples of the take.
void VoiceWindow::listen() {
    player_->stopAll();
    player_->forget();
    const sound::Recording r = slot();
    player_->play(r.window, r.name);
}

// Serves both "Enregistrer" and "Reprendre". The earlier take is dropped before the microphone is
// opened, so it is gone even if the opening fails.
void VoiceWindow::startRecording() {
    // A sound still playing could be picked up by the microphone.
    player_->stopAll();
    take_.reset();
    raw_.clear();
    onsetFrame_ = -1;
    level_ = 0;
    // Ties the coming take to this row; render() disables the list, so the user cannot change the
    // row meanwhile.
    takeRow_ = list_->currentRow();
    input_ = context_.openMicrophone(this);
    if (!input_) {
        tell(QStringLiteral("Le micro n'a pas pu être ouvert : vérifiez qu'il est branché, "
                            "puis reprenez."));
        render();
        return;
    }
    connect(input_->device(), &QIODevice::readyRead, this, &VoiceWindow::takeSamples);
    meterTick_.start();
    // Installed on the application, so a key stops the recording whichever control has the focus.
    qApp->installEventFilter(this);
    tell(QStringLiteral("Parlez : « %1 ». L'enregistrement s'arrête seul au bout du temps de "
                        "la phrase, ou quand vous appuyez sur une touche.")
             .arg(phrase().text));
    // Must come before setFocus(): after an earlier take the record button is still disabled, and
    // a disabled button does not take the focus.
    render();
    recordButton_->setFocus();
}

// Called both when sound arrives and by the 50 ms tick. It adds the new bytes to raw_, looks for
// the start of the voice, moves the meter and ends the recording when its time is up. A call that
// comes after the end finds input_ null and does nothing.
void VoiceWindow::takeSamples() {
    if (!input_) {
        return;
    }
    // At least 1, since both are divisors below.
    const int channels = std::max(1, input_->channels());
    const int rate = std::max(1, input_->sampleRate());
    // A frame is one 16-bit sample per channel, and an incomplete one waits for the next read. In
    // stereo, 10 bytes give 2 frames; 6 more bytes make 16, so the next call looks at frames 2 and
    // 3.
    const qint64 before = raw_.size() / (2 * channels);
    raw_ += input_->device()->readAll();
    const qint64 frames = raw_.size() / (2 * channels);
    int peak = 0;
    for (qint64 f = before; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            // Widened to int before abs(), so -32768 becomes 32768 without overflow.
            const int v =
                std::abs(int(qFromLittleEndian<qint16>(raw_.constData() + 2 * (f * channels + c))));
            peak = std::max(peak, v);
            // The first sample above the threshold, in either channel, fixes the start for the
            // whole recording; 650 itself is not enough.
            if (onsetFrame_ < 0 && v > kVoiceOnset) {
                onsetFrame_ = f;
            }
        }
    }
    // Rises at once and falls by 30 percent per call: 1.0, 0.7, 0.49 in silence.
    level_ = std::max(level_ * 0.7f, float(peak) / 32768.0f);
    // The square root lifts quiet sounds on the meter: a level of 0.25 shows 50, and 0.0625 shows
    // 25.
    meter_->setValue(int(100 * std::sqrt(level_)));
    // The phrase's length, converted from the program's sample rate to the microphone's. A
    // microphone at twice the rate needs twice the frames.
    const qint64 room = sound::speechFrames(slot()) * rate / sound::sampleRate;
    // Until a voice is heard the phrase's time does not run, and the label shows all of it. The
    // wait ends after 10 seconds of sound, which is 480,000 frames at 48,000 Hz.
    if (onsetFrame_ < 0) {
        timeLeft_->setText(
            QStringLiteral("Temps de la phrase : %1").arg(seconds(double(room) / rate)));
        if (frames >= qint64(kWaitForVoiceSeconds) * rate) {
            stopRecording();
        }
        return;
    }
    // Held at zero during the extra tenth of a second.
    const qint64 left = std::max<qint64>(0, onsetFrame_ + room - frames);
    timeLeft_->setText(QStringLiteral("Temps restant : %1").arg(seconds(double(left) / rate)));
    // The slot's end, and a tenth of a second more: a voice still going then does not
    // fit, and the take says so.
    if (frames >= onsetFrame_ + room + rate / 10) {
        stopRecording();
    }
}

// Ends the recording, whether by button, key or time limit, and turns raw_ into a take, good or
// refused.
void VoiceWindow::stopRecording() {
    if (!input_) {
        return;
    }
    sound::AudioInput* input = input_;
    // Cleared before the rest, so a further call to this method or to takeSamples() returns at
    // once, and render() sees that the recording is over.
    input_ = nullptr;
    // Fetches what arrived since the last read, so the end of the voice is not lost.
    raw_ += input->device()->readAll();
    qApp->removeEventFilter(this);
    meterTick_.stop();
    sound::Wav wav;
    // Format 1 is plain PCM. Describing the raw bytes as a WAV sound lets toMono() deal with the
    // microphone's channels and rate.
    wav.formatTag = 1;
    wav.channels = std::max(1, input->channels());
    wav.sampleRate = input->sampleRate();
    wav.bitsPerSample = 16;
    wav.data = raw_;
    input->close();
    QString why;
    const std::optional<sound::MonoSound> mono = sound::toMono(wav, &why);
    // A failed conversion also becomes a take, one that holds only the reason, so the message and
    // the buttons follow the same path as for a sound that does not fit.
    take_ = mono ? sound::makeTake(*mono, slot()) : sound::Take{why, {}, {}, 0};
    if (take_->why.isEmpty()) {
        tell(QStringLiteral("C'est enregistré (%1). Réécoutez-le, puis gardez-le ou reprenez-le.")
                 .arg(seconds(take_->speechSeconds)));
    } else {
        tell(take_->why);
    }
    // Must come before the focus is set, which goes to "Garder" if it is enabled and otherwise to
    // "Reprendre".
    render();
    (keepButton_->isEnabled() ? keepButton_ : againButton_)->setFocus();
}

// Ignores repeats, so a key still held down from starting the recording does not end it. The key
// that stops is swallowed: passed on, Space could press the focused record button and start again.
bool VoiceWindow::eventFilter(QObject* watched, QEvent* event) {
    if (input_ && event->type() == QEvent::KeyPress &&
        !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        stopRecording();
        return true;
    }
    return ui::Window::eventFilter(watched, event);
}

void VoiceWindow::replay() {
    if (take_) {
        player_->stopAll();
        player_->playSamples(sound::stereoOf(take_->heard));
    }
}

// Shows its own error message when it fails, so callers only need the result to decide whether to
// go on.
bool VoiceWindow::write(const QString& file, const QByteArray& bytes) {
    // The folder itself is made, never the folders above it: a voice folder on a share
    // that is not mounted is told, not made afresh on the local disk.
    const QString folder = context_.voiceFolder.path();
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder)) {
        context_.dialogs->error(
            this, QStringLiteral("Le dossier de voix « %1 » n'existe pas et ne peut pas être "
                                 "créé.")
                      .arg(QDir::toNativeSeparators(folder)));
        return false;
    }
    const data::WriteResult written = data::writeBytes(context_.voiceFolder, file, bytes);
    if (!written) {
        context_.dialogs->error(
            this, QStringLiteral("Le son « %1 » n'a pas pu être écrit dans le dossier de voix "
                                 "(%2).")
                      .arg(file, written.error));
    }
    return written.ok;
}

// Writes the take under the phrase's file name. If writing fails the take stays, so the user can
// try again or replay it.
void VoiceWindow::keep() {
    if (!take_ || !take_->why.isEmpty()) {
        return;
    }
    const int row = list_->currentRow();
    if (write(phrase().file, take_->file)) {
        // The take is now the phrase's file, so the row goes back to offering "Enregistrer" once
        // render() runs.
        take_.reset();
        player_->forget();
        fillList();
        list_->setCurrentCell(row, TextColumn);
        tell(QStringLiteral("Gardé : la phrase « %1 » sera dite avec votre voix.")
                 .arg(phrase().text));
    }
    render();
}

// A phrase goes back to synthesis by having its file removed. The take is dropped and the list
// read again even after a failure, so the row shows what is really in the folder.
void VoiceWindow::backToSynthesis() {
    const int row = list_->currentRow();
    const QString file = phrase().file;
    const data::WriteResult removed = data::deleteFile(context_.voiceFolder, file);
    if (!removed) {
        context_.dialogs->error(this, QStringLiteral("Le son « %1 » n'a pas pu être enlevé du "
                                                     "dossier de voix (%2).")
                                          .arg(file, removed.error));
    } else {
        tell(QStringLiteral("La phrase « %1 » est de nouveau dite par la voix de synthèse.")
                 .arg(phrase().text));
    }
    take_.reset();
    player_->forget();
    fillList();
    list_->setCurrentCell(row, TextColumn);
    render();
}

void VoiceWindow::allBackToSynthesis() {
    if (context_.dialogs->message(this,
                                  QStringLiteral("Remettre la voix de synthèse pour toutes les "
                                                 "phrases ? Les sons enregistrés seront effacés."),
                                  ui::Icon::Question, ui::Buttons::OkCancel,
                                  QStringLiteral("Voix de la classe")) != ui::Answer::Ok) {
        return;
    }
    const int row = list_->currentRow();
    // One failure does not stop the loop; the failures are gathered and told in a single message.
    QStringList failed;
    for (const sound::Phrase& p : sound::phrases()) {
        const data::WriteResult removed = data::deleteFile(context_.voiceFolder, p.file);
        if (!removed) {
            failed.append(QStringLiteral("%1 : %2").arg(p.file, removed.error));
        }
    }
    if (!failed.isEmpty()) {
        context_.dialogs->error(this, QStringLiteral("Ces sons n'ont pas pu être enlevés :\n") +
                                          failed.join(QLatin1Char('\n')));
    } else {
        tell(QStringLiteral("Toutes les phrases sont de nouveau dites par la voix de synthèse."));
    }
    take_.reset();
    player_->forget();
    fillList();
    list_->setCurrentCell(row, TextColumn);
    render();
}

// Takes from the chosen folder the WAV files named after a phrase, passes each through the same
// makeTake() step as a recording, and writes those that fit. Refused files are listed with their
// reasons and do not stop the others; a failed write does.
void VoiceWindow::importFolder() {
    const QString chosen = context_.chooseFolder(this);
    if (chosen.isEmpty()) {
        return;
    }
    const QDir from(chosen);
    QStringList taken;
    QStringList refused;
    // QDir compares the filter without regard to case, so ".WAV" is found too. Hidden and system
    // entries are included, so they are reported rather than silently passed over.
    const QStringList names =
        from.entryList({QStringLiteral("*.wav")}, QDir::Files | QDir::System | QDir::Hidden,
                       QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        const auto& all = sound::phrases();
        // Case is ignored here as well, but the sound is written under the phrase's own spelling,
        // match->file.
        const auto match = std::find_if(all.cbegin(), all.cend(), [&name](const sound::Phrase& p) {
            return p.file.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (match == all.cend()) {
            refused.append(QStringLiteral("%1 : ce nom n'est pas celui d'une phrase de "
                                          "Comptelot 1")
                               .arg(name));
            continue;
        }
        // The size limit keeps a huge file from being loaded whole into memory.
        const data::FileRead read = data::readFile(from, name, kMaxImportBytes);
        if (read.status != data::ReadStatus::Ok) {
            refused.append(QStringLiteral("%1 : %2").arg(name, read.error));
            continue;
        }
        const sound::Take take =
            sound::makeTake(read.bytes, sound::recordingsOf(match->file).first());
        if (!take.why.isEmpty()) {
            refused.append(QStringLiteral("%1 : %2").arg(name, take.why));
            continue;
        }
        if (write(match->file, take.file)) {
            taken.append(match->file);
        } else {
            // The error is told once: the rest would fail the same way.
            refused.append(QStringLiteral("%1 : il n'a pas pu être écrit ; l'import s'est "
                                          "arrêté là")
                               .arg(name));
            break;
        }
    }
    QString report = taken.isEmpty() ? QStringLiteral("Aucun son n'a été pris dans « %1 ».")
                                           .arg(QDir::toNativeSeparators(from.path()))
                                     : QStringLiteral("Sons pris dans « %1 » : %2.\n%3")
                                           .arg(QDir::toNativeSeparators(from.path()))
                                           .arg(taken.size())
                                           .arg(taken.join(QStringLiteral(", ")));
    if (!refused.isEmpty()) {
        report += QStringLiteral("\n\nSons refusés : %1.\n").arg(refused.size()) +
                  refused.join(QLatin1Char('\n'));
    }
    // Done even when nothing was taken. A take not yet kept is dropped here, so it has to be kept
    // before an import.
    player_->forget();
    take_.reset();
    const int row = list_->currentRow();
    fillList();
    list_->setCurrentCell(row, TextColumn);
    render();
    // Set before the dialog opens, so the short count remains in the window once the full report
    // is closed.
    tell(QStringLiteral("Importé : %1 pris, %2 refusés.").arg(taken.size()).arg(refused.size()));
    context_.dialogs->message(this, report,
                              refused.isEmpty() ? ui::Icon::Information : ui::Icon::Exclamation,
                              ui::Buttons::Ok, QStringLiteral("Importer un dossier"));
}

} // namespace comptelot::app
