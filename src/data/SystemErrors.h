// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace comptelot::data {

// A system error number told in French for the messages that report a failed read
// or write: "le disque est plein", "l'accès est refusé"…
QString systemErrorText(int errorNumber);

// The system error's text, or `fallback` when there is no error number.
QString errorOr(int errorNumber, const QString& fallback);

} // namespace comptelot::data
