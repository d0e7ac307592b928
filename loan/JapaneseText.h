#pragma once

#include "loan/Types.h"

#include <string>

namespace loan {

// Myriad notation in UTF-8: the decimal text cut into groups of four from the
// right, each followed by 京, 兆, 億 or 万, then 円; a minus sign counts as a
// digit when cutting (-1234 gives "-万1234円"). Raises a pending failure first.
std::string AmountToJapaneseText(Amount value);

} // namespace loan
