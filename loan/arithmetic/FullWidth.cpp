#include "loan/arithmetic/FullWidth.h"

#include <array>
#include <utility>

namespace loan {

namespace {

// Each wide form with its ASCII stand-in; the digits are counted below.
constexpr std::array<std::pair<std::string_view, char>, 4> WideSigns{{
    {"\xEF\xBC\x8D", '-'}, // －
    {"\xE2\x88\x92", '-'}, // −
    {"\xEF\xBC\x8E", '.'}, // ．
    {"\xE3\x80\x80", ' '}, // the ideographic space
}};

} // namespace

std::string NarrowFullWidth(std::string_view text) {
    std::string narrow;
    narrow.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::string_view rest = text.substr(at);
        // "０" to "９" are EF BC 90 to EF BC 99.
        if (rest.size() >= 3 && rest.starts_with("\xEF\xBC") &&
            static_cast<unsigned char>(rest[2]) >= 0x90 &&
            static_cast<unsigned char>(rest[2]) <= 0x99) {
            narrow += static_cast<char>('0' + (static_cast<unsigned char>(rest[2]) - 0x90));
            at += 3;
            continue;
        }
        bool matched = false;
        for (const auto& [wide, ascii] : WideSigns) {
            if (rest.starts_with(wide)) {
                narrow += ascii;
                at += wide.size();
                matched = true;
                break;
            }
        }
        if (!matched) {
            narrow += text[at];
            ++at;
        }
    }
    return narrow;
}

} // namespace loan
