// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One level window driven through its controls by their object names, as a pupil
// (or an outside tool) drives it; LevelFixture adds a main window with a pupil chosen.

#include "app/MainWindow.h"
#include "data/TextFiles.h"
#include "levels/LevelWindow.h"
#include "state/LevelCatalogue.h"
#include "support/TestHelpers.h"
#include "support/TestServices.h"
#include "ui/Look.h"
#include "ui/SquareLabel.h"
#include "ui/TextBox.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace testing {

inline const QColor kWhite(255, 255, 255);
inline const QColor kYellow(255, 255, 0);
inline const QColor kBlue(0, 0, 255);
inline const QColor kGreen(0, 255, 0);

// Whether the pupil answers a level by colouring squares (else by typing).
inline bool colouring(int level) {
    return comptelot::levelInfo(level).answer == comptelot::AnswerKind::SquaresToColour;
}

// The right answer for each input of an exercise (each block of squares a pupil
// colours, or each box): a number each where there are as many inputs as numbers,
// else their sum in the one input.
inline QList<int> rightAnswers(const comptelot::levels::Exercise& exercise) {
    const QList<int>& numbers = exercise.numbers();
    const auto inputs = exercise.colouring() ? exercise.blocks().size() : exercise.boxes().size();
    if (inputs == numbers.size()) {
        return numbers;
    }
    int sum = 0;
    for (int n : numbers) {
        sum += n;
    }
    return {sum};
}
// The object names of the inputs: the blocks Carré, Carré1..., the boxes Text1, Text2...
inline QString blockName(int b) {
    return b == 0 ? QStringLiteral("Carré") : QStringLiteral("Carré%1").arg(b);
}
inline QString boxName(int i) {
    return QStringLiteral("Text%1").arg(i + 1);
}

// The column "level" with one row per level of the catalogue.
inline void levelRows() {
    QTest::addColumn<int>("level");
    for (const comptelot::LevelInfo& level : comptelot::kLevels) {
        QTest::addRow("level %d", level.number) << level.number;
    }
}

// Drives one level window of a main window that the test owns.
template <class W = comptelot::levels::LevelWindow> struct LevelDriver {
    TestServices& t;
    comptelot::MainWindow& main;
    int level;
    W* w = nullptr;

    LevelDriver(TestServices& t, comptelot::MainWindow& main, int level)
        : t(t), main(main), level(level) {}

    // The level button of the main window.
    W* open() {
        child<QPushButton>(&main, QStringLiteral("cmd%1").arg(level))->click();
        w = qobject_cast<W*>(window(comptelot::levels::LevelWindow::windowName(level)));
        return w;
    }
    template <class T = QWidget> T* get(const QString& name) const {
        T* found = child<T>(w, name);
        if (!found) {
            qFatal("no control %s", qPrintable(name));
        }
        return found;
    }
    ui::SquareLabel* square(int i) const {
        return get<ui::SquareLabel>(ui::indexed(QStringLiteral("Carré"), i));
    }
    ui::SquareLabel* square1(int i) const {
        return get<ui::SquareLabel>(ui::indexed(QStringLiteral("Carré1"), i));
    }
    ui::TextBox* box(const QString& name = QStringLiteral("Text1")) const {
        return get<ui::TextBox>(name);
    }
    void clickLabel(const QString& name) { QTest::mouseClick(get(name), Qt::LeftButton); }
    void press(const char* name) { get<QPushButton>(QString::fromUtf8(name))->click(); }
    bool shown(const QString& name) const { return get(name)->isVisible(); }
    bool enabled(const QString& name) const { return get(name)->isEnabled(); }
    QString text(const QString& name) const { return get<QLabel>(name)->text(); }
    QStringList played() const { return *t.sounds; }

    // Range label k, with the numbers of the exercises queued, then Commencer.
    void start(int k, const QList<int>& draws) {
        queue(k, draws);
        open();
        clickLabel(ui::indexed(QStringLiteral("NbTot"), k));
        press("CmdCommencer");
    }
    void queue(int k, const QList<int>& draws) {
        const int range = comptelot::levelInfo(level).ranges[k].drawMax;
        for (int n : draws) {
            t.queueRandom({TestServices::forDraw(n, range)});
        }
    }

    // Colours the squares of a block by clicking them (a second click takes the
    // colour off again).
    void colour(const QList<int>& indices, const QString& array = QStringLiteral("Carré")) {
        for (int i : indices) {
            QTest::mouseClick(get(ui::indexed(array, i)), Qt::LeftButton);
        }
    }
    void colourFirst(int count, const QString& array = QStringLiteral("Carré")) {
        QList<int> indices;
        for (int i = 0; i < count; ++i) {
            indices << i;
        }
        colour(indices, array);
    }
    int yellow(const QString& array = QStringLiteral("Carré")) const {
        int found = 0;
        for (int i = 0; auto* s = child<ui::SquareLabel>(w, ui::indexed(array, i)); ++i) {
            found += s->colour() == kYellow ? 1 : 0;
        }
        return found;
    }
    void uncolour(const QString& array = QStringLiteral("Carré")) {
        for (int i = 0; child<ui::SquareLabel>(w, ui::indexed(array, i)); ++i) {
            if (get<ui::SquareLabel>(ui::indexed(array, i))->colour() == kYellow) {
                colour({i}, array);
            }
        }
    }
    // Empties a box with editing keys and types the text into it.
    void retype(const QString& text, const QString& name = QStringLiteral("Text1")) {
        ui::TextBox* b = box(name);
        QTest::keyClick(b, Qt::Key_End);
        while (!b->text().isEmpty() && !b->isReadOnly()) {
            const QString before = b->text();
            QTest::keyClick(b, Qt::Key_Left, Qt::ShiftModifier);
            QTest::keyClick(b, Qt::Key_Delete);
            if (b->text() == before) {
                break;
            }
        }
        type(b, text);
    }

    // The answer of any level: right, or wrong (nothing coloured, boxes empty).
    void giveAnswer(bool right) {
        const comptelot::levels::Exercise& e = w->exercise();
        const QList<int> answers = rightAnswers(e);
        for (int i = 0; i < answers.size(); ++i) {
            if (e.colouring()) {
                uncolour(blockName(i));
                if (right) {
                    colourFirst(answers[i], blockName(i));
                }
            } else {
                retype(right ? QString::number(answers[i]) : QString(), boxName(i));
            }
        }
    }
    // One exercise: R right first, H wrong then right after help, W wrong twice.
    void exercise(QChar how) {
        giveAnswer(how == QLatin1Char('R'));
        press("cmdValider");
        if (how == QLatin1Char('R')) {
            return;
        }
        press("cmdAide");
        giveAnswer(how == QLatin1Char('H'));
        press("cmdValider");
    }
    // A whole series: one letter per exercise, Suivant between them.
    void series(const QString& answers) {
        for (int i = 0; i < answers.size(); ++i) {
            exercise(answers[i]);
            if (i + 1 < answers.size()) {
                press("cmdSuivant");
            }
        }
    }

    // One tick of Timer1 or Timer3, delivered as the timer would deliver it; true
    // when the screen named is open after it. The timer's own next tick is put off
    // by an hour, so that only delivered ticks count.
    bool tick(const char* timer, const QString& screen) {
        auto* t = get<QTimer>(QString::fromLatin1(timer));
        if (t->isActive() && t->interval() < 3600 * 1000) {
            t->start(3600 * 1000);
        }
        deliverTick(t);
        settle();
        return window(screen) != nullptr;
    }

    QByteArray resultsFile(const QString& name = QStringLiteral("L\xe9"
                                                                "a.txt")) const {
        return comptelot::data::readBytes(t.folder, name).value_or(QByteArray());
    }

    // The window as drawn; with COMPTELOT_SCREENSHOTS set to a folder, the picture
    // is kept there under the name given.
    QImage grab(const QString& name) const { return drawn(w, name); }
};

struct OwnedMainWindow {
    TestServices ownServices;
    comptelot::MainWindow ownMain{*ownServices.services};
};

// Its own services and main window, with a class and pupil chosen and the levels open.
template <class W = comptelot::levels::LevelWindow>
struct LevelFixture : OwnedMainWindow, LevelDriver<W> {
    explicit LevelFixture(int level, bool sound = false,
                          const QString& pupil = QStringLiteral("Léa"))
        : LevelDriver<W>(ownServices, ownMain, level) {
        ownMain.setClassName(QStringLiteral("CP"));
        ownMain.setPupilName(pupil);
        ownMain.setLevelsEnabled(true);
        ownMain.action(QStringLiteral("mnuSons"))->setChecked(sound);
        ownMain.show();
    }
    ~LevelFixture() { ownMain.windows().destroyAll(); }
};

} // namespace testing
