// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

// Files that the program makes new beside the data files (an export, a printout
// saved as PDF), each under the first free name: stem + suffix, or stem + " (2)" +
// suffix, " (3)"… Any entry takes a name, a folder or a symbolic link too (even one
// that leads nowhere): nothing is ever replaced or written through a link.
namespace comptelot::data {

struct NewFile {
    QString fileName; // empty when nothing was made
    QString error;    // why, in French, for the message
};

// Writes the bytes whole under a temporary name, durably, then gives the file the
// first free name without ever replacing what appeared in the meantime, and syncs
// the folder: the file is there complete or not at all.
NewFile writeNewFile(const QDir& folder, const QString& stem, const QString& suffix,
                     const QByteArray& bytes);

// Creates an empty file under the first free name, for a writer that fills it by
// its name afterwards (the PDF printer).
NewFile createNewFile(const QDir& folder, const QString& stem, const QString& suffix);

} // namespace comptelot::data
