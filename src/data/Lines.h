// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QStringView>

// The one rule that cuts a file's text into lines, for bytes as stored and for
// decoded text alike: CR LF, LF or CR end a line, a final line end gives no extra
// line and an empty line gives an empty one.
namespace comptelot::data {

namespace detail {
inline char16_t unitAt(QStringView text, qsizetype i) {
    return text[i].unicode();
}
inline char16_t unitAt(QByteArrayView bytes, qsizetype i) {
    return char16_t(uchar(bytes[i]));
}
} // namespace detail

// Calls take(line) for each line of text in order, the line a view into text.
template <class View, class Take> void forEachLine(View text, Take&& take) {
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = detail::unitAt(text, i);
        if (c != u'\r' && c != u'\n') {
            continue;
        }
        take(text.sliced(start, i - start));
        if (c == u'\r' && i + 1 < size && detail::unitAt(text, i + 1) == u'\n') {
            ++i;
        }
        start = i + 1;
    }
    if (start < size) {
        take(text.sliced(start));
    }
}

} // namespace comptelot::data
