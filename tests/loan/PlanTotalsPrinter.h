#pragma once

#include "loan/planning/PlanTerms.h"

#include <ostream>

namespace loan {

// Shows PlanTotals by their fields when a comparison fails.
inline void PrintTo(const PlanTotals& t, std::ostream* os) {
    *os << "{" << t.Payments << ", " << t.TotalPaid << ", " << t.TotalInterest
        << (t.TotalPaidInRange ? "" : ", beyond the range") << "}";
}

} // namespace loan
