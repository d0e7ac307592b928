/*
 * Sets extended precision first, then runs the shared rate-fraction and interest steps for either
 * a float or a double rate.
 */
#include "loan/arithmetic/Interest.h"

#include "loan/arithmetic/detail/Arithmetic.h"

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
