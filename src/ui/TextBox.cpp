// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TextBox.h"

#include "ui/AccessibleFilter.h"

#include <QKeyEvent>
#include <QValidator>

namespace ui {

namespace {

bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Every change of the text passes here (a paste, a drop, the middle button), and
// the line edit takes the text as it is left: only "0" to "9" stay.
class DigitsValidator final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override {
        QString kept;
        kept.reserve(input.size());
        int keptBeforeCursor = 0;
        for (qsizetype i = 0; i < input.size(); ++i) {
            if (isAsciiDigit(input.at(i))) {
                kept += input.at(i);
                if (i < pos) {
                    ++keptBeforeCursor;
                }
            }
        }
        if (kept.size() != input.size()) {
            input = kept;
            pos = keptBeforeCursor;
        }
        return Acceptable;
    }
};

} // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    caretFollowsFocus(this);
}

void TextBox::setDigitsOnly(bool backspaceKept) {
    keep_ = isAsciiDigit;
    backspaceKept_ = backspaceKept;
    setValidator(new DigitsValidator(this));
}

void TextBox::setMasked(bool masked) {
    setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    setStyleSheet(masked ? QStringLiteral("lineedit-password-character: 42;") : QString());
    if (masked) {
        keepSecret(this);
    }
}

void TextBox::focusInEvent(QFocusEvent* event) {
    // The caret placed by the focus is told with the focus, not before it.
    setArriving(this, true);
    QLineEdit::focusInEvent(event);
    setArriving(this, false);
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
