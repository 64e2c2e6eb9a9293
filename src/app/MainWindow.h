// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/WindowRegistry.h"

#include <QMainWindow>
#include <QStringList>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace comptelot {

class Services;

// frmDébut, the start-up window and the hub of the run. The whole run state lives
// in its controls: the class and pupil names are the texts of lblClasse and
// lblNomElève, the sound option is the check mark of mnuSons, teacher access is the
// enabled state of the teacher items, and the level buttons cmd1 to cmd7 are
// enabled together. Other windows read and change that state through the accessors
// below; they reach the services (files, dialogs, sound, printer) through it too.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Services& services, QWidget* parent = nullptr);
    ~MainWindow() override;

    Services& services() { return services_; }
    ui::WindowRegistry& windows() { return windows_; }

    QString className() const;
    void setClassName(const QString& name);
    QString pupilName() const;
    void setPupilName(const QString& name);

    // The pupil name kept by the pupil dialog's last successful OK in this run; empty
    // until then. It outlives the dialog (the print command reads it).
    QString chosenPupil() const { return chosenPupil_; }
    void setChosenPupil(const QString& name) { chosenPupil_ = name; }

    bool soundOn() const;
    bool resultsReadable() const;
    void setResultsReadable(bool on); // mnuLectRésultElève
    bool levelsEnabled() const;
    void setLevelsEnabled(bool on);   // cmd1 to cmd7, always together
    void setTeacherItemsEnabled(bool on);
    static const QStringList& teacherItemNames();

    QAction* action(const QString& name) const;

    // The dialogs and result windows take the main window's input away while they
    // are open (lock) and give it back when they close (unlock). However a window
    // that took it goes, the input comes back once no such window is left.
    void lock(QWidget* window);
    void unlock();
    void showToFront();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setupControls(QWidget* client);
    void setupMenus();
    QAction* addItem(QMenu* menu, const QString& name, const QString& caption);
    QAction* addBarCommand(const QString& name, const QString& caption);
    void openingSteps();
    void tick();

    void chooseClass();
    void choosePupil();
    void quitNow();
    void release(QObject* window);

    Services& services_;
    ui::WindowRegistry windows_;
    QString chosenPupil_;
    QList<QObject*> lockedBy_;
    int blinkCount_ = 0;

    QLabel* lblTitre_ = nullptr;
    QLabel* lblNomEleve_ = nullptr;
    QLabel* lblClasse_ = nullptr;
    QLabel* label8_ = nullptr;
    QList<QPushButton*> levelButtons_;
    QTimer* timer1_ = nullptr;
};

} // namespace comptelot
