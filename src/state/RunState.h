// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/WindowRegistry.h"

#include <QString>

class QWidget;

namespace comptelot {

class Services;

// What the windows of a run share: the chosen class and pupil, the sound option,
// the teacher switches, the open windows and the services. The main window holds
// it and shows it; every other window reads and changes it only through here.
class RunState {
public:
    virtual ~RunState() = default;

    virtual Services& services() = 0;
    virtual ui::WindowRegistry& windows() = 0;
    // The parent of the run's windows and of the message boxes they raise.
    virtual QWidget* dialogParent() = 0;

    virtual QString className() const = 0;
    virtual void setClassName(const QString& name) = 0;
    virtual QString pupilName() const = 0;
    virtual void setPupilName(const QString& name) = 0;
    // The pupil name kept by the pupil dialog's last successful OK in this run; empty
    // until then. It outlives the dialog (the print command reads it).
    virtual QString chosenPupil() const = 0;
    virtual void setChosenPupil(const QString& name) = 0;

    virtual bool soundOn() const = 0;
    virtual bool resultsReadable() const = 0;
    virtual void setResultsReadable(bool on) = 0;
    virtual bool levelsEnabled() const = 0;
    virtual void setLevelsEnabled(bool on) = 0; // all levels together
    virtual void setTeacherItemsEnabled(bool on) = 0;

    // The dialogs and result windows take the main window's input away while they
    // are open (lock) and give it back when they close (unlock). However a window
    // that took it goes, the input comes back once no such window is left.
    virtual void lock(QWidget* window) = 0;
    virtual void unlock() = 0;
};

} // namespace comptelot
