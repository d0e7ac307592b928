#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace loan {

// Whole yen.
using Amount = std::int64_t;
// All floating-point work of the program runs at x87 double-extended width.
using Real = long double;
static_assert(std::numeric_limits<Real>::digits == 64,
              "the interest rule needs the x87 80-bit format (64-bit significand)");

// The failure that RealToAmount, RealToSingle or RealToDouble left behind on
// this thread, to be raised by the next floating-point step.
enum class FloatFailure { None, InvalidOp, Overflow };

// What is pending on this thread now.
FloatFailure PendingFloatFailure() noexcept;

// A floating-point step's first act: throws EInvalidOp ("不正な浮動小数点数演算命令")
// or EOverflow ("浮動小数点数のオーバーフロー") for a pending failure and empties it;
// does nothing when none is pending.
void RaisePendingFloatFailure();

// Sets the x87 control word to 64-bit precision, round to nearest, and empties
// PendingFloatFailure. Called at start-up and wherever an error is handled.
void ResetFloatEnvironment() noexcept;

// The decimal separator TextToReal accepts: one character, '.' until the
// window layer sets it from the user's locale. Read and written on the UI thread.
char32_t DecimalSeparator() noexcept;
void SetDecimalSeparator(char32_t separator) noexcept;

// Parses "  -12.5e3  ": ASCII spaces, one sign, digits with an optional
// DecimalSeparator (at least one digit or the separator), an optional
// exponent whose digits are taken while it is below 500, trailing spaces.
// Gives the extended value nearest to the decimal number, ties to even, for
// any number of digits; a tiny magnitude becomes a denormal or zero. A value,
// or an integer formed by all the digits, that rounds beyond the largest
// extended value is not a number. Never uses the process locale.
// Raises a pending failure first. Throws EConvertError
// "'<text>' は浮動小数点数ではありません" and changes nothing for any other text.
Real TextToReal(std::string_view text);

// Truncates toward zero. Outside the Amount range it gives the smallest Amount
// and leaves a pending InvalidOp. Raises a pending failure first.
Amount RealToAmount(Real value);

// Round to nearest, ties to even. On overflow `target` keeps what it held and
// an Overflow is left pending; tiny magnitudes become denormals or zero quietly.
// Raise a pending failure first.
void RealToSingle(Real value, float& target);
void RealToDouble(Real value, double& target);

// Parses a 32-bit integer: ASCII spaces, one sign, then decimal digits or a
// hexadecimal form ("$", "x", "X", "0x", "0X" and at most eight significant
// digits, read as a two's-complement pattern), nothing after. Never raises a
// pending failure. Throws EConvertError "'<text>' は整数ではありません".
std::int32_t TextToInt(std::string_view text);

// "-" for negatives, then the digits; no grouping. Never raise.
std::string AmountToDecimalText(Amount value);
std::string IntToDecimalText(std::int32_t value);

} // namespace loan
