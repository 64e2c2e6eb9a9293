// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The names of the recordings, typed: a window plays a recording by one of these
// keys, never by a text typed at the call, so a misspelt name does not compile. The
// recordings table (sound/Recordings.h) lists each key under its window, and a test
// holds every key the windows and the level catalogue play to a row of it.

#include <QString>
#include <QtGlobal>

namespace comptelot {

// A recording's name within its window ("OLE2" of frmNiveau2). The windows name
// their recordings after the steps that play them; CASES is level 1's spoken number.
enum class RecordingName : quint8 { OLE1, OLE2, OLE4, OLE5, OLE6, OLE7, BRAVO, CASES };

// The name and, for CASES, the number said (CASES1 to CASES20).
struct RecordingKey {
    RecordingName name = RecordingName::OLE1;
    int number = 0;

    constexpr RecordingKey() = default;
    constexpr RecordingKey(RecordingName name) : name(name) {} // NOLINT: a name is a key
    // The spoken number n.
    static constexpr RecordingKey spokenNumber(int n) {
        RecordingKey key(RecordingName::CASES);
        key.number = n;
        return key;
    }

    // The name as the recordings table and the sound output know it: "OLE2", "CASES14".
    QString text() const {
        switch (name) {
        case RecordingName::OLE1:
            return QStringLiteral("OLE1");
        case RecordingName::OLE2:
            return QStringLiteral("OLE2");
        case RecordingName::OLE4:
            return QStringLiteral("OLE4");
        case RecordingName::OLE5:
            return QStringLiteral("OLE5");
        case RecordingName::OLE6:
            return QStringLiteral("OLE6");
        case RecordingName::OLE7:
            return QStringLiteral("OLE7");
        case RecordingName::BRAVO:
            return QStringLiteral("BRAVO");
        case RecordingName::CASES:
            return QStringLiteral("CASES%1").arg(number);
        }
        return QString();
    }

    friend constexpr bool operator==(const RecordingKey&, const RecordingKey&) = default;
};

} // namespace comptelot
