// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace ui {

// A combo box whose sorted list always stays open under its edit field. Clicking
// an item (or moving to it with the arrow keys) puts it into the edit field. Items
// are inserted at their place in French alphabetical order, where accents and case
// do not push "Élodie" after "Zoé".
class ListCombo : public QWidget {
    Q_OBJECT
public:
    explicit ListCombo(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);

    QStringList items() const;
    int count() const;
    void addItem(const QString& item);        // at its sorted place
    void setItems(const QStringList& items);  // the whole list, sorted once
    void removeItem(const QString& item);     // every item equal to it
    bool contains(const QString& item) const; // exact, case-sensitive
    void clickItem(int row);                  // as a click on the row

    QLineEdit* edit() const { return edit_; }

    // Ordering used for the list: French collation, ties broken by exact text.
    static bool lessThan(const QString& a, const QString& b);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutChildren();
    bool walkList(int key);

    QLineEdit* edit_;
    QListWidget* list_;
    QEvent* editKey_ = nullptr; // the key event the edit field is handling
};

} // namespace ui
