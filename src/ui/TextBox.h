// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>
#include <functional>

namespace ui {

// A one-line text box. The key filter sees typed characters only, as a pupil types
// them: editing keys that type nothing (Delete, arrows, Home, End) always work, and
// Backspace is kept or discarded on its own. Locked means read-only; masked shows
// a "*" for each character and tells assistive technology none of them (keepSecret).
// Assistive technology hears of the focus arriving in the box before its caret.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    // Keeps the digits "0" to "9" only, however the text arrives: typed, pasted,
    // pasted with the middle button or dropped; other characters are left out.
    void setDigitsOnly(bool backspaceKept);

    void setLocked(bool locked) { setReadOnly(locked); }
    void setMasked(bool masked);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<bool(QChar)> keep_;
    bool backspaceKept_ = true;
};

} // namespace ui
