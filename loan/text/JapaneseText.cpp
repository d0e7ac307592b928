#include "loan/text/JapaneseText.h"

#include "loan/arithmetic/Conversions.h"
#include "loan/arithmetic/detail/Arithmetic.h"

#include <array>

namespace loan {

namespace {

// The unit after each group of four digits, counted from the right: the
// writer puts them in and the reader takes them out.
constexpr std::array<std::string_view, 5> Units{"円", "万", "億", "兆", "京"};
constexpr std::size_t GroupDigits = 4;

} // namespace

std::string AmountToJapaneseText(Amount value) {
    detail::RaiseIfPending();
    const std::string decimal = AmountToDecimalText(value);
    const std::string_view text = decimal;
    // The minus sign counts as a character when cutting.
    const std::size_t groups = (text.size() + GroupDigits - 1) / GroupDigits;
    std::size_t first = text.size() - GroupDigits * (groups - 1);
    std::string result;
    result.reserve(text.size() + 3 * groups);
    result.append(text.substr(0, first));
    result.append(Units[groups - 1]);
    for (std::size_t group = groups - 1; group-- > 0; first += GroupDigits) {
        result.append(text.substr(first, GroupDigits));
        result.append(Units[group]);
    }
    return result;
}

std::optional<Amount> JapaneseTextToAmount(std::string_view text) {
    if (text.size() <= Units[0].size() || !text.ends_with(Units[0])) {
        return std::nullopt;
    }
    text.remove_suffix(Units[0].size());
    // The largest unit in the text says how many groups of four follow the
    // leading group.
    std::size_t groups = Units.size() - 1;
    std::size_t at = text.npos;
    for (; groups > 0; --groups) {
        at = text.find(Units[groups]);
        if (at != text.npos) {
            break;
        }
    }
    // The leading group: one to four characters, the sign among them.
    const std::size_t lead = groups == 0 ? text.size() : at;
    if (lead == 0 || lead > GroupDigits) {
        return std::nullopt;
    }
    std::string decimal(text.substr(0, lead));
    std::string_view rest = text.substr(lead);
    // Then each unit from the largest down, each followed by exactly four
    // characters; the decimal reader checks that they are digits.
    for (; groups > 0; --groups) {
        const std::string_view unit = Units[groups];
        const std::size_t next = unit.size() + GroupDigits;
        if (rest.size() < next || !rest.starts_with(unit)) {
            return std::nullopt;
        }
        decimal.append(rest.substr(unit.size(), GroupDigits));
        rest.remove_prefix(next);
    }
    if (!rest.empty()) {
        return std::nullopt;
    }
    return DecimalTextToAmount(decimal);
}

} // namespace loan
