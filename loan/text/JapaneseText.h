#pragma once

#include "loan/Types.h"

#include <optional>
#include <string>
#include <string_view>

namespace loan {

// Myriad notation in UTF-8: the decimal text cut into groups of four from the
// right, each followed by 京, 兆, 億 or 万, then 円; a minus sign counts as a
// digit when cutting (-1234 gives "-万1234円"). Raises a pending failure first.
std::string AmountToJapaneseText(Amount value);

// The inverse of AmountToJapaneseText: exactly the texts it writes give their
// Amount ("1万0000円" gives 10000, "-万1234円" gives -1234); any other text,
// "10000円" or "1万円" included, gives nothing. Never raises.
std::optional<Amount> JapaneseTextToAmount(std::string_view text);

} // namespace loan
