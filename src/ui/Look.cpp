// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Look.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPushButton>

namespace ui {

namespace {

// QFrame draws a plain border in the text colour; a label's border stays black
// whatever colour its text takes (the blinking title, the coloured level labels).
class Label final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        if (frameShape() == QFrame::Box && frameShadow() == QFrame::Plain) {
            QPainter painter(this);
            const int w = lineWidth();
            const QColor black(Qt::black);
            const QRect r = rect();
            painter.fillRect(QRect(r.left(), r.top(), r.width(), w), black);
            painter.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), black);
            painter.fillRect(QRect(r.left(), r.top(), w, r.height()), black);
            painter.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), black);
        }
    }
};

} // namespace

QFont font(const QString& family, qreal points, bool bold, bool italic, bool underline) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStyleStrategy(QFont::PreferMatch);
    return f;
}

static void setRole(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette pal = widget->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, role, colour);
    }
    widget->setPalette(pal);
}

void setBackground(QWidget* widget, const QColor& colour) {
    setRole(widget, QPalette::Window, colour);
    setRole(widget, QPalette::Base, colour);
    if (qobject_cast<QAbstractButton*>(widget)) {
        setRole(widget, QPalette::Button, colour);
    }
    widget->setAutoFillBackground(true);
}

void setForeground(QWidget* widget, const QColor& colour) {
    setRole(widget, QPalette::WindowText, colour);
    setRole(widget, QPalette::Text, colour);
    setRole(widget, QPalette::ButtonText, colour);
}

QColor background(const QWidget* widget) {
    return widget->palette().color(QPalette::Active, QPalette::Window);
}

QColor foreground(const QWidget* widget) {
    return widget->palette().color(QPalette::Active, QPalette::WindowText);
}

void applyLabelLook(QLabel* label, const LabelLook& look) {
    label->setFont(look.font);
    setForeground(label, look.text);
    if (look.back) {
        setBackground(label, *look.back);
    }
    label->setAlignment(look.align);
    label->setWordWrap(look.wrap);
    if (look.framed) {
        label->setFrameShape(QFrame::Box);
        label->setFrameShadow(QFrame::Plain);
        label->setLineWidth(1);
    } else {
        label->setFrameShape(QFrame::NoFrame);
    }
    label->setTextFormat(Qt::PlainText);
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& place,
                  const LabelLook& look) {
    auto* label = new Label(text, parent);
    label->setObjectName(name);
    applyLabelLook(label, look);
    label->setGeometry(place);
    if (look.sizeToText) {
        label->adjustSize();
        label->move(place.topLeft());
    }
    return label;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& text,
                        const QRect& place, const QFont& font, const QString& tooltip) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFont(font);
    button->setGeometry(place);
    if (!tooltip.isEmpty()) {
        button->setToolTip(tooltip);
    }
    return button;
}

QString indexed(const QString& name, int index) {
    return name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

} // namespace ui
