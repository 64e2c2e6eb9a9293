// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The teacher items: the menu items that the right password opens for one command
// and that every teacher command closes again as it starts. One row per item, in
// the order the menus show them: the main window builds them from it, enables and
// disables them by it, and the password dialog opens each as its row says.

#include <QStringView>
#include <span>

namespace comptelot {
class RunState;
}

namespace comptelot::app {

// The main window's menu that holds the item.
enum class TeacherMenu { Pupils /* mnuElèves */, Options /* mnuOptions */ };

// What must be chosen for the password to open the item.
enum class TeacherNeeds { Pupil, Class };

struct TeacherItem {
    QStringView name;    // its object name
    QStringView caption; // its text, & before the access key
    TeacherMenu menu;
    TeacherNeeds needs;
    void (*command)(RunState& main);
};

// Every teacher item, in menu order within each menu.
std::span<const TeacherItem> teacherItems();

} // namespace comptelot::app
