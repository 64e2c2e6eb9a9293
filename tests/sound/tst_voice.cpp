// SPDX-License-Identifier: GPL-3.0-or-later
// The class's voice without a sound server: where the program looks for it, which
// files it plays and which it refuses (falling back to its own recordings), how a
// take or an imported file becomes a voice file, and the phrases the voice tool lists.
#include "VoiceSignals.h"
#include "sound/Phrases.h"
#include "sound/Voice.h"
#include "sound/VoiceTake.h"
#include "support/TestHelpers.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>

using namespace comptelot::sound;

namespace {

// A file name may belong to several recordings, and the first one stands for them here. The name
// must be in the program's table, because first() on an empty list is a fatal error in Qt.
Recording recordingOf(const QString& file) {
    return recordingsOf(file).first();
}

QByteArray builtIn(const QString& file) {
    QFile in(resourcePath(file));
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// A valid voice file for the recording: a tone in its slot, as the tool writes it.
QByteArray validVoiceFile(const Recording& r) {
    // The burst is 0.2 s of silence, 1 s of a 330 Hz tone and 0.2 s of silence. makeTake leaves
    // the file empty when it refuses a take, so an empty result here means that the sample itself
    // was unusable.
    const Take take =
        makeTake(testing::wavFile(testing::toneBurst(sampleRate, 0.2, 1.0, 0.2, 330, 0.3),
                                  sampleRate, 1, 16),
                 r);
    return take.file;
}

// WriteOnly empties a file that already exists. The QFile is closed and flushed as it goes out of
// scope, so the bytes are on disk before the caller reads them back.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

// Qt Test runs each private slot as a test and feeds a slot from the one with the same name plus
// _data, once per row. Tests that need files make their own temporary folder, so they leave
// nothing behind for one another.
class TestVoice : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theVoiceFolderIsVoixUnlessTheLauncherNamesOne() {
        const QDir working(QStringLiteral("/srv/classe"));
        // The environment belongs to the whole process. Clearing the variable first keeps a value
        // inherited from the shell from deciding the default case.
        qunsetenv(kVoiceFolderVariable);
        QCOMPARE(voiceFolder(working).path(), QStringLiteral("/srv/classe/Voix"));
        qputenv(kVoiceFolderVariable, "/srv/ecole/Voix CP");
        QCOMPARE(voiceFolder(working).path(), QStringLiteral("/srv/ecole/Voix CP"));
        qputenv(kVoiceFolderVariable, "relatif"); // only the launcher sets it, absolute
        QCOMPARE(voiceFolder(working).path(), QStringLiteral("/srv/classe/Voix"));
        qunsetenv(kVoiceFolderVariable);
    }

    // A valid file is played in place of the built-in one; nothing else is.
    void aValidVoiceFileIsPlayed() {
        QTemporaryDir dir;
        const Recording r = recordingOf(QStringLiteral("cases07.wav"));
        const QByteArray file = validVoiceFile(r);
        QVERIFY(!file.isEmpty());
        QVERIFY(writeFile(dir.filePath(r.file), file));
        const VoiceFile read = readVoiceFile(QDir(dir.path()), r);
        QCOMPARE(int(read.state), int(VoiceFile::State::Valid));
        // The file starts with 44 bytes of header: 12 for RIFF, 24 for the format chunk and 8 for
        // the data chunk's name and size. What follows must be the played samples, byte for byte.
        QCOMPARE(soundFor(dir.path(), r).data, file.mid(44));
        // No voice folder, or no file for this phrase: the built-in recording.
        const Recording other = recordingOf(QStringLiteral("bravo.wav"));
        // Absent is a separate state from Refused: a phrase not yet recorded is normal and needs
        // no reason shown, though both end in the built-in sound.
        QCOMPARE(int(readVoiceFile(QDir(dir.path()), other).state), int(VoiceFile::State::Absent));
        QCOMPARE(soundFor(dir.path(), other).data, parseWav(builtIn(other.file))->data);
        QCOMPARE(soundFor(QString(), r).data, parseWav(builtIn(r.file))->data);
    }

    // Every bad file falls back to the built-in recording and is told with its reason.
    void badVoiceFilesFallBack_data() {
        // This key picks a branch in the test below. A key that matches none there would write a
        // valid file and fail on the state.
        QTest::addColumn<QString>("bad");
        QTest::addColumn<QString>("reason"); // a part of what the tool shows
        QTest::newRow("damaged: cut short") << "cut"
                                            << "WAV complet";
        QTest::newRow("damaged: not a sound") << "text"
                                              << "WAV complet";
        QTest::newRow("44.1 kHz") << "rate"
                                  << "format";
        QTest::newRow("stereo for a mono slot") << "channels"
                                                << "format";
        QTest::newRow("8 bits") << "bits"
                                << "format";
        QTest::newRow("compressed") << "compressed"
                                    << "format";
        // One frame is about 0.05 ms at 22050 Hz, too little to show in a length given to two
        // decimals. The row therefore looks for the expected length in the message.
        QTest::newRow("one frame short") << "short"
                                         << "au lieu de 2,38 s";
        QTest::newRow("a second too long") << "long"
                                           << "au lieu de 2,38 s";
        QTest::newRow("oversized") << "oversized"
                                   << "trop grand";
        QTest::newRow("symbolic link to a valid file") << "link"
                                                       << "lien";
        QTest::newRow("a folder") << "folder"
                                  << "fichier ordinaire";
        QTest::newRow("a pipe") << "pipe"
                                << "fichier ordinaire";
        QTest::newRow("unreadable") << "unreadable"
                                    << "refus";
    }
    void badVoiceFilesFallBack() {
        QFETCH(QString, bad);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const Recording r = recordingOf(QStringLiteral("cases08.wav"));
        const QString path = dir.filePath(r.file);
        const QByteArray good = validVoiceFile(r);
        QByteArray bytes = good;
        // Offsets in these edits are those of the plain 44-byte header, whose numbers are
        // little-endian: 4 RIFF size, 20 format tag, 22 channels, 24 rate, 34 bits per sample, 40
        // data size. Writing through data() detaches the copy, so good keeps its own bytes.
        auto setU16 = [&bytes](int at, quint16 v) {
            qToLittleEndian<quint16>(v, bytes.data() + at);
        };
        auto setU32 = [&bytes](int at, quint32 v) {
            qToLittleEndian<quint32>(v, bytes.data() + at);
        };
        if (bad == QStringLiteral("cut")) {
            // The sizes in the header are left as they were, so they promise twice the bytes that
            // are there.
            bytes.truncate(bytes.size() / 2);
        } else if (bad == QStringLiteral("text")) {
            bytes = "Colorie huit cases.\r\n";
        } else if (bad == QStringLiteral("rate")) {
            setU32(24, 44100);
        } else if (bad == QStringLiteral("channels")) {
            setU16(22, 2);
        } else if (bad == QStringLiteral("bits")) {
            setU16(34, 8);
        } else if (bad == QStringLiteral("compressed")) {
            // Tag 1 is plain PCM; 2 announces a compressed format, although the samples are
            // unchanged.
            setU16(20, 2);
        } else if (bad == QStringLiteral("short")) {
            // Two bytes are one 16-bit mono frame. Both sizes are then rewritten (file size less
            // 44 for the data, less 8 for RIFF), so the file is well formed and its length is the
            // one thing wrong.
            bytes.chop(2);
            setU32(40, quint32(bytes.size() - 44));
            setU32(4, quint32(bytes.size() - 8));
        } else if (bad == QStringLiteral("long")) {
            // 2 * sampleRate zero bytes make sampleRate mono frames, which is one second. Added
            // silence counts as length like any other samples.
            bytes.append(QByteArray(2 * sampleRate, '\0'));
            setU32(40, quint32(bytes.size() - 44));
            setU32(4, quint32(bytes.size() - 8));
        } else if (bad == QStringLiteral("oversized")) {
            // The extra chunk comes after the samples and leaves them intact, so the refusal must
            // come from the file's size. Its 204800 bytes are an even number, so the chunk needs
            // no padding byte.
            bytes.append("LIST");
            QByteArray size(4, '\0');
            qToLittleEndian<quint32>(200 * 1024, size.data());
            bytes.append(size + QByteArray(200 * 1024, 'x'));
            setU32(4, quint32(bytes.size() - 8));
        }
        // This second chain decides what stands at the voice file's path. Cases that change bytes,
        // and the unreadable one, fall through to an ordinary write.
        if (bad == QStringLiteral("link")) {
            // The target is a valid file in the same folder, so nothing but the link itself can be
            // the reason for the refusal.
            QVERIFY(writeFile(dir.filePath(QStringLiteral("ailleurs.wav")), good));
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("ailleurs.wav")), path));
        } else if (bad == QStringLiteral("folder")) {
            QVERIFY(QDir(dir.path()).mkdir(r.file));
        } else if (bad == QStringLiteral("pipe")) {
            // A plain open for reading waits until something writes to the pipe. A reader that
            // opened it that way before looking at its type would hang here instead of refusing.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            QVERIFY(writeFile(path, bytes));
        }
        if (bad == QStringLiteral("unreadable")) {
            if (::geteuid() == 0) {
                QSKIP("root reads a file that no one may read");
            }
            // Leaving just the owner's write permission takes reading away from the test's own
            // user. The contents are still good, so the refusal comes from the failed access.
            QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        }
        const VoiceFile read = readVoiceFile(QDir(dir.path()), r);
        QCOMPARE(int(read.state), int(VoiceFile::State::Refused));
        QVERIFY2(read.why.contains(reason), qPrintable(read.why));
        QCOMPARE(soundFor(dir.path(), r).data, parseWav(builtIn(r.file))->data);
    }

    // A WAV file made elsewhere, at any rate, width and channel count, becomes a voice
    // file in the exact format of the built-in ones: the sound starts a few
    // milliseconds in, at the built-in loudness, and keeps its shape.
    void importedFilesAreConverted_data() {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("formatTag");
        QTest::addColumn<bool>("extensible");
        QTest::newRow("8 kHz mono") << 8000 << 1 << 16 << 1 << false;
        QTest::newRow("44.1 kHz stereo") << 44100 << 2 << 16 << 1 << false;
        QTest::newRow("48 kHz 24-bit") << 48000 << 1 << 24 << 1 << false;
        // The rate is already the program's own, so this row singles out the sample width. 8-bit
        // WAV samples are unsigned, with silence at 128 rather than 0.
        QTest::newRow("22.05 kHz 8-bit") << 22050 << 1 << 8 << 1 << false;
        // Tag 3 means floating-point samples. An extensible header carries the real tag in its
        // sub-format field, so a reader must look there too.
        QTest::newRow("96 kHz float, extensible") << 96000 << 2 << 32 << 3 << true;
        QTest::newRow("16 kHz 32-bit, six channels") << 16000 << 6 << 32 << 1 << false;
    }
    void importedFilesAreConverted() {
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(int, bits);
        QFETCH(int, formatTag);
        QFETCH(bool, extensible);
        const Recording r = recordingOf(QStringLiteral("aide-lis.wav"));
        const Recording stereo = recordingOf(QStringLiteral("juste.wav"));
        // Each source file is fitted to a mono slot and a two-channel one. The tone is shorter for
        // the second, since it has to fit in the slot's time.
        for (const Recording& slot : {r, stereo}) {
            const double length = slot.channels == 2 ? 0.25 : 1.5;
            const QList<double> played = testing::toneBurst(rate, 0.4, length, 0.3, 440, 0.1);
            const Take take = makeTake(
                testing::wavFile(played, rate, channels, bits, formatTag, extensible), slot);
            QVERIFY2(take.why.isEmpty(), qPrintable(take.why));
            Wav wav;
            QCOMPARE(voiceFileProblem(take.file, slot, &wav), QString());
            // Each sample takes two bytes: a two-channel slot of 1000 frames would give 44 + 1000
            // * 2 * 2 = 4044 bytes.
            QCOMPARE(take.file.size(), 44 + slotFrames(slot) * slot.channels * 2);
            const QList<double> kept = testing::firstChannel(wav.data, slot.channels);
            const qsizetype onset = testing::firstLoud(kept, 0.01);
            // The sound may begin up to sampleRate / 50 frames after the lead-in, which is 441
            // frames or 20 ms at 22050 Hz. The lower bound makes sure the lead-in was not eaten.
            QVERIFY2(onset >= kLeadInFrames && onset < kLeadInFrames + sampleRate / 50,
                     qPrintable(QString::number(onset)));
            QList<float> asFloat;
            for (double v : kept) {
                asFloat.append(float(v));
            }
            QVERIFY(std::abs(loudnessDb(asFloat) - kTargetLoudnessDb) < 1.0);
            // The reference is the same tone made directly at the program's rate, without silence
            // around it, so a conversion that changed pitch or speed would lower the score.
            const QList<double> at22 = testing::toneBurst(sampleRate, 0.0, length, 0.0, 440, 0.1);
            const double like = testing::likeness(kept, at22);
            QVERIFY2(like > 0.95, qPrintable(QString::number(like)));
            // Silence after the sound, to the end of the slot.
            QVERIFY(kept.size() - 1 - [&] {
                // This finds the last sample that is not exactly zero. With 1000 frames and the
                // last such sample at index 899, 1000 - 1 - 899 gives 100 silent frames.
                qsizetype last = 0;
                for (qsizetype i = 0; i < kept.size(); ++i) {
                    last = kept[i] != 0 ? i : last;
                }
                return last;
            }() >= kTailFrames);
        }
    }

    // A take that cannot be kept says why.
    void unusableTakesAreRefused_data() {
        QTest::addColumn<QByteArray>("wav");
        QTest::addColumn<QString>("reason");
        const QList<double> hum = testing::toneBurst(sampleRate, 0.2, 1.0, 0.2, 200, 0.003);
        QTest::newRow("silent") << testing::wavFile(hum, sampleRate, 1, 16) << "On n'entend rien";
        QList<double> loud = testing::toneBurst(sampleRate, 0.2, 1.0, 0.2, 200, 1.0);
        for (double& v : loud) {
            // Tripling flattens whatever exceeds a third of full scale: 0.5 becomes 1.5 and is
            // held at 1.0, while 0.2 becomes 0.6. For a sine that is about 78% of the time.
            v = std::clamp(v * 3, -1.0, 1.0); // held at full scale for most of a second
        }
        QTest::newRow("clipped") << testing::wavFile(loud, sampleRate, 1, 16) << "sature";
        // The whole take lasts 3.6 s, but the message must give 2.6 s: the silence is trimmed
        // before the length is judged. The 2.2 s limit belongs to the recording used in the test
        // below.
        const QList<double> tooLong = testing::toneBurst(sampleRate, 0.5, 2.6, 0.5, 300, 0.3);
        QTest::newRow("too long once trimmed")
            << testing::wavFile(tooLong, sampleRate, 1, 16)
            << "La phrase dure 2,6 s, et elle doit tenir en 2,2 s";
        // The hum is the one from the silent row, so the format has to be reported ahead of the
        // faint sound.
        QTest::newRow("compressed") << testing::wavFile(hum, sampleRate, 1, 16, 2) << "PCM";
        // The first four bytes are those of a WAV file; the form type after the size is what gives
        // it away.
        QTest::newRow("not a WAV file") << QByteArray("RIFF....AVI ") << "WAV complet";
    }
    void unusableTakesAreRefused() {
        QFETCH(QByteArray, wav);
        QFETCH(QString, reason);
        const Take take = makeTake(wav, recordingOf(QStringLiteral("cases01.wav")));
        QVERIFY2(take.why.contains(reason), qPrintable(take.why));
        // A reason and a file exclude each other, so callers can test either one.
        QVERIFY(take.file.isEmpty());
    }

    // A long silence before and after the words is not counted in their length.
    void silenceAroundTheWordsIsTrimmed() {
        const Recording r = recordingOf(QStringLiteral("cases01.wav"));
        const Take take =
            makeTake(testing::wavFile(testing::toneBurst(sampleRate, 3.0, 2.0, 3.0, 300, 0.2),
                                      sampleRate, 1, 16),
                     r);
        QVERIFY2(take.why.isEmpty(), qPrintable(take.why));
        // The take lasts 8 s, far beyond this slot's 2.2 s limit, and passes because 2 s remain
        // after trimming. The 0.1 s margin leaves room for where the edges are found.
        QVERIFY(std::abs(take.speechSeconds - 2.0) < 0.1);
    }

    // The loudness voices are brought to is the built-in recordings' own.
    void theTargetLoudnessIsTheBuiltInRecordings() {
        for (const Phrase& p : phrases()) {
            const std::optional<Wav> wav = parseWav(builtIn(p.file));
            QVERIFY(wav);
            QList<float> s;
            for (double v : testing::firstChannel(wav->data, wav->channels)) {
                s.append(float(v));
            }
            // The margin is wider than the 1 dB allowed for converted takes, because the built-in
            // recordings vary a little around the target.
            QVERIFY2(std::abs(loudnessDb(s) - kTargetLoudnessDb) < 1.5, qPrintable(p.file));
        }
    }

    // The voice tool lists every file the program plays, once.
    void everyRecordingHasOnePhrase() {
        QSet<QString> files;
        for (const Recording& r : recordings()) {
            files.insert(r.file);
        }
        QSet<QString> listed;
        for (const Phrase& p : phrases()) {
            // The check must come before the insert, as a set would silently absorb a second
            // phrase for the same file.
            QVERIFY2(!listed.contains(p.file), qPrintable(p.file));
            listed.insert(p.file);
            QVERIFY(!p.text.isEmpty());
        }
        // Comparing whole sets catches both a file without a phrase and a phrase for a file that
        // is not played.
        QCOMPARE(listed, files);
        // Positions count from 0, so 13 is the fourteenth phrase. This pins the order of the list,
        // which a comparison of sets cannot see.
        QCOMPARE(phrases().at(13).text, QStringLiteral("Colorie quatorze cases."));
        QCOMPARE(whereHeard(phrases().at(0)),
                 QStringLiteral("Niveau 1 : le nombre de cases à colorier"));
        // These phrases are found by file name, so they may move in the list. They cover the other
        // wordings: several levels, all levels, and the end screen.
        for (const Phrase& p : phrases()) {
            if (p.file == QStringLiteral("encore-cases-bleues.wav")) {
                QCOMPARE(whereHeard(p),
                         QStringLiteral("Niveaux 1, 2 et 5 : deuxième réponse fausse"));
            } else if (p.file == QStringLiteral("juste.wav")) {
                QCOMPARE(whereHeard(p), QStringLiteral("Tous les niveaux : bonne réponse"));
            } else if (p.file == QStringLiteral("fin.wav")) {
                QCOMPARE(whereHeard(p), QStringLiteral("Écran de fin : fin d'une série"));
            }
        }
    }
};

// The .moc include that follows is needed because a class with Q_OBJECT is defined in this source
// file rather than in a header.
COMPTELOT_TEST_MAIN(TestVoice)
#include "tst_voice.moc"
