// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TextBox.h"

#include <QKeyEvent>

namespace ui {

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {}

void TextBox::setDigitsOnly(bool backspaceKept) {
    keep_ = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    backspaceKept_ = backspaceKept;
}

void TextBox::setMasked(bool masked) {
    setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    setStyleSheet(masked ? QStringLiteral("lineedit-password-character: 42;") : QString());
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Backspace) {
        if (!backspaceKept_) {
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString text = event->text();
    const bool typesCharacter = !text.isEmpty() && text.at(0).isPrint() &&
                                !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (typesCharacter && keep_) {
        for (QChar c : text) {
            if (!keep_(c)) {
                event->accept();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace ui
