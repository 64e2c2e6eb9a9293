// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace ui {

// Where a key moves among `count` items laid out in rows of `columns`, as described
// for ArrowGroup below: the next item that `usable` accepts in the key's direction,
// `from` itself when there is none; nullopt for a key that does not move.
std::optional<int> gridMove(int key, int from, int count, int columns,
                            const std::function<bool(int)>& usable);

// Controls that the keyboard reaches as one group, as radio buttons are: the group
// is one Tab stop (the member that last had the focus, at first the first one), and
// within it Right and Left move in reading order (from the end of a row to the start
// of the next, and back), Down and Up move one row (in a single row, as Right and
// Left), Home and End go to the first and the last member. Hidden and disabled
// members are passed over. Members are laid out in rows of `columns`.
class ArrowGroup : public QObject {
    Q_OBJECT
public:
    ArrowGroup(const QList<QWidget*>& members, int columns, QObject* parent);

    QWidget* tabStop() const;
    // Makes member i the group's Tab stop.
    void setTabStop(int index);
    // Gives the focus to member i, which becomes the Tab stop.
    void focus(int index);
    const QList<QPointer<QWidget>>& members() const { return members_; }

Q_SIGNALS:
    // A member has received the focus.
    void focused(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool usable(int index) const;

    QList<QPointer<QWidget>> members_;
    int columns_;
    int current_ = 0;
};

} // namespace ui
