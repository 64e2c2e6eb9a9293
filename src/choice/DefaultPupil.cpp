// SPDX-License-Identifier: GPL-3.0-or-later
#include "choice/DefaultPupil.h"

#include "data/Names.h"
#include "data/TextFiles.h"
#include "state/RunState.h"
#include "state/Services.h"
#include "ui/Dialogs.h"

namespace comptelot::choice {

using data::deleteFile;
using data::kDefaultPupilFile;
using data::LinesUpdate;
using data::updateLines;
using data::WriteResult;

// The two menu states are set before the write and are not turned back if it fails; a failure just
// adds the error message.
void saveDefaultPupil(RunState& main) {
    main.setResultsReadable(true);
    main.setTeacherItemsEnabled(false);
    // The file is replaced whole; one that is there but cannot be read is left as
    // it is and told.
    const QStringList lines = {main.className(), main.pupilName()};
    // The lambda ignores the lines it is handed, since nothing of the former default pupil is
    // kept.
    const WriteResult written =
        updateLines(main.services().folder(), kDefaultPupilFile, [&](const auto&) {
            LinesUpdate update;
            // Rewriting has to be asked for: addToList in DataFiles.cpp returns its update without
            // this action when the file is to stay as it is.
            update.action = LinesUpdate::Action::Rewrite;
            update.lines = lines;
            return update;
        });
    if (!written) {
        main.services().dialogs().error(
            main.dialogParent(),
            QStringLiteral("L'élève par défaut n'a pas pu être enregistré : %1.")
                .arg(written.error));
    }
}

// Mirrors saveDefaultPupil, except that results become unreadable; the teacher items are disabled
// in both.
void removeDefaultPupil(RunState& main) {
    main.setResultsReadable(false);
    main.setTeacherItemsEnabled(false);
    const WriteResult removed = deleteFile(main.services().folder(), kDefaultPupilFile);
    if (!removed) {
        // Both values go into one arg call, so a percent sign inside the first is not mistaken for
        // the second slot.
        main.services().dialogs().error(
            main.dialogParent(),
            QStringLiteral("L'élève par défaut n'a pas pu être enlevé : le fichier %1 "
                           "ne peut pas être effacé (%2).")
                .arg(kDefaultPupilFile, removed.error));
    }
}

} // namespace comptelot::choice
