// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "state/RunState.h"
#include "tools/Calculator.h"
#include "ui/WindowRegistry.h"

#include <QMainWindow>
#include <QStringList>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace comptelot {

namespace app {
struct TeacherItem;
}

// frmDébut, the start-up window and the hub of the run. It holds the run state and
// shows it in its controls: the class and pupil names are the texts of lblClasse and
// lblNomElève, the sound option is the check mark of mnuSons, teacher access is the
// enabled state of the teacher items, and the level buttons cmd1, cmd2... (one
// per level of the catalogue) are enabled together. Other windows read and change that state
// through RunState.
class MainWindow : public QMainWindow, public RunState {
    Q_OBJECT
public:
    explicit MainWindow(Services& services, QWidget* parent = nullptr);
    ~MainWindow() override;

    Services& services() override { return services_; }
    ui::WindowRegistry& windows() override { return windows_; }
    QWidget* dialogParent() override { return this; }

    QString className() const override;
    void setClassName(const QString& name) override;
    QString pupilName() const override;
    void setPupilName(const QString& name) override;
    QString chosenPupil() const override { return chosenPupil_; }
    void setChosenPupil(const QString& name) override { chosenPupil_ = name; }

    bool soundOn() const override;
    bool resultsReadable() const override;
    void setResultsReadable(bool on) override; // mnuLectRésultElève
    bool levelsEnabled() const override;
    void setLevelsEnabled(bool on) override; // every cmdN, always together
    void setTeacherItemsEnabled(bool on) override;
    // The right password: each teacher item opens when what it needs is chosen.
    void openTeacherItems();
    // The teacher items' object names (app/TeacherItems.h), in their table's order.
    static const QStringList& teacherItemNames();

    QAction* action(const QString& name) const;

    void lock(QWidget* window) override;
    void unlock() override;
    void showToFront();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setupControls(QWidget* client);
    void setupMenus();
    QAction* addItem(QMenu* menu, const QString& name, const QString& caption);
    QAction* addBarCommand(const QString& name, const QString& caption);
    void openingSteps();
    void blinkTitle();

    void chooseClass();
    void choosePupil();
    void quitNow();
    void release(QObject* window);

    Services& services_;
    ui::WindowRegistry windows_;
    QString chosenPupil_;
    QList<QObject*> lockedBy_;
    tools::CalcMemory calcMemory_; // the calculator's pending operator and constant
    int blinkCount_ = 0;

    QLabel* title_ = nullptr;        // lblTitre, blinking
    QLabel* pupilLabel_ = nullptr;   // lblNomElève
    QLabel* classLabel_ = nullptr;   // lblClasse
    QLabel* choosePrompt_ = nullptr; // Label8: choose the class and the name first
    QList<QPushButton*> levelButtons_;
    QAction* soundItem_ = nullptr;        // mnuSons: its check mark is the sound option
    QAction* pupilResultsItem_ = nullptr; // mnuLectRésultElève
    struct TeacherAction {
        const app::TeacherItem* item;
        QAction* action;
    };
    QList<TeacherAction> teacherItems_; // in the table's order
    QTimer* blinkTimer_ = nullptr;      // Timer1
};

} // namespace comptelot
