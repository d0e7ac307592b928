#pragma once

#include "loan/Types.h"
#include "loan/arithmetic/FloatEnvironment.h" // the conversions leave and raise its pending failure

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace loan {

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

// The inverse of AmountToDecimalText: exactly the texts it writes give their
// Amount; any other text ("", "+5", "007", "-0", " 12", a value beyond the
// Amount range) gives nothing. Never raises.
std::optional<Amount> DecimalTextToAmount(std::string_view text);

} // namespace loan
