// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/TextFiles.h"

#include <QByteArray>
#include <QDir>
#include <QFileDevice>
#include <QString>
#include <optional>

// The steps that make a write reach the disk, each one checked: a share that keeps
// a write back reports its failure at fsync or at the close of a descriptor.
namespace comptelot::data {

// The calls that make a save durable, replaceable by tests to play a share that
// reports a delayed write failure at fsync or close.
struct SyncCalls {
    int (*fsync)(int fd);
    int (*close)(int fd);
};
SyncCalls& syncCalls();

// fsync, then close; false with errno set when one fails (the descriptor is closed).
bool syncAndClose(int fd);

// After a rename or a removal the folder entry must reach the disk too.
WriteResult syncFolder(const QDir& folder);

// Writes every byte into the open file and makes it durable: each write count is
// checked (a full disk may give a short count without an error), then the file is
// flushed, fsynced and a duplicate descriptor closed. nullopt when all went well,
// else why, in French.
std::optional<QString> writeDurably(QFileDevice& file, const QByteArray& bytes);

} // namespace comptelot::data
