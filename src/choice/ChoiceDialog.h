// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/Names.h"
#include "data/TextFiles.h"
#include "ui/Window.h"

#include <QColor>
#include <QRect>
#include <QStringList>

namespace ui {
class ListCombo;
}

namespace comptelot {
class RunState;
}

namespace comptelot::choice {

// What differs between the class dialog and the pupil dialog: names, texts, places
// and messages. Both work the same way otherwise.
struct ChoiceLayout {
    QString name;
    QColor back;
    data::NameKind kind;
    QRect combo;
    QString newButtonName;
    QString newButtonText;
    QRect newButton;
    QRect addButton;
    QRect okButton;
    QString addHint; // Label1: how to add a name
    QRect addHintPlace;
    bool addHintFullHinting = false; // to fit its place (ui::LabelLook::fullHinting)
    QString listHint;                // Label3: how to choose in the list
    QRect listHintPlace;
    bool listHintFullHinting = false;
    QRect okHintPlace; // Label4: "Cliquez enfin sur OK."
    QString alreadyInList;
    QString sameNameListed; // %1: the listed name that differs only by case
    QString emptyAtAdd;
    QString emptyAtOk;
    QString notInList;
    QString saveFailed; // followed by the reason and kAskForHelp
    QString readFailed; // followed by the reason and kAskForHelp
};

// The class dialog frmEntréeChoixClasse and the pupil dialog frmEntréeChoixElève:
// a sorted list under an edit field (Combo1), a button that empties the field
// (Enter presses it), Ajouter, and OK (Escape presses it), which is the only way
// out: it needs a name that is in the list, adds the names added here (and the
// chosen one) to the list file and hands the name to the main window. The main
// window takes no input while the dialog is open.
//
// Several PCs may share the folder: OK adds to the file as it is now instead of
// writing the list read at opening, so no PC drops another's names. A failed save
// is told and never traps the pupil: the names it could not add leave the list
// again (a listed name can still be chosen, which needs no write); when the list
// file could not be read at all, or no listed name is left to choose, the choice
// holds without it.
class ChoiceDialog : public ui::Window {
    Q_OBJECT
public:
    ChoiceDialog(RunState& main, const ChoiceLayout& layout, const QString& caption);

protected:
    RunState& main() { return main_; }
    // Fills the list from the file as read; a file that could not be read is told
    // once the dialog shows (error is not empty).
    void fillList(const QStringList& items, const QString& error);

    // Adds the names to the list file (see SaveClassList); *listedAs gets each name
    // as the file holds it.
    virtual data::WriteResult saveList(const QStringList& names, QStringList* listedAs) = 0;
    // Hands the chosen name to the main window, after the list is saved.
    virtual void applyChoice(const QString& name) = 0;

private:
    void setupControls();
    void clearField();
    void add();
    void confirm();

    void tell(const QString& text, const QString& reason);

    RunState& main_;
    ChoiceLayout layout_;
    ui::ListCombo* combo_ = nullptr;
    QStringList added_;           // names added with Ajouter and not saved yet
    bool listUnreadable_ = false; // the list file is there but could not be read
    bool saving_ = false;         // OK is saving: a second OK waits for its end
};

} // namespace comptelot::choice
