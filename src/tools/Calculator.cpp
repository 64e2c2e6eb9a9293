// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/Calculator.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>

namespace comptelot::tools {

namespace {

// Does the calculator's arithmetic, with the display kept as text and read back whenever its value
// is needed. press() turns away disabled keys and hands the rest to one handler per kind of key;
// an operator applies the one pending before it, then becomes the pending one in the shared
// CalcMemory. Three counters steer the handlers: digits typed since the last operator or clear,
// operators since the last "=" or clear, and "=" presses since the last clear. A handler that
// meets an unreadable or overflowing number returns early, keeping the changes made so far.
bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\r');
}

// Tests the bounds itself, so the scanning loops below can run up to the end of the text without a
// check of their own. Only 0 to 9 count, not the digits of other scripts.
bool isDigit(const QString& text, qsizetype i) {
    return i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9');
}

struct Parsed {
    bool found = false; // at least one digit
    bool finite = true; // the number fits a double
    double value = 0.0;
    qsizetype end = 0; // first character after the number
};

// Reads the longest number starting at `from`: an optional sign, digits, an optional
// fraction and an optional exponent.
Parsed parseNumber(const QString& text, qsizetype from) {
    Parsed result;
    qsizetype i = from;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    // The sign stays outside the slice given to from_chars, which refuses a leading "+"; it is
    // applied to the value at the end.
    const qsizetype start = i;
    qsizetype digits = 0;
    while (isDigit(text, i)) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        qsizetype j = i + 1;
        qsizetype fraction = 0;
        while (isDigit(text, j)) {
            ++j;
            ++fraction;
        }
        // The point is taken when digits stand on at least one side of it: "5." and ".5" are
        // numbers, "." alone is not.
        if (digits > 0 || fraction > 0) {
            i = j;
            digits += fraction;
        }
    }
    // With no digit even the sign is given back, so end returns to where reading began.
    if (digits == 0) {
        result.end = from;
        return result;
    }
    if (i < text.size() && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < text.size() && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-'))) {
            ++j;
        }
        // An exponent counts only with a digit after it: "12e" reads as 12 and ends at the "e",
        // while "1e+5" is read whole.
        if (isDigit(text, j)) {
            while (isDigit(text, j)) {
                ++j;
            }
            i = j;
        }
    }
    const QByteArray ascii = text.mid(start, i - start).toLatin1();
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(),
                                           value, std::chars_format::general);
    result.found = true;
    result.end = i;
    // from_chars reports too large and too small alike, so the exponent's sign tells them apart:
    // "1e-400" becomes a finite 0, "1e400" is marked as not finite.
    if (ec == std::errc::result_out_of_range) {
        // Too small rounds to zero; too large does not fit.
        const bool tiny = ascii.contains("e-") || ascii.contains("E-");
        result.finite = tiny;
        value = 0.0;
    } else if (ec != std::errc() || ptr != ascii.constData() + ascii.size() ||
               !std::isfinite(value)) {
        result.finite = false;
    }
    result.value = negative ? -value : value;
    return result;
}

// The pending operator applied: "x" multiplies, "+" adds, "-" subtracts.
double apply(const QString& pending, double accumulator, double operand) {
    // Whatever is neither "x" nor "+" is subtracted, an empty operator included; pressMinus()
    // checks for that before it calls.
    if (pending == QLatin1String("x")) {
        return accumulator * operand;
    }
    if (pending == QLatin1String("+")) {
        return accumulator + operand;
    }
    return accumulator - operand;
}

// Stops at the top, since overflowing an int is undefined. The handlers only tell 0, 1 and more
// apart, so a stuck count changes nothing for them.
void countUp(int& count) {
    if (count < INT_MAX) {
        ++count;
    }
}

} // namespace

// Keeps a reference, so memory must outlive the calculator. A pending operator from an earlier
// opening still applies: after an old "x", typing 3 then "=" works out 0 x 3 x 1 and shows 0.
Calculator::Calculator(CalcMemory& memory) : memory_(memory) {}

std::optional<double> Calculator::leniently(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i])) {
        ++i;
    }
    const Parsed parsed = parseNumber(text, i);
    if (!parsed.found) {
        return 0.0;
    }
    if (!parsed.finite) {
        return std::nullopt;
    }
    return parsed.value;
}

// Where leniently() makes 0 of a text without a number, this gives nullopt. After 3 - 5 =
// "impossible  " is shown; "X" keeps that text as the accumulator, and a later "=" stops here
// instead of multiplying by 0.
std::optional<double> Calculator::strictly(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i])) {
        ++i;
    }
    const Parsed parsed = parseNumber(text, i);
    if (!parsed.found || !parsed.finite) {
        return std::nullopt;
    }
    qsizetype end = parsed.end;
    while (end < text.size() && isBlank(text[end])) {
        ++end;
    }
    if (end != text.size()) {
        return std::nullopt;
    }
    return parsed.value;
}

QString Calculator::format(double value) {
    // Negative zero compares equal to 0.0, so it is caught here too.
    if (value == 0.0) {
        return QStringLiteral("0"); // never "-0"
    }
    if (!std::isfinite(value)) {
        return QStringLiteral("0"); // not reached: an overflowing result stops its key
    }
    // Large enough for the longest double: 309 digits before the point, a sign, the point, six
    // decimals and the closing null.
    char buffer[400];
    if (value == std::trunc(value)) {
        // Every whole double, all its digits: 10^15 and more keep plain digits.
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
        return QString::fromLatin1(buffer);
    }
    // The keys only make whole numbers; a fraction would show without trailing zeros.
    std::snprintf(buffer, sizeof buffer, "%.6f", value);
    QString text = QString::fromLatin1(buffer);
    // Whole values have already returned, so there is a point in the text and the loop cannot eat
    // the zeros of a whole part: 10.0000001 prints as "10.000000", is cut to "10." and then to
    // "10".
    while (text.endsWith(QLatin1Char('0'))) {
        text.chop(1);
    }
    if (text.endsWith(QLatin1Char('.'))) {
        text.chop(1);
    }
    return text;
}

// A text operand is judged when it is used, not when it is stored, so a key can accept it and a
// later key fail on it.
std::optional<double> Calculator::number(const Operand& operand) {
    if (const double* value = std::get_if<double>(&operand)) {
        return *value;
    }
    return strictly(std::get<QString>(operand));
}

std::optional<qint32> Calculator::toInt32(const Operand& operand) {
    const std::optional<double> value = number(operand);
    if (!value) {
        return std::nullopt;
    }
    const double rounded = std::nearbyint(*value); // halves to even
    // Checked before the cast, because converting a double outside the range is undefined. Written
    // as a negation so that NaN fails too.
    if (!(rounded >= double(std::numeric_limits<qint32>::min()) &&
          rounded <= double(std::numeric_limits<qint32>::max()))) {
        return std::nullopt;
    }
    return qint32(rounded);
}

void Calculator::show(double value) {
    display_ = format(value);
}

bool Calculator::isEnabled(Key key) const {
    switch (key) {
    case Key::Plus:
    case Key::Minus:
    case Key::Times:
        return operatorsEnabled_;
    case Key::Equals:
        return equalsEnabled_;
    default:
        return true;
    }
}

// True says that the key was accepted, not that its arithmetic went through.
bool Calculator::press(Key key) {
    if (!isEnabled(key)) {
        return false;
    }
    switch (key) {
    case Key::Plus:
        pressPlusOrTimes(QStringLiteral("+"));
        break;
    case Key::Times:
        pressPlusOrTimes(QStringLiteral("x"));
        break;
    case Key::Minus:
        pressMinus();
        break;
    case Key::Equals:
        pressEquals();
        break;
    case Key::CE:
        clearEntry();
        break;
    // "C" is "CE" plus a cleared accumulator; both leave the pending operator as it is.
    case Key::C:
        clearEntry();
        accumulator_ = 0.0;
        break;
    default:
        // Only the digit keys reach the default, and they lead the enum in order, so D7 minus D0
        // is 7. A new key needs a case of its own above.
        pressDigit(int(key) - int(Key::D0));
        break;
    }
    return true;
}

void Calculator::pressDigit(int d) {
    countUp(digitCount_);
    const QString digit = QString::number(d);
    // The first digit after an operator or a clear replaces the display, later ones are appended:
    // from "0", 1 then 2 gives "1", then "12".
    if (digitCount_ > 1) {
        display_ += digit;
    } else {
        display_ = digit;
    }
    equalsEnabled_ = true;
    operatorsEnabled_ = true;
}

void Calculator::pressPlusOrTimes(const QString& op) {
    equalsEnabled_ = true;
    digitCount_ = 0;
    countUp(operatorCount_);
    // The first operator of a chain only stores the display as the left operand; there is nothing
    // to work out yet.
    if (operatorCount_ == 1) {
        if (op == QLatin1String("x")) {
            accumulator_ = display_; // kept as text, read when used
        } else {
            const std::optional<double> value = leniently(display_);
            if (!value) {
                return;
            }
            accumulator_ = *value;
        }
        memory_.pending = op;
        return;
    }
    const std::optional<double> operand = leniently(display_);
    if (!operand) {
        return;
    }
    const std::optional<double> accumulator = number(accumulator_);
    if (!accumulator) {
        return;
    }
    // Applies the operator pressed before this one, so a chain runs from left to right without
    // precedence: in 2 + 3 X 4 =, "X" shows 5 and "=" shows 20.
    const double result = apply(memory_.pending, *accumulator, *operand);
    if (!std::isfinite(result)) {
        return;
    }
    accumulator_ = result;
    memory_.pending = op;
    show(result);
}

void Calculator::pressMinus() {
    equalsEnabled_ = true;
    digitCount_ = 0;
    countUp(operatorCount_);
    if (operatorCount_ == 1) {
        const std::optional<double> value = leniently(display_);
        if (!value) {
            return;
        }
        accumulator_ = *value;
        memory_.pending = QStringLiteral("-");
        return;
    }
    const std::optional<double> operand = leniently(display_);
    if (!operand) {
        return;
    }
    const QString& pending = memory_.pending;
    // With no operator pending there is no sum to do, and "-" is just recorded below.
    if (pending == QLatin1String("x") || pending == QLatin1String("-") ||
        pending == QLatin1String("+")) {
        const std::optional<double> accumulator = number(accumulator_);
        if (!accumulator) {
            return;
        }
        // A difference below zero is refused and the accumulator kept: 3 - 5 - shows "impossible
        // " with 3 still held, so 1 = then gives 2.
        if (pending == QLatin1String("-") && *accumulator < *operand) {
            display_ = QString::fromLatin1(kImpossible);
        } else {
            const double result = apply(pending, *accumulator, *operand);
            if (!std::isfinite(result)) {
                return;
            }
            accumulator_ = result;
            show(result);
        }
    }
    memory_.pending = QStringLiteral("-");
}

void Calculator::pressEquals() {
    // The next operator starts a new chain from the displayed result.
    operatorCount_ = 0;
    if (equalsCount_ < std::numeric_limits<qint16>::max()) {
        ++equalsCount_; // stays at its top rather than wrapping round
    }
    const QString& pending = memory_.pending;
    if (pending != QLatin1String("-")) {
        // "+", or "x" and "" which both multiply
        const bool adding = pending == QLatin1String("+");
        // First "=" since a clear, with nothing typed after the operator: the left operand becomes
        // the repeat constant and the last operand is made neutral. 5 + = gives 5 + 0 + 5 = 10,
        // and a second "=" gives 15; 5 X = gives 25, then 125.
        if (equalsCount_ == 1 && digitCount_ == 0) {
            const std::optional<qint32> repeat = toInt32(accumulator_);
            if (!repeat) {
                return;
            }
            memory_.repeat = *repeat;
            lastOperand_ = adding ? 0.0 : 1.0;
        } else if (digitCount_ != 0) {
            lastOperand_ = display_;
            // With a typed operand the repeat constant is the neutral one: 2 + 3 = is 2 + 3 + 0.
            memory_.repeat = adding ? 0 : 1;
        }
        const std::optional<double> accumulator = number(accumulator_);
        if (!accumulator) {
            return;
        }
        const std::optional<double> last = number(lastOperand_);
        if (!last) {
            return;
        }
        const double repeat = double(memory_.repeat);
        const double result =
            adding ? *accumulator + *last + repeat : *accumulator * *last * repeat;
        if (!std::isfinite(result)) {
            return;
        }
        accumulator_ = result;
        show(result);
        return;
    }
    // Subtraction takes the display itself as operand at each press: 10 - 3 = gives 7, and another
    // "=" does 7 - 7, which shows 0 and disables "=" until a digit, an operator or a clear.
    const std::optional<double> last = leniently(display_);
    if (!last) {
        return;
    }
    lastOperand_ = *last;
    const std::optional<double> accumulator = number(accumulator_);
    if (!accumulator) {
        return;
    }
    if (*accumulator > *last) {
        accumulator_ = *accumulator - *last;
        show(*accumulator - *last);
    } else if (*accumulator == *last) {
        accumulator_ = 0.0;
        display_ = QStringLiteral("0");
        equalsEnabled_ = false;
    } else {
        // The accumulator is left alone, and the text now shown reads as 0: after 3 - 5 =, another
        // "=" does 3 - 0 and shows 3.
        lastOperand_ = 0.0;
        display_ = QString::fromLatin1(kImpossible);
    }
}

// Leaves the accumulator and the pending operator, so a mistyped operand can be redone: 5 + 3 CE 4
// = gives 9.
void Calculator::clearEntry() {
    display_ = QStringLiteral("0");
    operatorCount_ = 0;
    digitCount_ = 0;
    equalsCount_ = 0;
    lastOperand_ = 0.0;
    memory_.repeat = 0;
    equalsEnabled_ = true;
}

std::optional<Calculator::Key> Calculator::keyFor(int qtKey, const QString& text) {
    // Enter, Escape and the erasing keys go by key code, as their text is no printable character.
    // The rest go by the typed character, so the main row, the keypad and any keyboard layout work
    // alike.
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Key::Equals;
    case Qt::Key_Escape:
        return Key::C;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return Key::CE;
    default:
        break;
    }
    if (text.size() != 1) {
        return std::nullopt;
    }
    const QChar c = text.front();
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
        return digit(c.unicode() - '0');
    }
    switch (c.unicode()) {
    case '+':
        return Key::Plus;
    case '-':
        return Key::Minus;
    case '*':
    case 'x':
    case 'X':
        return Key::Times;
    case '=':
        return Key::Equals;
    default:
        return std::nullopt;
    }
}

} // namespace comptelot::tools
