// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace ui {

enum class Icon { None, Critical, Exclamation, Information, Question };
enum class Buttons { Ok, OkCancel };
enum class Answer { Ok, Cancel };

// Message boxes and the input box. The program uses real QMessageBox and
// QInputDialog; tests put a recording stand-in in their place.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual Answer message(QWidget* parent, const QString& text, Icon icon, Buttons buttons,
                           const QString& title) = 0;
    // The typed text; empty when the box is cancelled or closed.
    virtual QString input(QWidget* parent, const QString& prompt, const QString& title) = 0;

    // A refusal: critical icon, OK, title "Erreur".
    void error(QWidget* parent, const QString& text) {
        message(parent, text, Icon::Critical, Buttons::Ok, QStringLiteral("Erreur"));
    }
};

class QtDialogs final : public Dialogs {
public:
    Answer message(QWidget* parent, const QString& text, Icon icon, Buttons buttons,
                   const QString& title) override;
    QString input(QWidget* parent, const QString& prompt, const QString& title) override;
};

} // namespace ui
