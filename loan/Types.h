#pragma once

#include <cstdint>
#include <limits>

namespace loan {

// Whole yen.
using Amount = std::int64_t;
// All floating-point work of the program runs at x87 double-extended width.
using Real = long double;
static_assert(std::numeric_limits<Real>::digits == 64,
              "the interest rule needs the x87 80-bit format (64-bit significand)");

} // namespace loan
