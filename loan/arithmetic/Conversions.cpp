/*
 * Converts between texts and numbers. TextToReal reads a decimal real with the current
 * DecimalSeparator and an optional exponent into an extended-precision Real. TextToInt reads a
 * 32-bit integer in decimal, or in hex after '$', 'x' or "0x". NarrowReal moves a Real into a
 * float or double, and DecimalTextToAmount reads back only the canonical decimal Amount text. Bad
 * text throws EConvertError. The Real conversions call detail::RaiseIfPending before their work,
 * and NarrowReal records overflow in detail::pendingFailure instead of throwing.
 */
#include "loan/arithmetic/Conversions.h"

#include "loan/Errors.h"
#include "loan/arithmetic/DecimalSeparator.h"
#include "loan/arithmetic/detail/Arithmetic.h"
#include "loan/arithmetic/detail/DecimalReal.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

namespace loan {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Both number forms open with ASCII spaces and at most one sign; moves `pos`
// past them and tells whether the sign was '-'.
bool SkipSpacesAndSign(std::string_view text, std::size_t& pos) {
    // Only the space character is skipped; a tab makes the text fail later.
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    // At most one sign is taken, so "--1" fails on the second '-'; '+' gives false like no sign.
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        return text[pos++] == '-';
    return false;
}

// The separator as the UTF-8 bytes it has in a text; anything that is not a
// Unicode scalar value counts as '.'.
std::string EncodeUtf8(char32_t c) {
    std::string bytes;
    // Each branch writes the shortest UTF-8 form, e.g. U+00B7 gives C2 B7: 0xC0 | (0xB7 >> 6) and
    // 0x80 | (0xB7 & 0x3F).
    if (c < 0x80) {
        bytes += static_cast<char>(c);
    } else if (c < 0x800) {
        bytes += static_cast<char>(0xC0 | (c >> 6));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000 && (c < 0xD800 || c > 0xDFFF)) {
        bytes += static_cast<char>(0xE0 | (c >> 12));
        bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c >= 0x10000 && c <= 0x10FFFF) {
        bytes += static_cast<char>(0xF0 | (c >> 18));
        bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        bytes += '.';
    }
    return bytes;
}

[[noreturn]] void ThrowNotReal(std::string_view text) {
    throw EConvertError("'" + std::string(text) + "' は浮動小数点数ではありません");
}

[[noreturn]] void ThrowNotInteger(std::string_view text) {
    throw EConvertError("'" + std::string(text) + "' は整数ではありません");
}

// An integer of fewer digits is below 10^4932, inside the extended range
// (largest value about 1.19e4932); one of this many digits or more may not be.
constexpr std::size_t LargestRealDigits = 4933;

template <typename Integer> std::string ToDecimalText(Integer value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// overflowLimit is halfway between the target's largest finite value and the next power of two.
template <typename Target> void NarrowReal(Real value, Target& target, Real overflowLimit) {
    detail::RaiseIfPending();
    const Real magnitude = value < 0 ? -value : value;
    // Overflow is recorded and `target` keeps its old value.
    if (magnitude >= overflowLimit) {
        detail::pendingFailure = FloatFailure::Overflow;
        return;
    }
    constexpr Target largest = std::numeric_limits<Target>::max();
    if (magnitude > largest) {
        // Rounds down to the largest finite value; spelled out because the
        // language leaves conversions past the largest value undefined.
        target = value < 0 ? -largest : largest;
        return;
    }
    // Below the largest finite value the cast rounds to the target's precision, and tiny values
    // may become subnormal or zero.
    target = static_cast<Target>(value);
}

} // namespace

Real TextToReal(std::string_view text) {
    detail::RaiseIfPending();
    UseExtendedPrecision();
    // Encoded on every call, so a changed separator applies to the next text, and a multi-byte
    // separator is matched byte for byte.
    const std::string separator = EncodeUtf8(DecimalSeparator());
    const std::size_t end = text.size();
    std::size_t pos = 0;
    const bool negative = SkipSpacesAndSign(text, pos);
    const std::size_t wholeStart = pos;
    while (pos < end && IsDigit(text[pos]))
        ++pos;
    const std::string_view whole = text.substr(wholeStart, pos - wholeStart);
    std::string_view fraction;
    bool hasSeparator = false;
    if (text.substr(pos).starts_with(separator)) {
        hasSeparator = true;
        pos += separator.size();
        const std::size_t fractionStart = pos;
        while (pos < end && IsDigit(text[pos]))
            ++pos;
        fraction = text.substr(fractionStart, pos - fractionStart);
    }
    // Digits are needed on at least one side of the separator: ".5" and "5." pass, while "", "-"
    // and "e3" throw.
    if (whole.empty() && !hasSeparator)
        ThrowNotReal(text);
    std::int64_t exponent = 0;
    if (pos < end && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        bool exponentNegative = false;
        if (pos < end && (text[pos] == '+' || text[pos] == '-')) {
            exponentNegative = text[pos] == '-';
            ++pos;
        }
        // A digit is taken only while the exponent so far is below 500, so
        // "1e4999" is read whole and "1e5000" leaves its last 0 over.
        while (pos < end && IsDigit(text[pos]) && exponent < 500) {
            exponent = exponent * 10 + (text[pos] - '0');
            ++pos;
        }
        if (exponentNegative)
            exponent = -exponent;
    }
    while (pos < end && text[pos] == ' ')
        ++pos;
    // Trailing spaces are allowed; any other character left over, such as a second separator,
    // throws.
    if (pos != end)
        ThrowNotReal(text);

    // The digits before and after the separator as one integer.
    std::string joined;
    std::string_view digits = whole;
    if (!fraction.empty()) {
        joined.reserve(whole.size() + fraction.size());
        joined.append(whole).append(fraction);
        digits = joined;
    }
    // Leading zeros are dropped, and all zeros leave an empty view because find_first_not_of gives
    // npos and min turns it into the size.
    const std::string_view significant =
        digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
    // With this many digits the digits alone are checked as an integer first, so the text throws
    // even when its exponent would bring the value back into range.
    if (significant.size() >= LargestRealDigits && !detail::DecimalToReal(significant, 0))
        ThrowNotReal(text);
    const std::optional<Real> magnitude =
        detail::DecimalToReal(significant, exponent - static_cast<std::int64_t>(fraction.size()));
    if (!magnitude)
        ThrowNotReal(text);
    // The sign is applied after the magnitude, so "-0" gives a negative zero.
    return negative ? -*magnitude : *magnitude;
}

Amount RealToAmount(Real value) {
    detail::RaiseIfPending();
    return detail::TruncateToAmount(value);
}

void RealToSingle(Real value, float& target) {
    // The largest float is 2^128 - 2^104.
    NarrowReal(value, target, 0x1.ffffffp127L); // 2^128 - 2^103
}

void RealToDouble(Real value, double& target) {
    // The largest double is 2^1024 - 2^971.
    NarrowReal(value, target, 0x1.fffffffffffff8p1023L); // 2^1024 - 2^970
}

std::int32_t TextToInt(std::string_view text) {
    const std::size_t end = text.size();
    std::size_t pos = 0;
    const bool negative = SkipSpacesAndSign(text, pos);
    std::size_t prefix = 0;
    // A lone 'x' or '$' counts as a one-byte prefix, and "0x" as a two-byte one; a plain "0" is
    // read as decimal.
    if (pos < end && (text[pos] == '$' || text[pos] == 'x' || text[pos] == 'X'))
        prefix = 1;
    else if (end - pos >= 2 && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X'))
        prefix = 2;

    if (prefix != 0) {
        pos += prefix;
        if (pos == end)
            ThrowNotInteger(text);
        std::uint32_t pattern = 0;
        int significantDigits = 0;
        for (; pos < end; ++pos) {
            const char c = text[pos];
            std::uint32_t digit = 0;
            if (IsDigit(c))
                digit = static_cast<std::uint32_t>(c - '0');
            else if (c >= 'A' && c <= 'F')
                digit = static_cast<std::uint32_t>(c - 'A' + 10);
            else if (c >= 'a' && c <= 'f')
                digit = static_cast<std::uint32_t>(c - 'a' + 10);
            else
                ThrowNotInteger(text);
            // Leading zeros are not counted, so "$000000FF" is allowed although it has nine hex
            // digits.
            if (pattern == 0 && digit == 0)
                continue;
            // Eight digits fill 32 bits, so "$FFFFFFFF" gives -1 and a ninth digit throws.
            if (++significantDigits > 8)
                ThrowNotInteger(text);
            pattern = (pattern << 4) | digit;
        }
        // Two's complement in 32 bits: "-$80000000" stays -2147483648.
        return static_cast<std::int32_t>(negative ? 0U - pattern : pattern);
    }

    if (pos == end)
        ThrowNotInteger(text);
    // A negative number may reach 2^31, the magnitude of INT32_MIN.
    const std::uint64_t limit = negative ? 2147483648U : 2147483647U;
    std::uint64_t magnitude = 0;
    for (; pos < end; ++pos) {
        if (!IsDigit(text[pos]))
            ThrowNotInteger(text);
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[pos] - '0');
        // The check runs after each digit, so the magnitude stays below 10 * limit + 10 and never
        // overflows 64 bits.
        if (magnitude > limit)
            ThrowNotInteger(text);
    }
    // "-2147483648" gives 0U - 0x80000000, which wraps to 0x80000000 and casts to INT32_MIN.
    return static_cast<std::int32_t>(negative ? 0U - static_cast<std::uint32_t>(magnitude)
                                              : static_cast<std::uint32_t>(magnitude));
}

std::string AmountToDecimalText(Amount value) {
    return ToDecimalText(value);
}

std::string IntToDecimalText(std::int32_t value) {
    return ToDecimalText(value);
}

std::optional<Amount> DecimalTextToAmount(std::string_view text) {
    const char* const end = text.data() + text.size();
    Amount value = 0;
    // from_chars rejects a leading '+' or space, and the `stop` check rejects anything after the
    // digits.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    // from_chars also takes "007" and "-0"; only the text written back is the canonical one.
    char canonical[24];
    const char* const written = std::to_chars(canonical, canonical + sizeof canonical, value).ptr;
    // "-0" reads as 0, is written back as "0" and is refused, and so is "007".
    if (text != std::string_view(canonical, static_cast<std::size_t>(written - canonical))) {
        return std::nullopt;
    }
    return value;
}

} // namespace loan
