// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QString>

// Deleting results from the files: a pupil's results file and name, or a whole
// class. Lists of any length are handled; every line equal to the name goes. A list
// file that is missing when it is read is left missing, and nothing that depends on
// it is removed. The default pupil file is never touched.
namespace comptelot::results {

struct PupilDeletion {
    bool classEmptied = false; // the pupil was the last of the class: the class went too
    QString error;             // empty when every step succeeded
};

PupilDeletion deletePupilFiles(const QDir& folder, const QString& className,
                               const QString& pupilName);

struct ClassDeletion {
    bool listFound = false; // false: the class had no pupil list file, nothing was touched
    QString error;
};

ClassDeletion deleteClassFiles(const QDir& folder, const QString& className);

} // namespace comptelot::results
