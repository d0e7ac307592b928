#include "loan/JapaneseText.h"

#include "loan/Conversions.h"
#include "loan/detail/Arithmetic.h"

#include <array>
#include <string_view>

namespace loan {

std::string AmountToJapaneseText(Amount value) {
    detail::RaiseIfPending();
    // Units of the groups of four, counted from the right.
    static constexpr std::array<std::string_view, 5> Units{"円", "万", "億", "兆", "京"};
    const std::string decimal = AmountToDecimalText(value);
    const std::string_view text = decimal;
    // The minus sign counts as a character when cutting.
    const std::size_t groups = (text.size() + 3) / 4;
    std::size_t first = text.size() - 4 * (groups - 1);
    std::string result;
    result.reserve(text.size() + 3 * groups);
    result.append(text.substr(0, first));
    result.append(Units[groups - 1]);
    for (std::size_t group = groups - 1; group-- > 0; first += 4) {
        result.append(text.substr(first, 4));
        result.append(Units[group]);
    }
    return result;
}

} // namespace loan
