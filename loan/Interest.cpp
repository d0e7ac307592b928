/*
 * Computes a month's interest on a balance from a float or double yearly rate, by the same
 * detail::InterestOn step that RunSchedule's month loop uses.
 */
#include "loan/Interest.h"

#include "loan/detail/Arithmetic.h"

namespace loan {

Amount MonthlyInterest(Amount balance, float annualRate) {
    UseExtendedPrecision();
    return detail::InterestOn(balance, detail::RateFraction(annualRate));
}

Amount MonthlyInterest(Amount balance, double annualRate) {
    UseExtendedPrecision();
    return detail::InterestOn(balance, detail::RateFraction(annualRate));
}

} // namespace loan
