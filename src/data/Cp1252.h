// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// The data files are 8-bit text in Windows-1252. Conversion goes through Qt's own
// codec (ICU on Debian), where all 256 bytes round-trip.
namespace comptelot::data {

bool cp1252Available();
QString decodeCp1252(const QByteArray& bytes);
// Sets *ok to false when a character cannot be stored in Windows-1252.
QByteArray encodeCp1252(const QString& text, bool* ok = nullptr);
bool storableInCp1252(const QString& text);

} // namespace comptelot::data
