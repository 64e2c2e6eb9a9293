// SPDX-License-Identifier: GPL-3.0-or-later
#include "choice/ChoiceDialog.h"

#include "state/RunState.h"
#include "state/Services.h"
#include "ui/AccessibleNames.h"
#include "ui/Colours.h"
#include "ui/Dialogs.h"
#include "ui/ListCombo.h"
#include "ui/Look.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace comptelot::choice {

using data::checkName;
using data::checkNewName;
using data::listedSameName;
using data::nameKey;
using data::NameProblem;
using data::normalisedName;
using data::refusalText;
using data::WriteResult;

namespace {

using ui::kPurple;
const QColor kDarkRed(0xC0, 0x00, 0x00);
const QColor kPaleGreen(0xC0, 0xFF, 0xC0);

const QString kAskForHelp = QStringLiteral("Demande de l'aide à ton maître ou à ta maîtresse.");

} // namespace

ChoiceDialog::ChoiceDialog(RunState& main, const ChoiceLayout& layout, const QString& caption)
    : ui::Window(layout.name, caption, ui::Frame::FixedNoClose, QSize(6210, 4095)), main_(main),
      layout_(layout) {
    setFont(ui::timesFont(12));
    ui::setBackground(this, layout_.back);
    setupControls();
}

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

    ui::LabelLook look;
    look.font = ui::timesFont(12, true);
    look.text = kPurple;
    look.back = kPaleGreen;
    look.align = Qt::AlignHCenter | Qt::AlignTop;
    look.fullHinting = layout_.addHintFullHinting;
    QLabel* label1 =
        ui::makeLabel(this, QStringLiteral("Label1"), layout_.addHint, layout_.addHintPlace, look);
    look.align = Qt::AlignLeft | Qt::AlignTop;
    look.fullHinting = layout_.listHintFullHinting;
    QLabel* label3 = ui::makeLabel(this, QStringLiteral("Label3"), layout_.listHint,
                                   layout_.listHintPlace, look);
    look.align = Qt::AlignHCenter | Qt::AlignTop;
    look.fullHinting = false;
    look.text = kDarkRed;
    QLabel* label4 =
        ui::makeLabel(this, QStringLiteral("Label4"), QStringLiteral("Cliquez enfin sur OK."),
                      layout_.okHintPlace, look);

    // The list and its edit field are named by the label beside them; the dialog's
    // other instructions are read with its name.
    ui::nameAfter(combo_->findChild<QListWidget*>(), label3);
    ui::nameAfter(combo_->edit(), label3);
    combo_->setAccessibleName(combo_->edit()->accessibleName());
    ui::describeWith(this, {label1, label4});

    setTabOrder(combo_, clear);
    setTabOrder(clear, add);
    setTabOrder(add, ok);
    combo_->setFocus();
}

void ChoiceDialog::fillList(const QStringList& items, const QString& error) {
    combo_->setItems(items);
    if (!error.isEmpty()) {
        listUnreadable_ = true;
        QTimer::singleShot(0, this, [this, error] { tell(layout_.readFailed, error); });
    }
}

void ChoiceDialog::tell(const QString& text, const QString& reason) {
    main_.services().dialogs().error(this,
                                     QStringLiteral("%1 : %2. %3").arg(text, reason, kAskForHelp));
}

void ChoiceDialog::clearField() {
    combo_->setText(QString());
    combo_->setFocus();
}

void ChoiceDialog::add() {
    ui::Dialogs& dialogs = main_.services().dialogs();
    // The name is stored as one text whatever way its accents were typed.
    const QString text = normalisedName(combo_->text());
    if (combo_->contains(text)) {
        dialogs.error(this, layout_.alreadyInList);
    } else if (nameKey(text).isEmpty()) {
        // Nothing, or nothing but spaces and invisible characters.
        dialogs.error(this, layout_.emptyAtAdd);
    } else if (const auto listed = listedSameName(combo_->items(), text)) {
        // "LÉA" or " Léa" beside "Léa" would be one name a pupil cannot tell apart
        // (and share one results file on a case-blind server).
        dialogs.error(this, layout_.sameNameListed.arg(*listed));
    } else if (const NameProblem problem = checkNewName(layout_.kind, text);
               problem != NameProblem::None) {
        // The name would become part of a file name, or look like another name:
        // refuse what could not name a file or be told apart.
        dialogs.error(this, refusalText(layout_.kind, problem));
    } else {
        combo_->addItem(text);
        added_ << text;
    }
    combo_->setText(QString());
}

void ChoiceDialog::confirm() {
    ui::Dialogs& dialogs = main_.services().dialogs();
    QString text = combo_->text();
    if (!combo_->contains(text) && combo_->contains(normalisedName(text))) {
        // Typed with a combining accent: the listed name is the composed one.
        text = normalisedName(text);
    }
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
    if (saving_) {
        return;
    }
    saving_ = true;
    QStringList listedAs;
    const WriteResult saved = saveList(added_ + QStringList{text}, &listedAs);
    saving_ = false;
    if (saved && !listedAs.isEmpty() && listedAs.last() != text) {
        // Another PC listed the same name in another case at the same moment: the
        // name is the one the list holds, and so is its results file.
        combo_->removeItem(text);
        text = listedAs.last();
        if (!combo_->contains(text)) {
            combo_->addItem(text);
        }
    }
    if (!saved) {
        tell(layout_.saveFailed, saved.error);
        if (!listUnreadable_) {
            // The names that could not be added leave the list: every name left is
            // in the file, and choosing one of them writes nothing.
            for (const QString& name : std::as_const(added_)) {
                combo_->removeItem(name);
            }
            added_.clear();
            if (combo_->count() > 0) {
                return;
            }
        }
        // The file could not be read (nothing was written over it), or it holds no
        // name to choose instead: the choice holds without it, as the message said.
    }
    added_.clear();
    applyChoice(text);
    main_.unlock();
    closeWindow();
}

} // namespace comptelot::choice
