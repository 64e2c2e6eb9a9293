// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/DefaultPupil.h"

#include "app/MainWindow.h"
#include "app/Services.h"
#include "data/Names.h"
#include "data/TextFiles.h"
#include "ui/Dialogs.h"

namespace comptelot::data {

// Sets both menu states first; they stay set if the write fails, and the user is told why.
void saveDefaultPupil(MainWindow& main) {
    main.setResultsReadable(true);
    main.setTeacherItemsEnabled(false);
    // The class goes on the first line and the pupil on the second, the order in which
    // parseDefaultPupil reads them back.
    const WriteResult written = writeLines(main.services().folder(), kDefaultPupilFile,
                                           {main.className(), main.pupilName()});
    if (!written) {
        main.services().dialogs().error(
            &main, QStringLiteral("L'élève par défaut n'a pas pu être enregistré : %1.")
                       .arg(written.error));
    }
}

void removeDefaultPupil(MainWindow& main) {
    main.setResultsReadable(false);
    main.setTeacherItemsEnabled(false);
    // The result is used as a plain yes or no, so the message can name the file but gives no
    // cause.
    if (!removeFile(main.services().folder(), kDefaultPupilFile)) {
        main.services().dialogs().error(
            &main, QStringLiteral("L'élève par défaut n'a pas pu être enlevé : le fichier %1 "
                                  "ne peut pas être effacé.")
                       .arg(kDefaultPupilFile));
    }
}

} // namespace comptelot::data
