// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/ChoiceDialog.h"

#include "app/MainWindow.h"
#include "app/Services.h"
#include "ui/Dialogs.h"
#include "ui/ListCombo.h"
#include "ui/Look.h"

#include <QPushButton>

namespace comptelot::data {

namespace {

const QColor kPurple(0x80, 0x00, 0x80);
const QColor kDarkRed(0xC0, 0x00, 0x00);
const QColor kPaleGreen(0xC0, 0xFF, 0xC0);

} // namespace

// The layout is copied, so a caller may pass a temporary, while main is kept by reference and must
// outlive the dialog. The list is still empty when this returns: a subclass fills it with
// fillList, after the controls exist.
ChoiceDialog::ChoiceDialog(MainWindow& main, const ChoiceLayout& layout, const QString& caption)
    : ui::Window(layout.name, caption, ui::Frame::FixedNoClose, QSize(6210, 4095)), main_(main),
      layout_(layout) {
    setFont(ui::timesFont(12));
    ui::setBackground(this, layout_.back);
    setupControls();
}

// Reads its names, texts and places from layout_, so it can run only once that member is set.
void ChoiceDialog::setupControls() {
    const QFont font = ui::timesFont(12);

    combo_ = new ui::ListCombo(this);
    combo_->setObjectName(QStringLiteral("Combo1"));
    combo_->setFont(font);
    combo_->setGeometry(layout_.combo);
    combo_->setToolTip(QStringLiteral("Tape ton nom à côté de Nouveau ou clique dans la liste."));

    QPushButton* clear =
        ui::makeButton(this, layout_.newButtonName, layout_.newButtonText, layout_.newButton, font,
                       QStringLiteral("Clique ici pour effacer la case d'à côté."));
    QPushButton* add = ui::makeButton(
        this, QStringLiteral("cmdAjouter"), QStringLiteral("&Ajouter"), layout_.addButton, font,
        QStringLiteral("Clique ici pour ajouter ton nom dans la liste."));
    QPushButton* ok =
        ui::makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"), layout_.okButton, font,
                       QStringLiteral("Clique ici pour retourner au jeu."));
    connect(clear, &QPushButton::clicked, this, &ChoiceDialog::clearField);
    connect(add, &QPushButton::clicked, this, &ChoiceDialog::add);
    connect(ok, &QPushButton::clicked, this, &ChoiceDialog::confirm);
    setDefaultButton(clear);
    setEscapeButton(ok);

    // One look is changed between the calls, so their order counts: Label1 is purple and centred,
    // Label3 purple and left-aligned, Label4 dark red and centred. The font and background carry
    // over to all three.
    ui::LabelLook look;
    look.font = ui::timesFont(12, true);
    look.text = kPurple;
    look.back = kPaleGreen;
    look.align = Qt::AlignHCenter | Qt::AlignTop;
    ui::makeLabel(this, QStringLiteral("Label1"), layout_.label1, layout_.label1Place, look);
    look.align = Qt::AlignLeft | Qt::AlignTop;
    ui::makeLabel(this, QStringLiteral("Label3"), layout_.label3, layout_.label3Place, look);
    look.align = Qt::AlignHCenter | Qt::AlignTop;
    look.text = kDarkRed;
    ui::makeLabel(this, QStringLiteral("Label4"), QStringLiteral("Cliquez enfin sur OK."),
                  layout_.label4Place, look);

    // Each call places its second widget after its first, so the pairs must follow one another to
    // give the chain list, clear, Ajouter, OK.
    setTabOrder(combo_, clear);
    setTabOrder(clear, add);
    setTabOrder(add, ok);
    combo_->setFocus();
}

// Appends without emptying the list first, and does not check the names; confirm checks the one
// that is chosen.
void ChoiceDialog::fillList(const QStringList& items) {
    for (const QString& item : items) {
        combo_->addItem(item);
    }
}

// The focus goes back to the field so that the next keys typed land there.
void ChoiceDialog::clearField() {
    combo_->setText(QString());
    combo_->setFocus();
}

// Adds the typed name to the list on screen; the file is not touched until confirm. The list is
// searched first, so a name already there gets that message even if checkName would refuse it.
void ChoiceDialog::add() {
    ui::Dialogs& dialogs = main_.services().dialogs();
    const QString text = combo_->text();
    if (combo_->contains(text)) {
        dialogs.error(this, layout_.alreadyInList);
    } else if (text.isEmpty()) {
        dialogs.error(this, layout_.emptyAtAdd);
    } else if (const NameProblem problem = checkName(layout_.kind, text);
               problem != NameProblem::None) {
        // The name would become part of a file name: refuse what could not name one.
        dialogs.error(this, refusalText(layout_.kind, problem));
    } else {
        combo_->addItem(text);
    }
    // The field is emptied after a refusal and after a success alike. A name just added must
    // therefore be picked from the list before OK, or confirm finds an empty field.
    combo_->setText(QString());
}

// Every refusal returns early, which leaves the dialog open, the main window locked and the field
// as it was, so the user can correct the choice.
void ChoiceDialog::confirm() {
    ui::Dialogs& dialogs = main_.services().dialogs();
    const QString text = combo_->text();
    if (text.isEmpty()) {
        dialogs.error(this, layout_.emptyAtOk);
        return;
    }
    if (!combo_->contains(text)) {
        dialogs.error(this, layout_.notInList);
        return;
    }
    // A name read from a list file edited elsewhere is checked again before any
    // file is named after it.
    if (const NameProblem problem = checkName(layout_.kind, text); problem != NameProblem::None) {
        dialogs.error(this, refusalText(layout_.kind, problem));
        return;
    }
    // The whole list is saved, so names added with Ajouter but not chosen are kept too. Saving
    // comes before applyChoice so that the main window never receives a name whose list could not
    // be written.
    if (!saveList(combo_->items())) {
        dialogs.error(this, layout_.saveFailed);
        return;
    }
    // The name is handed over while the main window is still locked, so it is in place when input
    // is accepted again.
    applyChoice(text);
    main_.unlock();
    closeWindow();
}

} // namespace comptelot::data
