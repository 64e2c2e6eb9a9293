// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <variant>

namespace comptelot::tools {

// What the calculator keeps for the whole run, across its openings: the pending
// operator ("", "+", "-" or "x") and the repeat constant that "=" adds or
// multiplies by.
struct CalcMemory {
    QString pending;
    qint32 repeat = 0;
};

// The pocket calculator's state, driven by key presses, with no widget.
//
// Numbers are doubles holding whole values. The display is text: its value is read
// leniently (leading blanks skipped, reading stops at the first character that
// cannot continue a number, no number at all reads as 0), so "impossible  " is 0.
// Where a text itself takes part in arithmetic (after "X" keeps the display text,
// or "=" keeps it as the last operand) it must be a number as a whole; if it is not,
// or a result would not fit (a double overflowing, the 32-bit repeat constant), the
// key stops there without a word, and what it already changed stays changed.
class Calculator {
public:
    enum class Key { D0, D1, D2, D3, D4, D5, D6, D7, D8, D9, Plus, Minus, Times, Equals, C, CE };

    static constexpr auto kImpossible = "impossible  ";

    // The opening of the window: everything but the run memory starts afresh.
    explicit Calculator(CalcMemory& memory);

    // Presses a key. A disabled key does nothing and returns false.
    bool press(Key key);
    bool isEnabled(Key key) const;

    static Key digit(int d) { return Key(int(Key::D0) + d); }

    // The calculator key that a key of the keyboard stands for: the digits, "+",
    // "-", "*" or "x" for "X", "=" or Enter for "=", Escape for "C", Backspace or
    // Delete for "CE"; nullopt for any other key. text is the key's typed text.
    static std::optional<Key> keyFor(int qtKey, const QString& text);

    const QString& display() const { return display_; }
    int operatorCount() const { return operatorCount_; }
    qint16 equalsCount() const { return equalsCount_; }

    // The text of a computed value: plain decimal digits, a leading "-" when
    // negative, never an exponent, never "-0".
    static QString format(double value);
    // The display's value read leniently; nullopt only when it overflows a double.
    static std::optional<double> leniently(const QString& text);
    // A text taking part in arithmetic: surrounding blanks aside, it must be a
    // number as a whole.
    static std::optional<double> strictly(const QString& text);

private:
    using Operand = std::variant<double, QString>;

    void pressDigit(int d);
    void pressPlusOrTimes(const QString& op);
    void pressMinus();
    void pressEquals();
    void clearEntry();

    static std::optional<double> number(const Operand& operand);
    static std::optional<qint32> toInt32(const Operand& operand);
    void show(double value);

    CalcMemory& memory_;
    QString display_ = QStringLiteral("0");
    Operand accumulator_ = 0.0;
    Operand lastOperand_ = 0.0;
    int digitCount_ = 0;
    int operatorCount_ = 0;
    qint16 equalsCount_ = 0;
    bool equalsEnabled_ = false;
    bool operatorsEnabled_ = false;
};

} // namespace comptelot::tools
