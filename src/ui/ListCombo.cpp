// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ListCombo.h"

#include <QCollator>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>
#include <vector>

namespace ui {

ListCombo::ListCombo(QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), list_(new QListWidget(this)) {
    edit_->setObjectName(QStringLiteral("edit"));
    list_->setObjectName(QStringLiteral("list"));
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list_->setUniformItemSizes(true);
    setFocusProxy(edit_);
    edit_->installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { edit_->setText(item->text()); });
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && list_->hasFocus()) {
            edit_->setText(list_->item(row)->text());
        }
    });
}

QString ListCombo::text() const {
    return edit_->text();
}

void ListCombo::setText(const QString& text) {
    edit_->setText(text);
}

QStringList ListCombo::items() const {
    QStringList out;
    out.reserve(list_->count());
    for (int i = 0; i < list_->count(); ++i) {
        out << list_->item(i)->text();
    }
    return out;
}

int ListCombo::count() const {
    return list_->count();
}

namespace {

const QCollator& frenchCollator() {
    static const QCollator collator = [] {
        // Letters first, then accents, then case (lower case first), as in a French
        // dictionary; numbers by value, so that "CE2" comes before "CE10".
        QCollator c{QLocale(QLocale::French, QLocale::France)};
        c.setCaseSensitivity(Qt::CaseSensitive);
        c.setNumericMode(true);
        return c;
    }();
    return collator;
}

} // namespace

bool ListCombo::lessThan(const QString& a, const QString& b) {
    const int primary = frenchCollator().compare(a, b);
    if (primary != 0) {
        return primary < 0;
    }
    return a < b;
}

void ListCombo::addItem(const QString& item) {
    // A binary search over the rows: no copy of the list.
    int low = 0;
    int high = list_->count();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (lessThan(item, list_->item(mid)->text())) {
            high = mid;
        } else {
            low = mid + 1;
        }
    }
    list_->insertItem(low, item);
}

void ListCombo::setItems(const QStringList& items) {
    // Sorted once, each text's collation key made once: a long list loads in
    // n log n comparisons of keys, not n insertions into the list.
    struct Keyed {
        QCollatorSortKey key;
        const QString* text;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(items.size()));
    for (const QString& item : items) {
        keyed.push_back(Keyed{frenchCollator().sortKey(item), &item});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        const int primary = a.key.compare(b.key);
        return primary != 0 ? primary < 0 : *a.text < *b.text;
    });
    QStringList sorted;
    sorted.reserve(items.size());
    for (const Keyed& k : keyed) {
        sorted << *k.text;
    }
    list_->clear();
    list_->addItems(sorted);
}

void ListCombo::removeItem(const QString& item) {
    for (int i = list_->count() - 1; i >= 0; --i) {
        if (list_->item(i)->text() == item) {
            delete list_->takeItem(i);
        }
    }
}

bool ListCombo::contains(const QString& item) const {
    for (int i = 0; i < list_->count(); ++i) {
        if (list_->item(i)->text() == item) {
            return true;
        }
    }
    return false;
}

void ListCombo::clickItem(int row) {
    if (row < 0 || row >= list_->count()) {
        return;
    }
    list_->setCurrentRow(row);
    edit_->setText(list_->item(row)->text());
}

bool ListCombo::walkList(int key) {
    if (key != Qt::Key_Down && key != Qt::Key_Up) {
        return false;
    }
    if (list_->count() > 0) {
        int row = list_->currentRow() + (key == Qt::Key_Down ? 1 : -1);
        row = std::clamp(row, 0, list_->count() - 1);
        clickItem(row);
    }
    return true;
}

bool ListCombo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        if (walkList(static_cast<QKeyEvent*>(event)->key())) {
            return true;
        }
        // A key that the edit field leaves (Enter, Escape) comes up to the combo next.
        editKey_ = event;
    } else if (watched == edit_ && event->type() == QEvent::KeyRelease) {
        editKey_ = nullptr;
    }
    return QWidget::eventFilter(watched, event);
}

void ListCombo::keyPressEvent(QKeyEvent* event) {
    if (event == editKey_) {
        // Left by the edit field: it goes on to the window (default and cancel buttons).
        editKey_ = nullptr;
        event->ignore();
        return;
    }
    // Keys sent to the combo itself go to its edit field; the arrows walk the list.
    if (walkList(event->key())) {
        event->accept();
        return;
    }
    QCoreApplication::sendEvent(edit_, event);
    editKey_ = nullptr;
    // The edit field and the windows above it have had the key already.
    event->accept();
}

void ListCombo::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutChildren();
}

void ListCombo::layoutChildren() {
    const int editHeight = edit_->sizeHint().height();
    edit_->setGeometry(0, 0, width(), editHeight);
    list_->setGeometry(0, editHeight, width(), std::max(0, height() - editHeight));
}

} // namespace ui
