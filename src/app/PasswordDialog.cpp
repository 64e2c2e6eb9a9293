// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PasswordDialog.h"

#include "app/MainWindow.h"
#include "app/TeacherPassword.h"
#include "state/Services.h"
#include "ui/AccessibleNames.h"
#include "ui/Dialogs.h"
#include "ui/Geometry.h"
#include "ui/Look.h"
#include "ui/TextBox.h"

#include <QLabel>

namespace comptelot::app {

namespace {
// Asks for the teacher's password and opens or closes the teacher items of the main window
// accordingly. The window is made through the main window's registry, and its constructor builds
// the controls and locks the main window. Both buttons then release that lock, empty the box and
// close the dialog.
const QString kName = QStringLiteral("frmMotDePasse");
} // namespace

PasswordDialog::PasswordDialog(MainWindow& main)
    : ui::Window(kName, QStringLiteral("Mot de passe"), ui::Frame::FixedNoClose, QSize(4290, 1770)),
      main_(main) {
    setupControls();
    // The main window stays disabled until unlock() is called or this window is destroyed, since
    // lock() also connects to the destroyed signal.
    main_.lock(this);
}

// Builds the controls as children of the given window, which therefore owns them; the returned
// pointers are only for connecting and reading them.
PasswordControls setupPasswordControls(ui::Window& window) {
    using ui::twRect;
    window.setFont(ui::timesFont(12));
    ui::setBackground(&window, QColor(0xFF, 0x80, 0x00));
    ui::LabelLook look;
    look.back = QColor(0xFF, 0xC0, 0x80);
    look.wrap = false;
    look.sizeToText = true;
    QLabel* label =
        ui::makeLabel(&window, QStringLiteral("lblMotDePasse"),
                      QStringLiteral("Tapez le mot de passe :"), twRect(360, 360, 2250, 285), look);

    auto* box = new ui::TextBox(&window);
    box->setObjectName(QStringLiteral("txtMotDePasse"));
    box->setGeometry(twRect(480, 960, 2055, 405));
    box->setMasked(true);
    box->setToolTip(QStringLiteral("Tapez le mot de passe dans cette zone."));
    ui::nameAfter(box, label);

    auto* okButton = ui::makeButton(&window, QStringLiteral("cmdOK"), QStringLiteral("&OK"),
                                    twRect(2760, 240, 1215, 495), ui::timesFont(12),
                                    QStringLiteral("Cliquez ici pour aller à la suite."));
    auto* cancelButton =
        ui::makeButton(&window, QStringLiteral("cmdAnnuler"), QStringLiteral("&Annuler"),
                       twRect(2760, 960, 1215, 495), ui::timesFont(12),
                       QStringLiteral("Cliquez ici pour annuler."));
    window.setDefaultButton(okButton);
    window.setEscapeButton(cancelButton);
    QWidget::setTabOrder(box, okButton);
    QWidget::setTabOrder(okButton, cancelButton);
    box->setFocus();
    return {box, okButton, cancelButton};
}

void PasswordDialog::setupControls() {
    const PasswordControls controls = setupPasswordControls(*this);
    passwordBox_ = controls.box;
    connect(controls.ok, &QPushButton::clicked, this, &PasswordDialog::ok);
    connect(controls.cancel, &QPushButton::clicked, this, &PasswordDialog::cancel);
}

void PasswordDialog::forgetTyped() {
    // setText drops the box's undo history with its text.
    passwordBox_->setText(QString());
}

void PasswordDialog::ok() {
    // Unlocking comes first, so the main window is enabled again whichever way the check goes. It
    // drops the locks of all windows, not only this one's.
    main_.unlock();
    QString typed = passwordBox_->text();
    forgetTyped();
    const bool right =
        checkPassword(main_.services().folder(), typed, main_.services().systemPasswordFile());
    // The local copy goes as soon as the check is over, before an error message is shown.
    wipe(typed);
    if (right) {
        // With a class chosen but no pupil, the items that need a pupil stay disabled even after
        // the right password.
        main_.openTeacherItems();
    } else {
        main_.services().dialogs().error(
            this, QStringLiteral("Vous n'avez pas tapé le bon mot de passe !"));
    }
    closeWindow();
    main_.showToFront();
}

void PasswordDialog::cancel() {
    main_.unlock();
    forgetTyped();
    // Cancelling withdraws access that an earlier right password gave, whereas a wrong password
    // leaves the items as they were.
    main_.setTeacherItemsEnabled(false);
    closeWindow();
}

void openPasswordDialog(MainWindow& main) {
    main.windows().open<PasswordDialog>(kName, &main, [&main] { return new PasswordDialog(main); });
}

} // namespace comptelot::app
