// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds random key sequences to the calculator: it must never crash, never trip the
// sanitizers, and always show a non-empty display of plain digits (with a leading
// "-"), or "impossible  " followed by digits.
#include "tools/Calculator.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

using comptelot::tools::CalcMemory;
using comptelot::tools::Calculator;

namespace {

bool plainDisplay(const QString& display) {
    QString digits = display;
    const QString impossible = QString::fromLatin1(Calculator::kImpossible);
    if (digits.startsWith(impossible)) {
        digits = digits.mid(impossible.size());
        if (digits.isEmpty()) {
            return true;
        }
    } else if (digits.startsWith(QLatin1Char('-'))) {
        digits = digits.mid(1);
    }
    if (digits.isEmpty()) {
        return false;
    }
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

void check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CalcMemory memory;
    auto calc = std::make_unique<Calculator>(memory);
    constexpr int kKeys = int(Calculator::Key::CE) + 1;
    for (size_t i = 0; i < size; ++i) {
        const int code = data[i] % (kKeys + 1);
        if (code == kKeys) {
            calc = std::make_unique<Calculator>(memory); // close and reopen the window
        } else {
            calc->press(Calculator::Key(code));
        }
        check(!calc->display().isEmpty());
        check(plainDisplay(calc->display()));
        const QString& pending = memory.pending;
        check(pending.isEmpty() || pending == QLatin1String("+") || pending == QLatin1String("-") ||
              pending == QLatin1String("x"));
        check(calc->equalsCount() >= 0);
    }
    return 0;
}
