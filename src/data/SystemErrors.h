// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace comptelot::data {

// A system error number told in French for the messages that report a failed read
// or write: "le disque est plein", "l'accès est refusé"…
QString systemErrorText(int errorNumber);

} // namespace comptelot::data
