// SPDX-License-Identifier: GPL-3.0-or-later
// The lock and its commits in many interleavings of two and three PCs appending to
// and deleting one file, frozen and killed at any file call (support/LockSimulation.h).
// COMPTELOT_INTERLEAVINGS=N runs N interleavings a row instead of the suite's count.
#include "support/LockSimulation.h"
#include "support/TestHelpers.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

int runsPerRow() {
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("COMPTELOT_INTERLEAVINGS", &ok);
    return ok && asked > 0 ? asked : 40;
}

// On a folder in memory when the system has one: the simulation makes many calls.
QString scratchBase() {
    return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                     : QDir::tempPath();
}

} // namespace

class TestInterleavings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyToldSaveStays_data() {
        QTest::addColumn<int>("pcs");
        QTest::addColumn<int>("operations");
        QTest::addColumn<bool>("freezes");
        QTest::addColumn<bool>("kills");
        QTest::newRow("2 PCs") << 2 << 4 << false << false;
        QTest::newRow("2 PCs, frozen") << 2 << 4 << true << false;
        QTest::newRow("3 PCs, frozen") << 3 << 3 << true << false;
        QTest::newRow("2 PCs, frozen and killed") << 2 << 4 << true << true;
        QTest::newRow("3 PCs, frozen and killed") << 3 << 3 << true << true;
    }
    void everyToldSaveStays() {
        QFETCH(int, pcs);
        QFETCH(int, operations);
        QFETCH(bool, freezes);
        QFETCH(bool, kills);
        QTemporaryDir dir(scratchBase() + QStringLiteral("/comptelot-interleavings-XXXXXX"));
        QVERIFY(dir.isValid());
        simulation::Setup setup;
        setup.pcs = pcs;
        setup.operations = operations;
        setup.freezes = freezes;
        setup.kills = kills;
        const int runs = runsPerRow();
        int told = 0;
        int frozen = 0;
        int killed = 0;
        int losses = 0;
        for (int seed = 1; seed <= runs; ++seed) {
            simulation::SeededChoices choices(quint32(seed * 7919 + pcs));
            const simulation::Outcome outcome =
                simulation::Simulation(QDir(dir.path()), setup, choices).run();
            QVERIFY2(outcome.ok,
                     qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(outcome.failure)));
            told += outcome.told;
            frozen += outcome.freezes;
            killed += outcome.kills;
            losses += outcome.lockLosses;
        }
        qInfo("%d interleavings: %d saves told done, %d freezes, %d kills, %d locks taken "
              "from a frozen holder",
              runs, told, frozen, killed, losses);
        QVERIFY(told > 0);
        if (freezes && runs >= 20) {
            QVERIFY(frozen > 0);
        }
    }
};

COMPTELOT_TEST_MAIN(TestInterleavings)
#include "tst_interleavings.moc"
