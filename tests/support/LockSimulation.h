// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Several PCs saving into one shared file, simulated in one process in a chosen
// interleaving: each PC runs the program's own writers (appendBytes, deleteFile) on
// a thread of its own, and stops before each of its file calls until the schedule
// lets it go on. The schedule (a seeded generator, or a fuzzer's bytes) picks which PC
// makes the next call, freezes a PC for a while (its lock may then be taken from
// it) or kills it (none of its later calls does anything). Time is the lock's fake
// clock: it moves when a PC waits, or when every PC left is frozen.
//
// At the end, the file must hold every record whose save was told done, unless a
// deletion took effect after it, and no record that a deletion took away; no record
// twice, in the order their saves took effect.

#include "LockFakes.h"
#include "data/FolderLock.h"
#include "data/LockWait.h"
#include "data/TextFiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace simulation {

using namespace comptelot::data;

// Where the schedule's choices come from.
class Choices {
public:
    virtual ~Choices() = default;
    // A number in [0, bound).
    virtual unsigned next(unsigned bound) = 0;
};

class SeededChoices : public Choices {
public:
    explicit SeededChoices(quint32 seed) : generator_(seed) {}
    unsigned next(unsigned bound) override { return generator_.bounded(bound); }

private:
    QRandomGenerator generator_;
};

// A fuzzer's input: each byte one choice; 0 once it is used up.
class ByteChoices : public Choices {
public:
    ByteChoices(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    unsigned next(unsigned bound) override { return at_ < size_ ? data_[at_++] % bound : 0; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

struct Setup {
    int pcs = 2;
    int operations = 3;    // per PC; each a deletion one time in four, else an append
    bool freezes = true;   // PCs frozen at any call, for 3, 9 or 30 s
    bool kills = false;    // one PC killed at a call
    int maxSteps = 400000; // a run that takes more has hung
};

struct Outcome {
    bool ok = true;
    QString failure;
    int steps = 0;
    int told = 0; // saves told done
    int freezes = 0;
    int kills = 0;
    int lockLosses = 0; // commits that found their lock taken and started over
};

class Simulation : public LockWait {
public:
    Simulation(const QDir& folder, const Setup& setup, Choices& choices)
        : folder_(folder), setup_(setup), choices_(choices) {}

    Outcome run() {
        clearFolder();
        const int lostBefore = locksLostBeforeCommit();
        LockWait* previous = &lockWait();
        setLockWait(this);
        for (int id = 0; id < setup_.pcs; ++id) {
            pcs_.push_back(std::make_unique<Pc>(*this, id));
        }
        for (auto& pc : pcs_) {
            Pc* p = pc.get();
            p->thread = std::thread([this, p] { pcMain(*p); });
        }
        schedule();
        for (auto& pc : pcs_) {
            pc->thread.join();
        }
        setLockWait(previous);
        outcome_.lockLosses = locksLostBeforeCommit() - lostBefore;
        if (outcome_.ok) {
            check();
        }
        outcome_.steps = step_;
        return outcome_;
    }

    // LockWait: a PC that waits lets the others go on; its wait moves the clock.
    void repeat(int intervalMs, const std::function<bool()>& retry) override {
        do {
            clock_.advance(intervalMs);
            yieldTurn(current());
        } while (!retry());
    }

private:
    struct Save {
        QByteArray record; // empty for a deletion
        bool told = false;
        int committedAt = -1; // the step of its rename, -1 when it took no effect
    };

    class Pc;

    // The system's file calls, each made only when the schedule lets this PC go on.
    class Calls : public FileCalls {
    public:
        Calls(Simulation& sim, Pc& pc) : sim_(sim), pc_(pc) {}
        int makeFolder(const QByteArray& p) override {
            return enter() ? EIO : FileCalls::makeFolder(p);
        }
        int removeFolder(const QByteArray& p) override {
            return enter() ? EIO : FileCalls::removeFolder(p);
        }
        int createNew(const QByteArray& p, const QByteArray& b, bool durable) override {
            // Not fsynced: the simulation tests the order of the calls, not the disk.
            (void)durable;
            return enter() ? EIO : FileCalls::createNew(p, b, false);
        }
        int remove(const QByteArray& p) override { return enter() ? EIO : FileCalls::remove(p); }
        int rename(const QByteArray& from, const QByteArray& to) override {
            if (enter()) {
                return EIO;
            }
            const int e = FileCalls::rename(from, to);
            if (e == 0 && pc_.save) {
                pc_.save->committedAt = sim_.step_;
            }
            return e;
        }
        int touch(const QByteArray& p) override { return enter() ? EIO : FileCalls::touch(p); }
        std::optional<LockEntry> look(const QByteArray& p) override {
            return enter() ? std::nullopt : FileCalls::look(p);
        }
        std::optional<QByteArray> readStart(const QByteArray& p) override {
            return enter() ? std::nullopt : FileCalls::readStart(p);
        }
        QList<QByteArray> list(const QByteArray& p, int* error) override {
            if (enter()) {
                *error = EIO;
                return {};
            }
            return FileCalls::list(p, error);
        }
        FileRead read(const QByteArray& p) override {
            if (enter()) {
                FileRead failed;
                failed.status = ReadStatus::Failed;
                failed.error = QStringLiteral("killed");
                return failed;
            }
            return FileCalls::read(p);
        }
        WriteResult syncFolder(const QByteArray&) override {
            return enter() ? WriteResult{false, QStringLiteral("killed")} : WriteResult{};
        }
        bool processGone(qint64) override { return false; }
        bool renewsInBackground() const override { return false; }

    private:
        // True when the PC was killed: the call does nothing.
        bool enter() {
            sim_.yieldTurn(pc_.id);
            ++sim_.step_;
            return pc_.killed;
        }
        Simulation& sim_;
        Pc& pc_;
    };

    class Pc {
    public:
        Pc(Simulation& sim, int id_) : id(id_), calls(sim, *this) {}
        int id;
        Calls calls;
        std::thread thread;
        bool done = false;
        bool killed = false;
        qint64 frozenUntil = 0;
        Save* save = nullptr; // the save under way
    };

    static int& currentId() {
        thread_local int id = -1;
        return id;
    }
    int current() const { return currentId(); }

    const QString kFile = QStringLiteral("Tom.txt");

    void clearFolder() {
        QDir(folder_.filePath(kFile + QStringLiteral(".lock"))).removeRecursively();
        QFile::remove(folder_.filePath(kFile));
    }

    void pcMain(Pc& pc) {
        currentId() = pc.id;
        waitTurn(pc.id);
        {
            LockSeams seams(&clock_, &pc.calls);
            for (int i = 0; i < setup_.operations && !pc.killed; ++i) {
                const bool deletion = choiceOf(4) == 0;
                Save* save = nullptr;
                {
                    std::lock_guard<std::mutex> hold(savesMutex_);
                    saves_.push_back(std::make_unique<Save>());
                    save = saves_.back().get();
                }
                if (!deletion) {
                    save->record = QStringLiteral("PC%1 save %2\r\n").arg(pc.id).arg(i).toLatin1();
                }
                pc.save = save;
                const WriteResult done = deletion ? deleteFile(folder_, kFile)
                                                  : appendBytes(folder_, kFile, save->record);
                pc.save = nullptr;
                save->told = done.ok && !pc.killed;
                outcome_.told += save->told ? 1 : 0;
            }
        }
        std::lock_guard<std::mutex> hold(mutex_);
        pc.done = true;
        turn_ = -1;
        changed_.notify_all();
    }

    // A choice made by the PC that runs, under the schedule's lock.
    unsigned choiceOf(unsigned bound) {
        std::lock_guard<std::mutex> hold(choicesMutex_);
        return choices_.next(bound);
    }

    void waitTurn(int id) {
        std::unique_lock<std::mutex> hold(mutex_);
        changed_.wait(hold, [&] { return turn_ == id; });
    }

    void yieldTurn(int id) {
        std::unique_lock<std::mutex> hold(mutex_);
        turn_ = -1;
        changed_.notify_all();
        changed_.wait(hold, [&] { return turn_ == id; });
    }

    void schedule() {
        static const qint64 freezeMs[] = {3000, 9000, 30000};
        for (;;) {
            std::vector<Pc*> ready;
            std::vector<Pc*> frozen;
            for (auto& pc : pcs_) {
                if (pc->done) {
                    continue;
                }
                (pc->frozenUntil > clock_.ms ? frozen : ready).push_back(pc.get());
            }
            if (ready.empty() && frozen.empty()) {
                return;
            }
            if (step_ > setup_.maxSteps) {
                fail(QStringLiteral("the PCs did not end after %1 calls").arg(step_));
                // Let every PC run to its end without effects.
                for (auto& pc : pcs_) {
                    pc->killed = true;
                    pc->frozenUntil = 0;
                }
                continue;
            }
            if (ready.empty()) {
                qint64 thaw = frozen.front()->frozenUntil;
                for (Pc* pc : frozen) {
                    thaw = std::min(thaw, pc->frozenUntil);
                }
                clock_.ms = thaw;
                continue;
            }
            Pc* next = ready[choiceOf(unsigned(ready.size()))];
            if (setup_.freezes && outcome_.freezes < 4 && choiceOf(12) == 0) {
                next->frozenUntil = clock_.ms + freezeMs[choiceOf(3)];
                ++outcome_.freezes;
                continue;
            }
            if (setup_.kills && outcome_.kills == 0 && !next->killed && choiceOf(48) == 0) {
                next->killed = true;
                ++outcome_.kills;
            }
            std::unique_lock<std::mutex> hold(mutex_);
            turn_ = next->id;
            changed_.notify_all();
            changed_.wait(hold, [&] { return turn_ == -1; });
        }
    }

    void fail(const QString& why) {
        if (outcome_.ok) {
            outcome_.ok = false;
            outcome_.failure = why;
        }
    }

    void check() {
        const FileRead now = FileCalls().read(QFile::encodeName(folder_.filePath(kFile)));
        if (now.status == ReadStatus::Failed) {
            fail(QStringLiteral("the file cannot be read: %1").arg(now.error));
            return;
        }
        int lastDeletion = -1;
        std::map<QByteArray, int> committed; // record: step of its commit
        for (const auto& save : saves_) {
            if (save->committedAt < 0) {
                continue;
            }
            if (save->record.isEmpty()) {
                lastDeletion = std::max(lastDeletion, save->committedAt);
            } else {
                committed[save->record] = save->committedAt;
            }
        }
        QList<QByteArray> records;
        for (const QByteArray& line : now.bytes.split('\n')) {
            if (!line.isEmpty()) {
                records << line + '\n';
            }
        }
        int previous = -1;
        for (const QByteArray& record : records) {
            const auto found = committed.find(record);
            if (found == committed.end()) {
                fail(QStringLiteral("the file holds a record no save committed: %1")
                         .arg(QString::fromLatin1(record.trimmed())));
                return;
            }
            if (found->second < lastDeletion) {
                fail(QStringLiteral("a deleted record came back: %1")
                         .arg(QString::fromLatin1(record.trimmed())));
                return;
            }
            if (found->second <= previous) {
                fail(QStringLiteral("a record is twice or out of order: %1")
                         .arg(QString::fromLatin1(record.trimmed())));
                return;
            }
            previous = found->second;
        }
        for (const auto& save : saves_) {
            if (save->told && !save->record.isEmpty() && save->committedAt > lastDeletion &&
                !records.contains(save->record)) {
                fail(QStringLiteral("a record told saved is lost: %1")
                         .arg(QString::fromLatin1(save->record.trimmed())));
                return;
            }
        }
        if (outcome_.kills == 0 && QFileInfo::exists(folder_.filePath(kFile + ".lock"))) {
            fail(QStringLiteral("a lock was left behind"));
        }
    }

    QDir folder_;
    Setup setup_;
    Choices& choices_;
    testing::FakeClock clock_;
    std::vector<std::unique_ptr<Pc>> pcs_;
    std::vector<std::unique_ptr<Save>> saves_;
    std::mutex savesMutex_;
    std::mutex choicesMutex_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int turn_ = -1;
    int step_ = 0;
    Outcome outcome_;
};

} // namespace simulation
