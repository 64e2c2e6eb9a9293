// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Dialogs.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

// Shows modal Qt boxes and turns their outcome into an Answer or a string. Each box lives on the
// stack for one exec() call, which returns once the user has closed it, so nothing is kept between
// calls.
static QMessageBox::Icon toQt(Icon icon) {
    switch (icon) {
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

Answer QtDialogs::message(QWidget* parent, const QString& text, Icon icon, Buttons buttons,
                          const QString& title) {
    QMessageBox box(toQt(icon), title, text, QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("messageBox"));
    // Keeps Qt from guessing that a text with tags is rich text.
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OK"));
    QPushButton* cancel = nullptr;
    if (buttons == Buttons::OkCancel) {
        cancel = box.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
        cancel->setObjectName(QStringLiteral("Annuler"));
        box.setEscapeButton(cancel);
    } else {
        // Escape, or closing the window, then counts as a click on OK, so a box with one button
        // answers Ok; with two, the same act answers Cancel.
        box.setEscapeButton(ok);
    }
    box.setDefaultButton(ok);
    box.exec();
    return box.clickedButton() == ok ? Answer::Ok : Answer::Cancel;
}

QString QtDialogs::input(QWidget* parent, const QString& prompt, const QString& title) {
    QInputDialog box(parent);
    box.setObjectName(QStringLiteral("inputBox"));
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setTextValue(QString());
    box.setOkButtonText(QStringLiteral("OK"));
    box.setCancelButtonText(QStringLiteral("Annuler"));
    if (box.exec() != QDialog::Accepted) {
        // An accepted but empty field also gives an empty string, so a caller that tests isEmpty()
        // cannot tell it from a cancel.
        return QString();
    }
    return box.textValue();
}

} // namespace ui
