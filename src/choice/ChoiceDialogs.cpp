// SPDX-License-Identifier: GPL-3.0-or-later
#include "choice/ChoiceDialogs.h"

#include "choice/ChoiceDialog.h"
#include "data/DataFiles.h"
#include "state/RunState.h"
#include "state/Services.h"
#include "ui/Geometry.h"
#include "ui/ListCombo.h"

namespace comptelot::choice {

using data::fileExists;
using data::LoadClassList;
using data::LoadPupilList;
using data::NameKind;
using data::resultsFileName;
using data::SaveClassList;
using data::SavePupilList;
using data::WriteResult;

namespace {

const QString kClassDialog = QStringLiteral("frmEntréeChoixClasse");
const QString kPupilDialog = QStringLiteral("frmEntréeChoixElève");

// Builds a new layout by value for the ClassDialog constructor, which passes it straight on to
// ChoiceDialog.
ChoiceLayout classLayout() {
    ChoiceLayout l;
    l.name = kClassDialog;
    l.back = QColor(0x00, 0xFF, 0x00);
    l.kind = NameKind::Class;
    // The numbers are left, top, width and height in twips. The list runs from 2280 to 3495, which
    // leaves 345 before the button at 3840.
    l.combo = ui::twRect(2280, 1320, 1215, 2175);
    l.newButtonName = QStringLiteral("cmdNouvelle");
    l.newButtonText = QStringLiteral("&Nouvelle classe");
    // This button is wider than the two under it but keeps their centre line: 3840 + 1935 / 2 and
    // 4080 + 1455 / 2 both give 4807.5.
    l.newButton = ui::twRect(3840, 1320, 1935, 495);
    l.addButton = ui::twRect(4080, 2160, 1455, 495);
    l.okButton = ui::twRect(4080, 3000, 1455, 495);
    l.addHint = QStringLiteral("Si le nom de la classe n'est pas dans la liste, cliquez sur le "
                               "bouton Nouvelle classe;  tapez le nom de la classe dans la case "
                               "vide ; cliquez ensuite sur Ajouter.");
    l.addHintPlace = ui::twRect(480, 240, 5295, 855);
    l.addHintFullHinting = true; // four lines otherwise, for three in its place
    l.listHint = QStringLiteral("Cliquez ici sur  le nom de la classe ; au besoin, faites défiler "
                                "la liste en utilisant les flèches.");
    l.listHintPlace = ui::twRect(360, 1680, 1815, 1815);
    l.okHintPlace = ui::twRect(1320, 3600, 3135, 375);
    l.alreadyInList = QStringLiteral("Le nom de ta classe est déjà dans la liste !");
    // Unlike alreadyInList, this text has a %1 slot for a name. Keep the slot when rewording it,
    // or QString::arg has nowhere to put the name.
    l.sameNameListed =
        QStringLiteral("Le nom de ta classe est déjà dans la liste : « %1 » ! Clique dessus.");
    l.emptyAtAdd =
        QStringLiteral("Tu n'as pas tapé le nom de ta classe dans la case Nouvelle classe !");
    l.emptyAtOk = QStringLiteral("Tu n'as pas cliqué sur le nom de ta classe !");
    l.notInList = QStringLiteral(
        "Tu n'as pas cliqué sur Ajouter ; le nom de ta classe n'est pas dans la liste !");
    l.saveFailed = QStringLiteral("La liste des classes n'a pas pu être enregistrée");
    l.readFailed = QStringLiteral("La liste des classes n'a pas pu être lue");
    return l;
}

// Counterpart of classLayout for PupilDialog. Here the three buttons share one left edge and
// width, 4560 to 6015, and the list is wider: it ends at 1800 + 2535 = 4335, 225 before them.
ChoiceLayout pupilLayout() {
    ChoiceLayout l;
    l.name = kPupilDialog;
    l.back = QColor(0xC0, 0xFF, 0xC0);
    l.kind = NameKind::Pupil;
    l.combo = ui::twRect(1800, 1320, 2535, 2175);
    l.newButtonName = QStringLiteral("cmdNouveau");
    l.newButtonText = QStringLiteral("&Nouveau");
    l.newButton = ui::twRect(4560, 1320, 1455, 495);
    l.addButton = ui::twRect(4560, 2160, 1455, 495);
    l.okButton = ui::twRect(4560, 3000, 1455, 495);
    // The place given below ends at 45 + 1125 = 1170, still 150 above the list at 1320, so a
    // taller hint would soon touch it.
    l.addHint = QStringLiteral("Si le nom de l'élève n'est pas dans la liste, cliquez sur Nouveau, "
                               "puis tapez son prénom et son nom de famille dans la case Nouveau. "
                               "Cliquez ensuite sur Ajouter.");
    // Four lines in any hinting: 150 twips higher about its centre (was 360, 120, 5415 x 975).
    l.addHintPlace = ui::twRect(360, 45, 5415, 1125);
    l.listHint = QStringLiteral("Cliquez ici sur le nom de l'élève. Au besoin, faites défiler la "
                                "liste en utilisant les flèches.");
    l.listHintPlace = ui::twRect(120, 1680, 1695, 1695);
    l.listHintFullHinting = true; // "flèches." needs an eighth line otherwise
    l.okHintPlace = ui::twRect(1440, 3600, 3135, 375);
    l.alreadyInList = QStringLiteral("Ton nom est déjà dans la liste !");
    l.sameNameListed = QStringLiteral("Ton nom est déjà dans la liste : « %1 » ! Clique dessus.");
    l.emptyAtAdd = QStringLiteral("Tu n'as pas tapé ton nom dans la case Nouveau !");
    l.emptyAtOk = QStringLiteral("Tu n'as pas cliqué sur ton nom !");
    l.notInList =
        QStringLiteral("Tu n'as pas cliqué sur Ajouter ; ton nom n'est pas dans la liste !");
    l.saveFailed = QStringLiteral("La liste des élèves de ta classe n'a pas pu être enregistrée");
    l.readFailed = QStringLiteral("La liste des élèves de ta classe n'a pas pu être lue");
    return l;
}

// Works on the one class list of the working folder. It reads the list while it is being built,
// and later saves and hands over the choice through main(), so the RunState must outlive the
// dialog.
class ClassDialog final : public ChoiceDialog {
public:
    explicit ClassDialog(RunState& main)
        : ChoiceDialog(main, classLayout(), QStringLiteral("Entrée et choix de la classe")) {
        main.lock(this);
        // A pupil dialog keeps the class name it was built with, so one left open while the class
        // changes would go on reading and saving the former class's list.
        main.windows().close(kPupilDialog);
        // A missing list file and an unreadable one both give an empty list. The error text,
        // filled in just for the unreadable one, tells them apart, so it goes to fillList with the
        // names.
        QString error;
        const QStringList classes = LoadClassList(main.services().folder(), &error);
        fillList(classes, error);
    }

protected:
    // The names are merged into the file, not written over it: lines already there stay, and
    // missing names are inserted in the order of ListCombo::lessThan, the order the dialog uses.
    // If the file holds "CE2" and the name is "ce2", nothing is added and listedAs receives "CE2".
    WriteResult saveList(const QStringList& names, QStringList* listedAs) override {
        return SaveClassList(main().services().folder(), names, &ui::ListCombo::lessThan, listedAs);
    }
    void applyChoice(const QString& name) override { main().setClassName(name); }
};

// Works on the list of a single class, fixed for the dialog's whole life: loading and saving both
// use className_, so they reach the same file even if the class in RunState changes.
class PupilDialog final : public ChoiceDialog {
public:
    // The base class is initialised before className_, so the caption has to be built from the
    // parameter; the member does not exist yet at that point.
    PupilDialog(RunState& main, const QString& className)
        : ChoiceDialog(main, pupilLayout(),
                       QStringLiteral("Entrée et choix des élèves     ") + className),
          className_(className) {
        main.lock(this);
        QString error;
        // No names and no error can also mean that the class name cannot name a file. In that case
        // saveList is refused later on.
        const QStringList pupils = LoadPupilList(main.services().folder(), className_, &error);
        fillList(pupils, error);
    }

protected:
    WriteResult saveList(const QStringList& names, QStringList* listedAs) override {
        return SavePupilList(main().services().folder(), className_, names,
                             &ui::ListCombo::lessThan, listedAs);
    }
    // Runs with the chosen name and also decides whether results can be read: for "Léa" that
    // depends on a file "Léa.txt" being in the folder, so a pupil without any recorded result gets
    // false.
    void applyChoice(const QString& name) override {
        main().setChosenPupil(name);
        main().setPupilName(name);
        // The optional is empty when the name cannot name a file. It is tested first in the
        // condition below, because it must not be dereferenced then.
        const auto results = resultsFileName(name);
        main().setResultsReadable(results && fileExists(main().services().folder(), *results));
    }

private:
    const QString className_; // read from the main window when the dialog opens
};

} // namespace

// The constructor takes no parent widget, so the parent goes to open() along with the function
// that builds the dialog.
void openClassDialog(RunState& main) {
    main.windows().open<ChoiceDialog>(kClassDialog, main.dialogParent(),
                                      [&main] { return new ClassDialog(main); });
}

// className() is called when the lambda runs, so the dialog gets the class set at the moment it is
// built.
void openPupilDialog(RunState& main) {
    main.windows().open<ChoiceDialog>(kPupilDialog, main.dialogParent(),
                                      [&main] { return new PupilDialog(main, main.className()); });
}

} // namespace comptelot::choice
