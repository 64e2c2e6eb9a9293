// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Window.h"

#include <QList>
#include <QStringList>

class QLabel;
class QListView;
class QStringListModel;

namespace comptelot {
class RunState;
}

namespace ui {
class TextBox;
}

namespace comptelot::results {

// frmLectRésultElèves: the teacher types a level and lists, pupil after pupil of the
// current class, the results lines of that level. Each press of Afficher adds a
// block below the earlier ones; Effacer empties the list. The list is a view over a
// string model with rows of one height, so that tens of thousands of rows list at once.
class ClassResultsWindow : public ui::Window {
    Q_OBJECT
public:
    explicit ClassResultsWindow(RunState& main);

private:
    void setupLabels();
    void setupList();
    void setupButtons();
    void showLevel();      // cmdAfficher
    void clearRows();      // cmdEffacer
    void closeAndUnlock(); // cmdFermer

    RunState& main_;
    ui::TextBox* levelBox_ = nullptr; // txtNiveau
    QList<QLabel*> headings_;         // over the list
    QListView* list_ = nullptr;
    QStringListModel* model_ = nullptr;
};

} // namespace comptelot::results
