#include "loan/Interest.h"

namespace loan {
namespace {

// Three products, each rounded to extended precision in this order; a
// different order or a fused step changes which whole-yen results come out a
// hair low and truncate to one yen less.
Amount InterestOf(Amount balance, Real rate) {
    RaisePendingFloatFailure();
    const Real fraction = PercentFactor * rate;
    const Real yearly = static_cast<Real>(balance) * fraction;
    const Real monthly = yearly * MonthFactor;
    return RealToAmount(monthly);
}

} // namespace

Amount MonthlyInterest(Amount balance, float annualRate) {
    return InterestOf(balance, static_cast<Real>(annualRate));
}

Amount MonthlyInterest(Amount balance, double annualRate) {
    return InterestOf(balance, static_cast<Real>(annualRate));
}

} // namespace loan
