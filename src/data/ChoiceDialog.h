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
class MainWindow;
}

namespace comptelot::data {

// What differs between the class dialog and the pupil dialog: names, texts, places
// and messages. Both work the same way otherwise.
struct ChoiceLayout {
    QString name;
    QColor back;
    NameKind kind;
    QRect combo;
    QString newButtonName;
    QString newButtonText;
    QRect newButton;
    QRect addButton;
    QRect okButton;
    QString label1;
    QRect label1Place;
    QString label3;
    QRect label3Place;
    QRect label4Place;
    QString alreadyInList;
    QString emptyAtAdd;
    QString emptyAtOk;
    QString notInList;
    QString saveFailed;
};

// The class dialog frmEntréeChoixClasse and the pupil dialog frmEntréeChoixElève:
// a sorted list under an edit field (Combo1), a button that empties the field
// (Enter presses it), Ajouter, and OK (Escape presses it), which is the only way
// out: it needs a name that is in the list, writes the list file and hands the
// name to the main window. The main window takes no input while the dialog is open.
class ChoiceDialog : public ui::Window {
    Q_OBJECT
public:
    ChoiceDialog(MainWindow& main, const ChoiceLayout& layout, const QString& caption);

    ui::ListCombo* combo() const { return combo_; }

protected:
    MainWindow& main() { return main_; }
    void fillList(const QStringList& items);

    // Writes the list file; a failure is told to the user and keeps the dialog open.
    virtual WriteResult saveList(const QStringList& items) = 0;
    // Hands the chosen name to the main window, after the list is saved.
    virtual void applyChoice(const QString& name) = 0;

private:
    void setupControls();
    void clearField();
    void add();
    void confirm();

    MainWindow& main_;
    ChoiceLayout layout_;
    ui::ListCombo* combo_ = nullptr;
};

} // namespace comptelot::data
