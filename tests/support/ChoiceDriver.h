// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The class dialog or the pupil dialog, driven through Combo1 and its buttons as a
// pupil drives it.

#include "app/MainWindow.h"
#include "support/TestHelpers.h"
#include "ui/ListCombo.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

namespace testing {

// Triggers a main-window menu action, then drives the dialog it opens by looking up controls by
// object name at each call. A test starts with openChoice, acts through choose or addAndChoose,
// and reads the outcome from items, text and open.
inline const QString kClassDialog = QStringLiteral("frmEntréeChoixClasse");
inline const QString kPupilDialog = QStringLiteral("frmEntréeChoixElève");

struct ChoiceDriver {
    // Turns null when the dialog is destroyed, so open() can still be asked afterwards.
    QPointer<QWidget> window;

    ui::ListCombo* combo() const { return child<ui::ListCombo>(window, QStringLiteral("Combo1")); }
    QPushButton* button(const QString& name) const { return child<QPushButton>(window, name); }
    void typeName(const QString& text) const {
        combo()->edit()->setFocus();
        type(combo()->edit(), text);
    }
    void click(const QString& name) const { QTest::mouseClick(button(name), Qt::LeftButton); }
    void clickItem(const QString& item) const {
        QListWidget* list = combo()->findChild<QListWidget*>();
        // Case counts: "léa" does not find "Léa".
        const auto found = list->findItems(item, Qt::MatchExactly | Qt::MatchCaseSensitive);
        QVERIFY(!found.isEmpty());
        // The item's rectangle is in viewport coordinates, so the click goes to the viewport, not
        // the list.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(found.first()).center());
    }
    // Clicks a listed name, then OK.
    void choose(const QString& item) const {
        clickItem(item);
        click(QStringLiteral("cmdOK"));
    }
    // Types a new name, Ajouter, then chooses it.
    void addAndChoose(const QString& item) const {
        typeName(item);
        // The name must be listed once this click returns, since choose looks for it at once.
        click(QStringLiteral("cmdAjouter"));
        choose(item);
    }
    QStringList items() const { return combo()->items(); }
    QString text() const { return combo()->text(); }
    bool open() const { return window && window->isVisible(); }
};

inline ChoiceDriver openChoice(comptelot::MainWindow& main, const QString& menuItem,
                               const QString& name) {
    // The window is looked up after trigger() returns, so the dialog must not block inside it.
    main.action(menuItem)->trigger();
    return ChoiceDriver{testing::window(name)};
}

} // namespace testing
