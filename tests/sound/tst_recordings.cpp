// SPDX-License-Identifier: GPL-3.0-or-later
// The program's recordings: each file's format and exact length, which file every
// (window, name) plays, and when a play is let through by the sound option.
#include "app/MainWindow.h"
#include "sound/Mixer.h"
#include "sound/Play.h"
#include "sound/Recordings.h"
#include "state/LevelCatalogue.h"
#include "support/RecordingDialogs.h"
#include "support/TestHelpers.h"
#include "support/TestServices.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QSet>
#include <QtEndian>

using comptelot::MainWindow;
using comptelot::RecordingKey;
using comptelot::RecordingName;
using namespace comptelot::sound;

namespace {

// One row of the expected table, the hand-written truth the real recordings are checked against.
// The format test loads each row's file and compares header, length and loudness, while the
// sharing test uses the number of rows to find recordings that are extra or missing. The seconds
// must be right to the frame, since they are turned into an exact byte count.
struct Expected {
    QString window;
    QString name;
    int channels;
    double seconds;
};

// Every recording a window holds, with its channels and length in seconds: those of
// every level, then each level's own.
QList<Expected> expectedRecordings() {
    QList<Expected> list;
    auto level = [](int n) { return QStringLiteral("frmNiveau%1").arg(n); };
    // Two rows for each level of the catalogue, so a level added there needs both recordings. The
    // statements after this loop add 45 fixed rows, which have to be extended by hand.
    for (const comptelot::LevelInfo& l : comptelot::kLevels) {
        list.append({level(l.number), QStringLiteral("OLE1"), 2, 0.63});
        list.append({level(l.number), QStringLiteral("OLE4"), 1, 2.31});
    }
    for (int n : {1, 2}) {
        list.append({level(n), QStringLiteral("OLE7"), 1, 3.94});
        list.append({level(n), QStringLiteral("OLE5"), 1, 5.13});
        list.append({level(n), QStringLiteral("OLE6"), 1, 2.67});
    }
    for (int n : {3, 4, 6, 7}) {
        list.append({level(n), QStringLiteral("OLE7"), 1, 3.03});
    }
    list.append({level(5), QStringLiteral("OLE6"), 1, 3.94});
    list.append({level(2), QStringLiteral("OLE2"), 1, 3.51});
    list.append({level(3), QStringLiteral("OLE2"), 1, 3.20});
    list.append({level(4), QStringLiteral("OLE2"), 1, 4.25});
    list.append({level(5), QStringLiteral("OLE2"), 1, 3.38});
    list.append({level(6), QStringLiteral("OLE2"), 1, 4.52});
    list.append({level(7), QStringLiteral("OLE2"), 1, 4.52});
    list.append({level(3), QStringLiteral("OLE5"), 1, 2.76});
    list.append({level(3), QStringLiteral("OLE6"), 1, 2.68});
    for (int n : {4, 5, 6, 7}) {
        list.append({level(n), QStringLiteral("OLE5"), 1, 2.52});
    }
    // Entry k - 1 is the length of CASESk, so CASES7 lasts 2.41 s. Equal lengths do not mean a
    // shared sound: CASES1, CASES16 and CASES20 all last 2.51 s, yet they are in no group of
    // sameSoundGroups() and must have separate files.
    const double cases[20] = {2.51, 2.38, 2.38, 2.83, 2.57, 2.45, 2.41, 2.38, 2.52, 2.52,
                              2.49, 2.80, 2.52, 2.68, 2.64, 2.51, 2.72, 2.64, 2.75, 2.51};
    for (int k = 1; k <= 20; ++k) {
        list.append({level(1), QStringLiteral("CASES%1").arg(k), 1, cases[k - 1]});
    }
    list.append({QStringLiteral("frmBravo"), QStringLiteral("BRAVO"), 1, 1.59});
    list.append({QStringLiteral("frmFin"), QStringLiteral("OLE1"), 2, 0.92});
    return list;
}

// The recordings that share one sound; every other recording has a sound of its own.
QList<QStringList> sameSoundGroups() {
    // A recording may stand in one group only, and the first of each group is used to look up the
    // file the others must match. The members of a group also need the same channels and seconds
    // in expectedRecordings(), because they are one file.
    QStringList ole1, ole4, olx;
    for (const comptelot::LevelInfo& l : comptelot::kLevels) {
        ole1 << QStringLiteral("frmNiveau%1/OLE1").arg(l.number);
        ole4 << QStringLiteral("frmNiveau%1/OLE4").arg(l.number);
    }
    for (int n : {4, 5, 6, 7}) {
        olx << QStringLiteral("frmNiveau%1/OLE5").arg(n);
    }
    return {ole1,
            ole4,
            {"frmNiveau1/OLE7", "frmNiveau2/OLE7", "frmNiveau5/OLE6"},
            {"frmNiveau3/OLE7", "frmNiveau4/OLE7", "frmNiveau6/OLE7", "frmNiveau7/OLE7"},
            {"frmNiveau6/OLE2", "frmNiveau7/OLE2"},
            {"frmNiveau1/OLE5", "frmNiveau2/OLE5"},
            {"frmNiveau1/OLE6", "frmNiveau2/OLE6"},
            olx};
}

// Gives an empty array both when the table has no such recording and when its file can't be
// opened, so callers have to check the size before reading at an offset.
QByteArray resourceBytes(const QString& window, const QString& name) {
    const auto r = findRecording(window, name);
    if (!r) {
        return {};
    }
    QFile file(resourcePath(r->file));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The key a recording's name stands for ("OLE5", "CASES7").
RecordingKey keyNamed(const QString& name) {
    // Compares the text of each key instead of parsing the name. What matches none of these is
    // taken as a spoken number: the five letters of CASES are dropped, so "CASES7" gives 7. A new
    // RecordingName used in a test row has to be added here, or it would end up in that branch.
    for (RecordingName n :
         {RecordingName::OLE1, RecordingName::OLE2, RecordingName::OLE4, RecordingName::OLE5,
          RecordingName::OLE6, RecordingName::OLE7, RecordingName::BRAVO}) {
        if (RecordingKey(n).text() == name) {
            return n;
        }
    }
    return RecordingKey::spokenNumber(name.mid(5).toInt());
}

// WAVE numbers are little-endian, so the bytes are converted and not merely cast, which gives the
// same value on any host. There is no check of the bounds: the caller must know that b reaches at
// least four bytes past at.
quint32 u32(const QByteArray& b, int at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}
quint16 u16(const QByteArray& b, int at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data first fills the rows for
// the slot of the same name. Because the class is declared in a .cpp file, its moc output has to
// be included at the end.
class TestRecordings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyRecordingHasItsFormatAndLength_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("channels");
        QTest::addColumn<double>("seconds");
        for (const Expected& e : expectedRecordings()) {
            // The row is labelled window/name, so a failure tells which recording is wrong.
            QTest::addRow("%s/%s", qPrintable(e.window), qPrintable(e.name))
                << e.window << e.name << e.channels << e.seconds;
        }
    }
    void everyRecordingHasItsFormatAndLength() {
        QFETCH(QString, window);
        QFETCH(QString, name);
        QFETCH(int, channels);
        QFETCH(double, seconds);
        const QByteArray b = resourceBytes(window, name);
        // 44 bytes is the whole header: 12 for RIFF and WAVE, 24 for the fmt chunk and 8 for the
        // start of the data chunk. This must come first, as the reads below use fixed offsets up
        // to 40.
        QVERIFY2(b.size() > 44, "no such recording built into the program");
        // A plain RIFF WAVE: header, a 16-byte PCM fmt chunk, then the data chunk.
        QCOMPARE(b.left(4), QByteArray("RIFF"));
        // The RIFF size leaves out its own tag and the size field, hence 8 less than the file.
        QCOMPARE(qint64(u32(b, 4)), qint64(b.size() - 8));
        QCOMPARE(b.mid(8, 8), QByteArray("WAVEfmt "));
        QCOMPARE(u32(b, 16), 16u);
        QCOMPARE(u16(b, 20), quint16(1)); // PCM
        QCOMPARE(int(u16(b, 22)), channels);
        QCOMPARE(u32(b, 24), 22050u);
        QCOMPARE(u32(b, 28), quint32(22050 * 2 * channels)); // bytes per second
        QCOMPARE(int(u16(b, 32)), 2 * channels);             // bytes per frame
        QCOMPARE(u16(b, 34), quint16(16));
        QCOMPARE(b.mid(36, 4), QByteArray("data"));
        // Example: frmFin/OLE1 lasts 0.92 s, which is 20286 frames. In stereo, at 4 bytes a frame,
        // that makes 81144 bytes of data and a file of 81188. The two checks below together also
        // rule out any chunk after the data.
        const int frames = int(std::lround(seconds * 22050));
        QCOMPARE(qint64(u32(b, 40)), qint64(frames) * 2 * channels);
        QCOMPARE(b.size(), 44 + frames * 2 * channels);

        // Sound at once, then at least 0.3 s of silence to the end: a player that loses
        // the last moments of a sound loses no word.
        const auto* samples = reinterpret_cast<const qint16*>(b.constData() + 44);
        // Counts single samples, with left and right interleaved, so the tail is scaled by the
        // channels too: 0.3 s is 6615 frames, or 13230 samples in stereo.
        const int count = frames * channels;
        const int tail = int(0.3 * 22050) * channels;
        int loudest = 0;
        for (int i = 0; i < count - tail; ++i) {
            // Widened to int because the magnitude of -32768 does not fit in a qint16.
            loudest = std::max(loudest, std::abs(int(qFromLittleEndian(samples[i]))));
        }
        QVERIFY2(loudest > 5000, "the recording is (almost) silent");
        // The sound starts within 5 ms: a click is heard at once.
        int first = 0;
        // Samples up to 100 either way count as silence. The test against count comes first so
        // that a wholly quiet file ends the loop without reading past the data.
        while (first < count && std::abs(int(qFromLittleEndian(samples[first]))) <= 100) {
            ++first;
        }
        // Dividing by the channels turns the sample index into frames. The limit is 110 frames, so
        // the sound must begin at frame 109 or earlier.
        QVERIFY2(first / channels < int(0.005 * 22050), "silence before the sound");
        for (int i = count - tail; i < count; ++i) {
            QVERIFY2(std::abs(int(qFromLittleEndian(samples[i]))) <= 2,
                     "sound in the last 0.3 s of the file");
        }
    }

    void recordingsShareSoundsExactlyAsListed() {
        QHash<QString, QString> fileOf; // "window/name" -> file
        for (const Recording& r : recordings()) {
            const QString key = r.window + QLatin1Char('/') + r.name;
            // Checked before the insert, since a QHash would silently replace the first entry and
            // hide the duplicate.
            QVERIFY2(!fileOf.contains(key), qPrintable(key + QStringLiteral(" twice")));
            fileOf.insert(key, r.file);
        }
        // Only the number is compared here. The format test looks up each expected recording by
        // name, so an equal count leaves no room for an unlisted one.
        QCOMPARE(fileOf.size(), expectedRecordings().size());

        QHash<QString, QString> groupOfFile;
        QSet<QString> grouped;
        for (const QStringList& group : sameSoundGroups()) {
            const QString file = fileOf.value(group.first());
            // A missing key gives an empty file name. Without this check, a group whose members
            // were all missing would pass, each comparing empty with empty.
            QVERIFY(!file.isEmpty());
            QVERIFY2(!groupOfFile.contains(file), qPrintable(file + " holds two groups"));
            groupOfFile.insert(file, group.first());
            for (const QString& member : group) {
                QCOMPARE(fileOf.value(member), file);
                grouped.insert(member);
            }
        }
        // Every other recording has its own file.
        QSet<QString> files(groupOfFile.keyBegin(), groupOfFile.keyEnd());
        // The set starts with the files of the groups and grows with each single recording, so
        // this catches a single that shares with a group as well as two singles that share with
        // each other.
        for (auto it = fileOf.cbegin(); it != fileOf.cend(); ++it) {
            if (!grouped.contains(it.key())) {
                QVERIFY2(!files.contains(it.value()), qPrintable(it.key() + " shares a file"));
                files.insert(it.value());
            }
        }
        // And no file is built in that no recording plays.
        const QStringList built = QDir(QStringLiteral(":/sounds")).entryList(QDir::Files);
        // Comparing sets works both ways: it fails for a built-in file that no row uses and for a
        // row whose file is not built in.
        QCOMPARE(QSet<QString>(built.cbegin(), built.cend()), files);
    }

    // Every recording a level's steps play, as its row of the catalogue names them,
    // is in the table under the level's window, and every number it can draw is said;
    // no row of the table is left that no step plays.
    void everyKeyPlayedIsInTheTable() {
        // These two belong to windows outside the level catalogue, so the loop over the levels
        // would never add them.
        QSet<QString> played = {QStringLiteral("frmBravo/BRAVO"), QStringLiteral("frmFin/OLE1")};
        for (const comptelot::LevelInfo& level : comptelot::kLevels) {
            const QString window = level.windowName.toString();
            const comptelot::LevelSounds& s = level.sounds;
            QList<comptelot::LevelSound> steps = {s.right, s.firstWrong, s.helpAbove, s.helpBelow,
                                                  s.secondWrong};
            // The start sound is optional, and a level without one simply has one step less to
            // look up.
            if (s.start) {
                steps << *s.start;
            }
            for (const comptelot::LevelSound& step : steps) {
                const auto found = findRecording(window, RecordingKey(step.name));
                QVERIFY2(found,
                         qPrintable(window + QLatin1Char('/') + RecordingKey(step.name).text()));
                QCOMPARE(found->file, step.file.toString());
                played.insert(window + QLatin1Char('/') + found->name);
            }
            if (level.exercise == comptelot::ExerciseKind::ColourHeardNumber) {
                // The highest number that can be drawn must have a recording. Only the last range
                // is looked at, which relies on no earlier range reaching higher.
                QVERIFY(level.ranges.back().drawMax <= spokenNumberCount());
                for (int n = 1; n <= spokenNumberCount(); ++n) {
                    const RecordingKey key = RecordingKey::spokenNumber(n);
                    QVERIFY2(findRecording(window, key), qPrintable(key.text()));
                    played.insert(window + QLatin1Char('/') + key.text());
                }
            }
        }
        // The other direction: the loop above proves that each step has a row, this one that each
        // row has a step.
        for (const Recording& r : recordings()) {
            QVERIFY2(played.contains(r.window + QLatin1Char('/') + r.name),
                     qPrintable(r.window + QLatin1Char('/') + r.name + " is never played"));
        }
    }

    // Near misses: OLE2 exists for levels 2 to 7 but not 1, the CASES belong to level 1 only,
    // level 5 plays under OLE6 the sound that levels 1 and 2 have as OLE7, and 21 is one past the
    // last number.
    void unknownRecordingsAreNotFound() {
        QVERIFY(!findRecording(QStringLiteral("frmNiveau1"), QStringLiteral("OLE2")));
        QVERIFY(!findRecording(QStringLiteral("frmNiveau2"), QStringLiteral("CASES3")));
        QVERIFY(!findRecording(QStringLiteral("frmNiveau5"), QStringLiteral("OLE7")));
        QVERIFY(!findRecording(QStringLiteral("frmNiveau1"), QStringLiteral("CASES21")));
    }

    void soundOptionGuardsEveryPlayButTheNumbers_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("soundOn");
        QTest::addColumn<bool>("heard");
        QTest::newRow("start of series, off") << "frmNiveau2"
                                              << "OLE2" << false << false;
        QTest::newRow("start of series, on") << "frmNiveau2"
                                             << "OLE2" << true << true;
        QTest::newRow("right answer level 1, off") << "frmNiveau1"
                                                   << "OLE1" << false << false;
        QTest::newRow("help level 1, on") << "frmNiveau1"
                                          << "OLE5" << true << true;
        QTest::newRow("number, off") << "frmNiveau1"
                                     << "CASES7" << false << true;
        QTest::newRow("number, on") << "frmNiveau1"
                                    << "CASES20" << true << true;
        QTest::newRow("congratulation, off") << "frmBravo"
                                             << "BRAVO" << false << false;
        QTest::newRow("end screen, on") << "frmFin"
                                        << "OLE1" << true << true;
        // Level 2 has no CASES recordings, so the exception for spoken numbers has nothing to play
        // here.
        QTest::newRow("CASES of another window, off") << "frmNiveau2"
                                                      << "CASES3" << false << false;
    }
    void soundOptionGuardsEveryPlayButTheNumbers() {
        QFETCH(QString, window);
        QFETCH(QString, name);
        QFETCH(bool, soundOn);
        QFETCH(bool, heard);
        TestServices t;
        MainWindow main(*t.services);
        if (soundOn) {
            main.action(QStringLiteral("mnuSons"))->trigger();
        }
        // Holds for both kinds of row: a new window starts with the sound off, and one trigger of
        // the action turns it on.
        QCOMPARE(main.soundOn(), soundOn);
        play(main, window, keyNamed(name));
        // The whole log is compared, so a sound played twice or under another window's name fails
        // too.
        QCOMPARE(*t.sounds, heard ? QStringList{window + QLatin1Char('/') + name} : QStringList{});
    }

    // The option is read at each play, never kept: switching it between two plays of
    // one window changes the second.
    void soundOptionIsReadAtEachPlay() {
        TestServices t;
        MainWindow main(*t.services);
        QAction* sons = main.action(QStringLiteral("mnuSons"));
        const QString w = QStringLiteral("frmNiveau3");
        // The option starts off, so OLE4 is dropped, OLE5 is heard after the first trigger, and
        // OLE6 is dropped after the second. The two spoken numbers are heard in either state.
        play(main, w, RecordingName::OLE4);
        sons->trigger();
        play(main, w, RecordingName::OLE5);
        play(main, QStringLiteral("frmNiveau1"), RecordingKey::spokenNumber(2));
        sons->trigger();
        play(main, w, RecordingName::OLE6);
        play(main, QStringLiteral("frmNiveau1"), RecordingKey::spokenNumber(3));
        QCOMPARE(*t.sounds,
                 (QStringList{"frmNiveau3/OLE5", "frmNiveau1/CASES2", "frmNiveau1/CASES3"}));
    }

    // Starting the program makes no sound output: it is made at the first play.
    void soundOutputIsMadeAtTheFirstPlayOnly() {
        TestServices t;
        int made = 0;
        // The parts are put together by hand so that the factory for the sound output can count
        // its calls. The counter is captured by reference and therefore declared before the
        // services that keep the factory.
        comptelot::Services::Parts parts;
        parts.folder = t.folder;
        parts.dialogs = std::make_unique<RecordingDialogs>();
        parts.newRandom = [] { return std::make_unique<ScriptedRandom>(nullptr); };
        parts.today = [] { return QDate(2007, 3, 5); };
        auto log = t.sounds;
        parts.newSoundOutput = [&made, log] {
            ++made;
            return std::make_unique<RecordingSound>(log);
        };
        parts.newPrinter = [] { return nullptr; };
        comptelot::Services services(std::move(parts));
        MainWindow main(services);
        main.show();
        // Turned on because OLE2 below would otherwise be dropped and the log would hold one sound
        // instead of two.
        main.action(QStringLiteral("mnuSons"))->trigger();
        // Lets pending events run first, so that an output made late by the start-up would be
        // counted as well.
        testing::settle();
        QCOMPARE(made, 0);
        play(main, QStringLiteral("frmNiveau1"), RecordingKey::spokenNumber(1));
        play(main, QStringLiteral("frmNiveau2"), RecordingName::OLE2);
        // Two plays from different windows share one output.
        QCOMPARE(made, 1);
        QCOMPARE(t.sounds->size(), 2);
    }

    // Sounds that overlap are added together and none is cut short; once the last
    // has been given out there is nothing to read (no silence is queued ahead of the
    // next sound), and the next sound added is given out from its first frame.
    void mixerAddsOverlappingSoundsAndGivesNoSilence() {
        // Interleaved stereo samples, 4 bytes a frame: a has 2 frames and b has 3, so 12 bytes are
        // available, the length of the longer sound and not the sum.
        auto a = std::make_shared<QList<qint16>>(QList<qint16>{1000, -1000, 30000, 30000});
        auto b = std::make_shared<QList<qint16>>(QList<qint16>{5, 6, 10000, -10000, 7, 8});
        Mixer mixer;
        // Unbuffered, so that QIODevice does not read ahead into a buffer of its own and each read
        // below shows what the mixer itself gives out.
        mixer.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        QCOMPARE(mixer.bytesAvailable(), qint64(0));
        mixer.add(a);
        mixer.add(b);
        QVERIFY(mixer.busy());
        QCOMPARE(mixer.bytesAvailable(), qint64(12));
        QByteArray out(4 * 4, 'x');
        QCOMPARE(mixer.read(out.data(), 6), qint64(4));                  // whole frames only
        QCOMPARE(mixer.read(out.data() + 4, out.size() - 4), qint64(8)); // up to b's end
        const auto* s = reinterpret_cast<const qint16*>(out.constData());
        // Sample by sample: 1000 + 5 = 1005, -1000 + 6 = -994, 30000 + 10000 is held at 32767
        // instead of wrapping round, 30000 - 10000 = 20000, then 7 and 8 from b alone.
        QCOMPARE((QList<qint16>{s[0], s[1], s[2], s[3], s[4], s[5]}),
                 (QList<qint16>{1005, -994, 32767, 20000, 7, 8}));
        QVERIFY(!mixer.busy());
        QCOMPARE(mixer.read(out.data(), out.size()), qint64(0));
        // The same samples are added a second time and start again from their first frame. The
        // pointer s still looks into out, so it sees the bytes of the new read.
        mixer.add(a);
        QCOMPARE(mixer.read(out.data(), out.size()), qint64(8));
        QCOMPARE((QList<qint16>{s[0], s[1], s[2], s[3]}),
                 (QList<qint16>{1000, -1000, 30000, 30000}));
    }

    void monoRecordingsPlayOnBothSides() {
        Wav mono;
        mono.formatTag = 1;
        mono.channels = 1;
        mono.sampleRate = 22050;
        mono.bitsPerSample = 16;
        // Two little-endian samples, 1 and -1. The length is given because the text holds a zero
        // byte, at which it would otherwise end. Each sample comes out twice, once for the left
        // and once for the right.
        mono.data = QByteArray("\x01\x00\xff\xff", 4);
        const StereoSamples stereo = toStereo(mono);
        QVERIFY(stereo);
        QCOMPARE(*stereo, (QList<qint16>{1, 1, -1, -1}));
        // Only the sample size changes, so the empty result is due to the 8 bits alone.
        mono.bitsPerSample = 8;
        QVERIFY(!toStereo(mono));
    }

    void wavReaderRefusesDamagedFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        // Each damaged file but the empty one is made from a real recording. The replaced tags
        // keep their four bytes, so everything after them stays at its offset.
        const QByteArray good = resourceBytes(QStringLiteral("frmFin"), QStringLiteral("OLE1"));
        QTest::newRow("not RIFF") << QByteArray("RIFX") + good.mid(4);
        QTest::newRow("not WAVE") << good.left(8) + "AVI " + good.mid(12);
        // One byte short is enough: the data chunk then announces more than the file holds.
        QTest::newRow("cut in the data") << good.left(good.size() - 1);
        QTest::newRow("header only") << good.left(12);
        QTest::newRow("empty") << QByteArray();
    }
    void wavReaderRefusesDamagedFiles() {
        QFETCH(QByteArray, bytes);
        QVERIFY(!parseWav(bytes));
    }
};

COMPTELOT_TEST_MAIN(TestRecordings)
#include "tst_recordings.moc"
