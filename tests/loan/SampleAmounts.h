#pragma once

#include "loan/Types.h"

#include <limits>

// Amounts whose texts must read back: both signs, both sides of each myriad
// place, and the ends of the range.
inline constexpr loan::Amount SampleAmounts[] = {0,
                                                 7,
                                                 -1,
                                                 -999,
                                                 9999,
                                                 10000,
                                                 -1000,
                                                 -1234,
                                                 105000,
                                                 99999999,
                                                 100000000,
                                                 -12345678,
                                                 1234567890123,
                                                 -123456789012,
                                                 10000000000000000,
                                                 std::numeric_limits<loan::Amount>::max(),
                                                 std::numeric_limits<loan::Amount>::min()};
