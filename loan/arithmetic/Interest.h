#pragma once

#include "loan/Types.h"

namespace loan {

// The extended values nearest to 1/100 (just below) and 1/12 (just above).
inline constexpr Real PercentFactor = 0xA.3D70A3D70A3D70Ap-10L;
inline constexpr Real MonthFactor = 0xA.AAAAAAAAAAAAAABp-7L;

// One month's interest on `balance` at `annualRate` percent a year:
// ((PercentFactor * rate) * balance) * MonthFactor, each product rounded to
// extended precision, then truncated toward zero by RealToAmount (so an
// out-of-range result leaves a pending InvalidOp). The schedule passes the rate
// as float, the minimum-payment summary as double; the two can differ by a yen.
Amount MonthlyInterest(Amount balance, float annualRate);
Amount MonthlyInterest(Amount balance, double annualRate);

} // namespace loan
