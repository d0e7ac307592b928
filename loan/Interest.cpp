#include "loan/Interest.h"

#include "loan/detail/Arithmetic.h"

namespace loan {

Amount MonthlyInterest(Amount balance, float annualRate) {
    return detail::InterestOn(balance, detail::RateFraction(annualRate));
}

Amount MonthlyInterest(Amount balance, double annualRate) {
    return detail::InterestOn(balance, detail::RateFraction(annualRate));
}

} // namespace loan
