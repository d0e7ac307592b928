#pragma once

// Internal to the loan library: the exact decimal-to-extended step behind
// TextToReal. Not part of the library's interface.

#include "loan/Types.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace loan::detail {

// The extended value nearest to digits × 10^exponent10, ties to even, for any
// number of digits and any exponent; tiny values become denormals or zero.
// `digits` holds '0' to '9' only. Gives nothing when the value rounds beyond
// the largest finite extended value. Never touches PendingFloatFailure.
std::optional<Real> DecimalToReal(std::string_view digits, std::int64_t exponent10);

} // namespace loan::detail
