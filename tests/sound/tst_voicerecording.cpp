// SPDX-License-Identifier: GPL-3.0-or-later
// The class's voice with a real sound server: the voice tool records a phrase from a
// virtual microphone (a null sink whose monitor is the default source) while a known
// sound is played into it, keeps it, and the program then plays that phrase at its
// step of a level (the output sink's monitor recorded and compared). Skipped, with
// the reason, only when the PulseAudio tools are not installed or the daemon cannot
// start. Nothing waits for a guessed time: each step waits for what it needs, up to a
// bound only a broken server reaches.
#include "PrivatePulse.h"
#include "VoiceSignals.h"
#include "app/MainWindow.h"
#include "app/TeacherPassword.h"
#include "app/VoiceTool.h"
#include "sound/SoundOutput.h"
#include "sound/Voice.h"
#include "sound/VoiceTake.h"
#include "support/RecordingDialogs.h"
#include "support/TestHelpers.h"
#include "support/TestServices.h"
#include "ui/TextBox.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

using testing::child;
namespace app = comptelot::app;
namespace sound = comptelot::sound;

namespace {

constexpr int boundMs = 30000;
const QString kPassword = QStringLiteral("KM47TWZQ");
const QString kPhrase = QStringLiteral("consigne-niveau2.wav"); // level 2, start of a series

// What is "said": two notes with a pause between them, a shape no other sound has.
QList<double> spoken() {
    QList<double> s = testing::toneBurst(sound::sampleRate, 0.3, 0.5, 0.0, 440, 0.3);
    s += QList<double>(sound::sampleRate * 15 / 100, 0.0);
    s += testing::toneBurst(sound::sampleRate, 0.0, 0.7, 0.5, 660, 0.3);
    return s;
}

bool waitFor(const std::function<bool()>& done) {
    QDeadlineTimer deadline(boundMs);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QTest::qWait(20);
    }
    return true;
}

} // namespace

class TestVoiceRecording : public QObject {
    Q_OBJECT

private:
    testing::PrivatePulse pulse_;
    QTemporaryDir dir_;
    QByteArray kept_; // the voice file the tool wrote

private Q_SLOTS:
    void initTestCase() {
        QString why = pulse_.start();
        if (why.isEmpty()) {
            why = pulse_.addMicrophone();
        }
        if (!why.isEmpty()) {
            QSKIP(qPrintable(why));
        }
        qputenv("PULSE_SERVER", pulse_.address().toLocal8Bit());
    }

    void cleanupTestCase() { pulse_.stop(); }

    // The tool records the phrase from the microphone, stops by itself at the end of
    // the phrase's time, and keeps a file in the built-in recordings' exact format:
    // its length to the frame, a short lead-in, the built-in loudness, the shape of
    // what was said.
    void theToolRecordsFromTheMicrophone() {
        const QDir data(dir_.path());
        const QDir voice(dir_.filePath(QStringLiteral("Voix")));
        QCOMPARE(app::setPassword(data, kPassword, 1000), QString());
        RecordingDialogs dialogs;
        app::VoiceToolContext context;
        context.dataFolder = data;
        context.voiceFolder = voice;
        context.systemPasswordFile = dir_.filePath(QStringLiteral("systeme.ini"));
        context.dialogs = &dialogs;
        app::setProductionParts(context);
        context.chooseFolder = [](QWidget*) { return QString(); };
        app::openVoiceTool(context);
        QWidget* password = testing::window(QStringLiteral("frmVoixMotDePasse"));
        testing::type(child<ui::TextBox>(password, QStringLiteral("txtMotDePasse")), kPassword);
        child<QPushButton>(password, QStringLiteral("cmdOK"))->click();
        QWidget* tool = testing::window(QStringLiteral("frmVoix"));
        QVERIFY(tool);
        auto* record = child<QPushButton>(tool, QStringLiteral("cmdEnregistrer"));
        auto* keep = child<QPushButton>(tool, QStringLiteral("cmdGarder"));
        auto* message = child<QLabel>(tool, QStringLiteral("lblMessage"));
        QVERIFY2(record->isEnabled(), qPrintable(message->text()));
        auto* list = child<QTableWidget>(tool, QStringLiteral("lstPhrases"));
        for (int row = 0; row < list->rowCount(); ++row) {
            if (sound::phrases().at(row).file == kPhrase) {
                list->setCurrentCell(row, 0);
            }
        }

        QTemporaryDir files;
        const QString said = files.filePath(QStringLiteral("dit.wav"));
        {
            QFile f(said);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(testing::wavFile(spoken(), sound::sampleRate, 1, 16));
        }
        record->click();
        QCOMPARE(record->text(), QStringLiteral("&Arrêter"));
        QProcess paplay;
        paplay.start(QStringLiteral("paplay"),
                     {pulse_.serverArgument(), QStringLiteral("--device=micro"), said});
        QVERIFY(paplay.waitForStarted(boundMs));
        // It stops by itself once the phrase's time is over.
        QVERIFY2(waitFor([&] { return record->text() == QStringLiteral("&Enregistrer"); }),
                 qPrintable(message->text()));
        paplay.waitForFinished(boundMs);
        QVERIFY2(keep->isEnabled(), qPrintable(message->text()));
        keep->click();
        QVERIFY2(message->text().startsWith(QStringLiteral("Gardé")), qPrintable(message->text()));
        QCOMPARE(list->item(list->currentRow(), 3)->text(), QStringLiteral("enregistrée"));

        QFile file(voice.filePath(kPhrase));
        QVERIFY(file.open(QIODevice::ReadOnly));
        kept_ = file.readAll();
        const sound::Recording r = sound::recordingsOf(kPhrase).first();
        sound::Wav wav;
        QCOMPARE(sound::voiceFileProblem(kept_, r, &wav), QString());
        QCOMPARE(qint64(wav.data.size()), sound::slotFrames(r) * 2);
        const QList<double> samples = testing::firstChannel(wav.data, 1);
        const qsizetype onset = testing::firstLoud(samples, 0.01);
        QVERIFY2(onset >= sound::kLeadInFrames && onset < sound::kLeadInFrames + 661,
                 qPrintable(QString::number(onset)));
        QList<float> asFloat;
        for (double v : samples) {
            asFloat.append(float(v));
        }
        const double loudness = sound::loudnessDb(asFloat);
        QVERIFY2(std::abs(loudness - sound::kTargetLoudnessDb) < 1.0,
                 qPrintable(QString::number(loudness)));
        const double likeness = testing::likeness(samples, spoken());
        qInfo("the kept take is %.3f like what was said", likeness);
        QVERIFY(likeness > 0.9);
        delete tool;
    }

    // The program plays the class's voice at the phrase's step, level 2's start: the
    // sound server receives the kept file's samples. A busy machine may leave the
    // server dry for a moment (silence inserted, which is left out of the comparison)
    // or the recorder behind (samples lost): the step is then played again, a few times.
    void theProgramPlaysItAtItsStep() {
        if (kept_.isEmpty()) {
            QSKIP("nothing was kept");
        }
        QProcess parec;
        QByteArray raw;
        QObject::connect(&parec, &QProcess::readyReadStandardOutput,
                         [&] { raw += parec.readAllStandardOutput(); });
        parec.start(QStringLiteral("parec"),
                    {pulse_.serverArgument(), QStringLiteral("-d"),
                     QStringLiteral("capture.monitor"), QStringLiteral("--rate=22050"),
                     QStringLiteral("--channels=1"), QStringLiteral("--format=s16le"),
                     QStringLiteral("--raw"), QStringLiteral("--latency-msec=20")});
        QVERIFY(waitFor([&] { return !raw.isEmpty(); }));

        const QString voice = dir_.filePath(QStringLiteral("Voix"));
        comptelot::Services::Parts parts;
        parts.folder = QDir(dir_.path());
        parts.dialogs = std::make_unique<RecordingDialogs>();
        parts.newRandom = [] {
            return std::make_unique<ScriptedRandom>(std::make_shared<QQueue<float>>());
        };
        parts.today = [] { return QDate(2007, 3, 5); };
        parts.newSoundOutput = [voice] { return sound::createOutput(voice); };
        parts.newPrinter = [] { return nullptr; };
        comptelot::Services services(std::move(parts));
        comptelot::MainWindow main(services);
        main.setClassName(QStringLiteral("CP"));
        main.setPupilName(QStringLiteral("Léa"));
        main.setLevelsEnabled(true);
        main.action(QStringLiteral("mnuSons"))->setChecked(true);
        main.show();

        // The samples that are not digital silence, from the first loud one on.
        auto heard = [](const QList<double>& s) {
            QList<qint16> out;
            for (qsizetype i = std::max<qsizetype>(0, testing::firstLoud(s, 0.01)); i < s.size();
                 ++i) {
                if (const qint16 v = qint16(std::lround(s[i] * 32768)); v != 0) {
                    out.append(v);
                }
            }
            return out;
        };
        const QList<qint16> sent = heard(testing::firstChannel(sound::parseWav(kept_)->data, 1));
        for (int attempt = 1;; ++attempt) {
            child<QPushButton>(&main, QStringLiteral("cmd2"))->click();
            QWidget* level = testing::window(QStringLiteral("frmNiveau2"));
            QVERIFY(level);
            QTest::mouseClick(child<QWidget>(level, QStringLiteral("NbTot(1)")), Qt::LeftButton);
            const qsizetype from = raw.size() / 2;
            child<QPushButton>(level, QStringLiteral("CmdCommencer"))->click();
            // The sound arrives, then half a second of quiet.
            QList<qint16> got;
            QVERIFY(waitFor([&] {
                const QList<double> s = testing::firstChannel(raw.mid(from * 2), 1);
                const qsizetype onset = testing::firstLoud(s, 0.01);
                qsizetype last = -1;
                for (qsizetype i = s.size() - 1; i >= 0 && last < 0; --i) {
                    last = std::abs(s[i]) > 0.01 ? i : -1;
                }
                if (onset < 0 || s.size() - last < sound::sampleRate / 2) {
                    return false;
                }
                got = heard(s);
                return true;
            }));
            main.windows().destroyAll();
            qsizetype same = 0;
            for (qsizetype i = 0; i < std::min(sent.size(), got.size()); ++i) {
                same += std::abs(sent[i] - got[i]) <= 2 ? 1 : 0;
            }
            qInfo("attempt %d: %lld of %lld samples of the kept file arrived unchanged", attempt,
                  qint64(same), qint64(sent.size()));
            if (got.size() >= sent.size() && same == sent.size()) {
                break;
            }
            QVERIFY2(attempt < 4, "the kept file did not arrive whole");
        }
        parec.terminate();
        parec.waitForFinished(boundMs);
    }
};

COMPTELOT_TEST_MAIN(TestVoiceRecording)
#include "tst_voicerecording.moc"
