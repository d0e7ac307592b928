// Feeds arbitrary bytes to the text conversions and the Japanese notation, and
// checks what must hold for every input; any violation aborts with a report.
// The first byte picks the decimal separator: ',' a comma, 'a' the Arabic
// decimal separator U+066B, anything else '.'. The rest is the text.

#include "loan/Errors.h"
#include "loan/arithmetic/Conversions.h"
#include "loan/arithmetic/DecimalSeparator.h"
#include "loan/text/JapaneseText.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include <locale.h> // newlocale, strtold_l: a reference conversion that ignores the process locale

using namespace loan;

namespace {

// Prints at most 200 bytes of the text with a precision, so a text holding no terminating zero is
// still printed safely, then aborts so that the fuzzer keeps this input as a crash.
[[noreturn]] void Violated(const char* what, std::string_view text) {
    std::fprintf(stderr, "violated: %s\ntext (%zu bytes): '%.*s'\n", what, text.size(),
                 static_cast<int>(std::min<std::size_t>(text.size(), 200)), text.data());
    std::abort();
}

void Require(bool holds, const char* what, std::string_view text) {
    if (!holds)
        Violated(what, text);
}

// Strips only the plain space byte, not tabs or other blanks; an empty or all-space text gives an
// empty view. Example: "  12 " has first 2 and last 3, so the result is "12".
std::string_view TrimSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool Same(Real a, Real b) {
    // Compares the stored bytes rather than using ==, so +0 and -0 count as different while a NaN
    // can match itself.
    return std::memcmp(&a, &b, 10) == 0;
}

// The C library's correctly rounded strtold in the "C" locale, for texts whose
// exponent (at most three digits) both readers take whole.
bool ReferenceApplies(std::string_view text, const std::string& separator, std::string& canonical) {
    canonical.clear();
    std::size_t exponentDigits = 0;
    bool inExponent = false;
    std::size_t digits = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Each separator outside the exponent becomes '.', and the loop skips the separator's
        // remaining bytes, since U+066B takes two bytes in UTF-8. Example: with "," the text
        // "1,5e3" gives "1.5e3", with 2 digits and 1 exponent digit, so the reference applies.
        if (text.substr(i).starts_with(separator) && !inExponent) {
            canonical += '.';
            i += separator.size() - 1;
            continue;
        }
        if (c == 'e' || c == 'E')
            inExponent = true;
        else if (c >= '0' && c <= '9')
            ++(inExponent ? exponentDigits : digits);
        canonical += c;
    }
    return exponentDigits <= 3 && digits < 4900;
}

Real Reference(const std::string& canonical) {
    // Built once for the whole run; with this locale, strtold_l reads '.' as the point whatever
    // the process locale is.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return strtold_l(canonical.c_str(), nullptr, c);
}

void CheckReal(std::string_view text, const std::string& separator) {
    Real value = 0;
    try {
        value = TextToReal(text);
    } catch (const EConvertError& e) {
        // A rejected text must be quoted whole in the message and must leave no floating-point
        // failure pending.
        Require(e.Message() == "'" + std::string(text) + "' は浮動小数点数ではありません",
                "TextToReal message", text);
        Require(PendingFloatFailure() == FloatFailure::None, "TextToReal failure leaves nothing",
                text);
        return;
    }
    // Leading and trailing spaces must not change a single bit of the value.
    Require(Same(TextToReal(TrimSpaces(text)), value), "trimmed text has the same value", text);
    Require(Same(TextToReal("  " + std::string(text) + " "), value),
            "padded text has the same value", text);
    std::string canonical;
    if (ReferenceApplies(TrimSpaces(text), separator, canonical))
        Require(Reference(canonical) == value, "value is the nearest extended value", text);

    const Amount amount = RealToAmount(value);
    // Below 2^63 and above -2^63-1, so truncation toward zero still fits. For example, 1e19 is
    // outside this range and must leave InvalidOp pending.
    const bool inRange = value > -0x1p63L - 1 && value < 0x1p63L;
    Require(PendingFloatFailure() == (inRange ? FloatFailure::None : FloatFailure::InvalidOp),
            "RealToAmount pending failure", text);
    // Clears the pending failure so that the checks after this one start clean.
    ResetFloatEnvironment();
    if (inRange)
        Require(static_cast<Real>(amount) == std::trunc(value), "RealToAmount truncates", text);
}

void CheckInt(std::string_view text) {
    std::int32_t value = 0;
    try {
        value = TextToInt(text);
    } catch (const EConvertError& e) {
        Require(e.Message() == "'" + std::string(text) + "' は整数ではありません",
                "TextToInt message", text);
        return;
    }
    Require(TextToInt(IntToDecimalText(value)) == value, "decimal text reads back", text);
    // Only texts made of signs and digits alone are also compared with the real reader.
    const bool decimalForm = text.find_first_not_of("+-0123456789") == std::string_view::npos;
    if (decimalForm)
        Require(TextToReal(text) == value, "decimal integer reads the same as a real", text);
}

void CheckJapanese(Amount value, std::string_view text) {
    const std::string notation = AmountToJapaneseText(value);
    std::string digits;
    std::size_t units = 0;
    for (std::size_t i = 0; i < notation.size(); ++i) {
        // Bytes below 0x80 are digits. Any other byte starts a three-byte unit character, and the
        // loop skips its other two bytes.
        if (static_cast<unsigned char>(notation[i]) < 0x80) {
            digits += notation[i];
            continue;
        }
        const std::string_view unit = std::string_view(notation).substr(i, 3);
        Require(unit == "円" || unit == "万" || unit == "億" || unit == "兆" || unit == "京",
                "only unit characters besides the digits", text);
        ++units;
        i += 2;
    }
    const std::string decimal = AmountToDecimalText(value);
    Require(digits == decimal, "the notation's digits are the decimal text", text);
    Require(notation.ends_with("円"), "ends in 円", text);
    // The decimal text carries one unit per started group of four digits. For example, "123456789"
    // has 9 digits and (9+3)/4 = 3 units: 億, 万 and 円.
    Require(units == (decimal.size() + 3) / 4, "one unit per group of four", text);
    Require(JapaneseTextToAmount(notation) == value, "the notation reads back", text);
    Require(DecimalTextToAmount(decimal) == value, "the decimal text reads back", text);
}

// The readers of the decimal text and the notation take exactly what their
// writers write: whatever they read gives back the text it was read from.
void CheckReadBack(std::string_view text) {
    // Any text either reader accepts must be exactly what its writer writes, so two different
    // texts never read to the same value.
    if (const std::optional<Amount> value = DecimalTextToAmount(text))
        Require(AmountToDecimalText(*value) == text, "a decimal read is the text written", text);
    if (const std::optional<Amount> value = JapaneseTextToAmount(text))
        Require(AmountToJapaneseText(*value) == text, "a notation read is the text written", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Empty inputs are skipped, since the first byte is needed to choose the separator.
    if (size == 0)
        return 0;
    const char32_t separator = data[0] == ',' ? U',' : data[0] == 'a' ? U'\u066B' : U'.';
    SetDecimalSeparator(separator);
    // The separator and the floating-point state are set again for each input, so that nothing
    // carries over from the previous one.
    ResetFloatEnvironment();
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    CheckReal(text, separator == U',' ? "," : separator == U'.' ? "." : "\u066B");
    CheckInt(text);
    CheckReadBack(text);
    if (text.size() >= sizeof(Amount)) {
        Amount value = 0;
        // Copies the first bytes of the text into the value without relying on their alignment.
        // Texts shorter than an Amount skip this check.
        std::memcpy(&value, text.data(), sizeof value);
        CheckJapanese(value, text);
    }
    return 0;
}
