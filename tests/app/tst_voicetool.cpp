// SPDX-License-Identifier: GPL-3.0-or-later
// The voice tool comptelot-voix through its windows, without a sound server: the
// teacher's password, the list of phrases and whose voice each has, Écouter, a
// computer without a microphone, the import of a folder and going back to the
// synthetic voice. Recording from a microphone is tested with a real sound server in
// tests/sound/tst_voicerecording.cpp.
#include "../sound/VoiceSignals.h"
#include "app/TeacherPassword.h"
#include "app/VoiceTool.h"
#include "modules/AudioStream.h"
#include "sound/SoundOutput.h"
#include "sound/Voice.h"
#include "support/RecordingDialogs.h"
#include "support/TestHelpers.h"
#include "ui/TextBox.h"

#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

using testing::child;
namespace app = comptelot::app;
namespace sound = comptelot::sound;

namespace {

// The ToolFixture constructor sets this as the teacher's password and open() types it by default,
// so a test that passes nothing gets past the password window.
const QString kPassword = QStringLiteral("KM47TWZQ");

// Records what the tool asks the output to play.
class RecordingPlayer final : public sound::Player {
public:
    // The log is shared with ToolFixture::played because newPlayer builds a fresh player on each
    // call: they all write to one list, which the test can still read once a player is gone.
    explicit RecordingPlayer(std::shared_ptr<QStringList> log) : log_(std::move(log)) {}
    // An entry is the window and the sound joined by a slash, such as frmBravo/BRAVO, which is the
    // form the tests compare with.
    void play(const QString& window, const QString& name) override {
        log_->append(window + QLatin1Char('/') + name);
    }
    // The samples themselves are dropped. The fixed word lets a test tell that raw samples were
    // played and not a named sound, but not what was in them.
    void playSamples(sound::StereoSamples) override { log_->append(QStringLiteral("take")); }
    // Leaves no entry, so a stop after a sound does not change what played->last() gives.
    void stopAll() override {}
    void forget() override { log_->append(QStringLiteral("forget")); }

private:
    std::shared_ptr<QStringList> log_;
};

// A microphone that has already heard a tone: 44.1 kHz stereo, as a USB headset may
// give it.
class FakeMicrophone final : public QObject, public sound::AudioInput {
public:
    // The data goes in before open(), because QBuffer ignores setData() once it is open.
    FakeMicrophone(QObject* parent, const QByteArray& pcm) : QObject(parent) {
        buffer_.setData(pcm);
        buffer_.open(QIODevice::ReadOnly);
    }
    // The rate and the channels must match the tone that aRecordingStoppedByAKeyIsKept puts in
    // heard: the samples come without a header, so nothing else tells the tool how to read them.
    int sampleRate() const override { return 44100; }
    int channels() const override { return 2; }
    QIODevice* device() override { return &buffer_; }
    bool failed() const override { return false; }
    // The deletion waits for the event loop, so the caller may still be using this object or its
    // buffer when close() returns. If close() is not called, the QObject parent deletes it.
    void close() override { deleteLater(); }

private:
    QBuffer buffer_;
};

// Gives the tool a context that lives in a temporary folder. The order of the members matters:
// data and voice are built from dir, so dir has to be declared before them. The functions in
// context read importFrom and heard when they are called, so a test may fill these after the
// fixture is built.
struct ToolFixture {
    QTemporaryDir dir;
    QDir data{dir.path()};
    // Naming the folder does not create it: put() makes it when a test needs a file there before
    // the tool opens.
    QDir voice{dir.filePath(QStringLiteral("Voix"))};
    RecordingDialogs dialogs;
    std::shared_ptr<QStringList> played = std::make_shared<QStringList>();
    QString importFrom;
    // While this is empty openMicrophone gives null, even if hasMicrophone says yes, so a test
    // that records must fill it before the click.
    QByteArray heard; // what the microphone gives: 16-bit samples
    app::VoiceToolContext context;

    explicit ToolFixture(bool microphone = false) {
        context.dataFolder = data;
        context.voiceFolder = voice;
        context.systemPasswordFile = dir.filePath(QStringLiteral("systeme.ini"));
        context.dialogs = &dialogs;
        context.newPlayer = [this](const QString&) {
            return std::make_unique<RecordingPlayer>(played);
        };
        context.hasMicrophone = [microphone] { return microphone; };
        context.openMicrophone = [this](QObject* parent) -> sound::AudioInput* {
            return heard.isEmpty() ? nullptr : new FakeMicrophone(parent, heard);
        };
        context.chooseFolder = [this](QWidget*) { return importFrom; };
        app::setPassword(data, kPassword, 1000);
    }

    // Opens the tool and gives the password.
    QWidget* open(const QString& typed = kPassword) {
        app::openVoiceTool(context);
        QWidget* password = testing::window(QStringLiteral("frmVoixMotDePasse"));
        testing::type(child<ui::TextBox>(password, QStringLiteral("txtMotDePasse")), typed);
        child<QPushButton>(password, QStringLiteral("cmdOK"))->click();
        testing::settle();
        return testing::window(QStringLiteral("frmVoix"));
    }
};

// The row in lstPhrases is taken to be the index in phrases(), so this holds as long as the tool
// lists them in that order. The comparison is case-sensitive: bravo.wav is found, BRAVO.WAV is
// not. For -1 QTableWidget::item() gives null, so pass the name of a real phrase.
int rowOf(const QString& file) {
    const auto& all = sound::phrases();
    for (int i = 0; i < all.size(); ++i) {
        if (all[i].file == file) {
            return int(i);
        }
    }
    return -1;
}

// length is the duration the tool measures: with 4.0 the import reports « La phrase dure 4,0 s »,
// without the 0.3 on either side.
QByteArray tone(int rate, int channels, int bits, double length = 1.0) {
    return testing::wavFile(testing::toneBurst(rate, 0.3, length, 0.3, 440, 0.2), rate, channels,
                            bits);
}

// Creates the folder if needed and returns false when the file can't be opened or is written
// short. The file is closed as f leaves scope, so its bytes are on disk before the caller opens
// the tool.
bool put(const QDir& dir, const QString& name, const QByteArray& bytes) {
    QDir().mkpath(dir.path());
    QFile f(dir.filePath(name));
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

// Each test builds its own ToolFixture, so folder, password, log and dialogs start anew; the
// windows are what could pass from one test to the next.
class TestVoiceTool : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test, also after one that a failed QVERIFY left early. A window
    // left open would otherwise be there when the next test looks up frmVoix or frmVoixMotDePasse
    // by name.
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName().startsWith(QStringLiteral("frmVoix"))) {
                delete w;
            }
        }
    }

    // A wrong password is told and the tool opens nothing more.
    void aWrongPasswordOpensNothing() {
        ToolFixture t;
        QVERIFY(!t.open(QStringLiteral("faux")));
        QCOMPARE(t.dialogs.texts(),
                 QStringList{QStringLiteral("Vous n'avez pas tapé le bon mot de passe !")});
    }

    // Every phrase is listed with its text, where it is heard, its slot and its voice;
    // without a microphone the tool says so and only import is offered.
    void theListAndNoMicrophone() {
        ToolFixture t;
        // A file of the right name that is not a WAV file: the row must give the reason for the
        // refusal and still count as synthetic.
        QVERIFY(put(t.voice, QStringLiteral("bravo.wav"), QByteArray("pas un son")));
        QWidget* tool = t.open();
        QVERIFY(tool);
        auto* list = child<QTableWidget>(tool, QStringLiteral("lstPhrases"));
        QCOMPARE(list->rowCount(), int(sound::phrases().size()));
        const int bravo = rowOf(QStringLiteral("bravo.wav"));
        QCOMPARE(list->item(bravo, 0)->text(), QStringLiteral("Bravo, très bien !"));
        QCOMPARE(list->item(bravo, 1)->text(),
                 QStringLiteral("Écran « Bravo » : fin d'une série réussie"));
        QCOMPARE(list->item(bravo, 2)->text(), QStringLiteral("1,6 s"));
        QCOMPARE(list->item(bravo, 3)->text(),
                 QStringLiteral("synthèse (fichier refusé : ce n'est pas un fichier WAV complet)"));
        // No file was put for the first phrase, so its cell has no reason in brackets, unlike the
        // one for bravo.wav.
        QCOMPARE(list->item(0, 3)->text(), QStringLiteral("synthèse"));
        QVERIFY(child<QLabel>(tool, QStringLiteral("lblMessage"))
                    ->text()
                    .startsWith(QStringLiteral("Il n'y a pas de micro sur cet ordinateur")));
        QVERIFY(!child<QPushButton>(tool, QStringLiteral("cmdEnregistrer"))->isEnabled());
        QVERIFY(child<QPushButton>(tool, QStringLiteral("cmdImporter"))->isEnabled());
        // Écouter plays what the program plays now, read afresh.
        list->setCurrentCell(bravo, 0);
        child<QPushButton>(tool, QStringLiteral("cmdÉcouter"))->click();
        QCOMPARE(t.played->last(), QStringLiteral("frmBravo/BRAVO"));
        // The last entry is the sound itself, so a « forget » found anywhere in the log came
        // before it.
        QVERIFY(t.played->contains(QStringLiteral("forget")));
        // Keys alone reach every command.
        const QStringList order = testing::tabOrder(tool);
        // The names are decoded as UTF-8 because of the É: read as Latin-1 it would become two
        // characters and cmdÉcouter would not be found.
        for (const char* name : {"lstPhrases", "cmdÉcouter", "cmdImporter", "cmdFermer"}) {
            QVERIFY2(order.contains(QString::fromUtf8(name)), name);
        }
    }

    // A recording from the microphone, stopped by a key: the level shows, the take is
    // checked, Réécouter plays it and Garder writes it.
    void aRecordingStoppedByAKeyIsKept() {
        ToolFixture t(true);
        const QByteArray wav =
            testing::wavFile(testing::toneBurst(44100, 0.2, 1.0, 0.1, 440, 0.3), 44100, 2, 16);
        // Drops the WAV header, 12 bytes of RIFF, 24 of format and 8 before the data, 44 in all,
        // which leaves bare samples as a microphone gives them.
        t.heard = wav.mid(44);
        QWidget* tool = t.open();
        auto* list = child<QTableWidget>(tool, QStringLiteral("lstPhrases"));
        list->setCurrentCell(rowOf(QStringLiteral("aide-lis.wav")), 0);
        auto* record = child<QPushButton>(tool, QStringLiteral("cmdEnregistrer"));
        record->click();
        // One button starts and stops the recording, and its text tells which of the two the next
        // press does.
        QCOMPARE(record->text(), QStringLiteral("&Arrêter"));
        QVERIFY(!child<QPushButton>(tool, QStringLiteral("cmdFermer"))->isEnabled());
        // The level comes while the event loop runs, so the check is repeated until it is above
        // zero or the time of QTRY_VERIFY is over.
        QTRY_VERIFY(child<QProgressBar>(tool, QStringLiteral("prgNiveau"))->value() > 0);
        QVERIFY(child<QLabel>(tool, QStringLiteral("lblTempsRestant"))
                    ->text()
                    .startsWith(QStringLiteral("Temps restant : ")));
        QTest::keyClick(record, Qt::Key_Space);
        QCOMPARE(record->text(), QStringLiteral("&Enregistrer"));
        // The tone lasts 1.0 s; the expected text stops after the comma, so the tenths may vary a
        // little.
        QVERIFY(child<QLabel>(tool, QStringLiteral("lblMessage"))
                    ->text()
                    .startsWith(QStringLiteral("C'est enregistré (1,")));
        child<QPushButton>(tool, QStringLiteral("cmdRéécouter"))->click();
        QCOMPARE(t.played->last(), QStringLiteral("take"));
        child<QPushButton>(tool, QStringLiteral("cmdGarder"))->click();
        // Reads the file back from the voice folder: the list saying « enregistrée » would not
        // prove that Garder wrote something the program accepts.
        const sound::Recording r = sound::recordingsOf(QStringLiteral("aide-lis.wav")).first();
        QCOMPARE(int(sound::readVoiceFile(t.voice, r).state), int(sound::VoiceFile::State::Valid));
        QCOMPARE(list->item(list->currentRow(), 3)->text(), QStringLiteral("enregistrée"));
        QVERIFY(!child<QPushButton>(tool, QStringLiteral("cmdGarder"))->isEnabled());
    }

    // Import takes the files it can convert and reports every other one with why;
    // "Remettre la voix de synthèse" takes one phrase, or all, back.
    void importThenBackToSynthesis() {
        ToolFixture t;
        QTemporaryDir elsewhere;
        const QDir from(elsewhere.path());
        // Three files differ in rate, channels and sample size and must all be converted: 8000 Hz
        // mono, 44100 Hz stereo under a name in capitals, and 48000 Hz with 24 bits. The other two
        // are readable sounds refused for another reason, one for its length, one for its name.
        QVERIFY(put(from, QStringLiteral("cases03.wav"), tone(8000, 1, 16)));
        QVERIFY(put(from, QStringLiteral("BRAVO.WAV"), tone(44100, 2, 16)));
        QVERIFY(put(from, QStringLiteral("aide-lis.wav"), tone(48000, 1, 24)));
        QVERIFY(put(from, QStringLiteral("cases04.wav"), tone(22050, 1, 16, 4.0)));
        QVERIFY(put(from, QStringLiteral("chanson.wav"), tone(22050, 1, 16)));
        t.importFrom = elsewhere.path();
        QWidget* tool = t.open();
        child<QPushButton>(tool, QStringLiteral("cmdImporter"))->click();
        QCOMPARE(t.dialogs.messages.size(), 1);
        const QString report = t.dialogs.messages.first().text;
        // The names come in alphabetical order and in the spelling of the phrase list, so
        // BRAVO.WAV is reported as bravo.wav.
        QVERIFY2(report.contains(QStringLiteral(" : 3.\naide-lis.wav, bravo.wav, cases03.wav")),
                 qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("Sons refusés : 2.")), qPrintable(report));
        QVERIFY(report.contains(QStringLiteral("cases04.wav : La phrase dure 4,0 s")));
        QVERIFY(report.contains(QStringLiteral("chanson.wav : ce nom n'est pas celui")));
        auto* list = child<QTableWidget>(tool, QStringLiteral("lstPhrases"));
        for (const char* file : {"cases03.wav", "bravo.wav", "aide-lis.wav"}) {
            QCOMPARE(list->item(rowOf(QString::fromLatin1(file)), 3)->text(),
                     QStringLiteral("enregistrée"));
            const sound::Recording r = sound::recordingsOf(QString::fromLatin1(file)).first();
            QCOMPARE(int(sound::readVoiceFile(t.voice, r).state),
                     int(sound::VoiceFile::State::Valid));
        }
        QCOMPARE(list->item(rowOf(QStringLiteral("cases04.wav")), 3)->text(),
                 QStringLiteral("synthèse"));

        // The button acts on the current row, so bravo.wav has to be selected first.
        list->setCurrentCell(rowOf(QStringLiteral("bravo.wav")), 0);
        child<QPushButton>(tool, QStringLiteral("cmdVoixSynthèse"))->click();
        QVERIFY(!QFile::exists(t.voice.filePath(QStringLiteral("bravo.wav"))));
        QCOMPARE(list->item(rowOf(QStringLiteral("bravo.wav")), 3)->text(),
                 QStringLiteral("synthèse"));
        // Two other recordings remain, but the selected phrase has none left, and this button
        // depends on that phrase.
        QVERIFY(!child<QPushButton>(tool, QStringLiteral("cmdVoixSynthèse"))->isEnabled());

        // Takes back the two recordings still there, cases03.wav and aide-lis.wav; with no file
        // left the button has nothing to do and goes grey.
        child<QPushButton>(tool, QStringLiteral("cmdToutSynthèse"))->click();
        QCOMPARE(t.dialogs.messages.last().title, QStringLiteral("Voix de la classe"));
        QVERIFY(t.voice.entryList({QStringLiteral("*.wav")}, QDir::Files).isEmpty());
        QVERIFY(!child<QPushButton>(tool, QStringLiteral("cmdToutSynthèse"))->isEnabled());
    }
};

COMPTELOT_TEST_MAIN(TestVoiceTool)
#include "tst_voicetool.moc"
