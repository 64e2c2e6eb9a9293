// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QLabel>

namespace ui {

// A framed label that reports clicks: the squares that pupils colour, the range
// labels of the levels. The colour is the label's background; the index is its
// place in its control array. A square in any colour but white is "checked".
//
// For the keyboard and assistive technology: an interactive square reports Space
// and Enter as a click (a mouse click still moves no focus; ArrowGroup gives it its
// tab stop and arrow keys), and is seen as a check box, or a radio button for a
// choice (the range labels), that can be pressed while it is enabled; a square
// that only shows something is a check box without action. Its value is the name
// of its colour (colourName), when it has one.
class SquareLabel : public QLabel {
    Q_OBJECT
public:
    enum class Role { Square, Choice };

    SquareLabel(int index, QWidget* parent = nullptr);

    QColor colour() const;
    void setColour(const QColor& colour);
    // The colour said to assistive technology ("jaune"); empty for none.
    void setColourName(const QString& name);
    QString colourName() const { return colourName_; }
    bool isChecked() const;

    Role role() const { return role_; }
    void setRole(Role role) { role_ = role; }
    // Whether a click does something (a pupil colours it, or it is a choice).
    bool isInteractive() const { return interactive_; }
    void setInteractive(bool interactive) { interactive_ = interactive; }

    // What a click does, from the keyboard or an assistive technology: clicked(),
    // if the square is interactive and enabled.
    void activate();

    // Whether a SquareReader that has the focus is on this square: assistive
    // technology then sees the square as focused.
    bool isRead() const { return read_; }
    void setRead(bool read) { read_ = read; }

Q_SIGNALS:
    void clicked(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int index_;
    Role role_ = Role::Square;
    bool interactive_ = false;
    bool read_ = false;
    QString colourName_;
};

} // namespace ui
