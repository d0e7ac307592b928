#pragma once

// Internal to the loan library: the rate of each month of a loan whose rate
// changes, for every tool that runs one (the rate-change rules, equal
// principal with changes).

#include "loan/arithmetic/detail/MonthLoop.h"
#include "loan/planning/RateChange.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace loan::detail {

// The first row the rate tools refuse, and why: a month before the loan's
// first, or a rate below the lowest a plan may have. None when every row
// may be run.
struct RefusedChange {
    RateChangeVerdict Verdict;
    std::size_t Row;
};
inline std::optional<RefusedChange> RefuseChanges(std::span<const RateChange> changes) {
    for (std::size_t i = 0; i < changes.size(); ++i) {
        if (changes[i].FromMonth < 1) {
            return RefusedChange{RateChangeVerdict::ChangeMonthNotPositive, i};
        }
        if (!PlanRateInRange(changes[i].AnnualRate)) {
            return RefusedChange{RateChangeVerdict::ChangeRateBelowRange, i};
        }
    }
    return std::nullopt;
}

// The changes in the order of their months, one a month: of two for the same
// month the later one given.
inline std::vector<RateChange> ByMonth(std::span<const RateChange> changes) {
    std::vector<RateChange> sorted(changes.begin(), changes.end());
    std::stable_sort(sorted.begin(), sorted.end(), [](const RateChange& a, const RateChange& b) {
        return a.FromMonth < b.FromMonth;
    });
    std::vector<RateChange> oneAMonth;
    for (const RateChange& change : sorted) {
        if (!oneAMonth.empty() && oneAMonth.back().FromMonth == change.FromMonth)
            oneAMonth.back() = change;
        else
            oneAMonth.push_back(change);
    }
    return oneAMonth;
}

// The rate of each month, as a run reaches it, with the first product of its
// interest computed once a rate.
class MonthRates {
public:
    MonthRates(float loanRate, std::span<const RateChange> byMonth)
        : changes_(byMonth), rate_(loanRate), fraction_(RateFraction(loanRate)) {}

    // Moves on to month `row`; rows come in rising order.
    void Reach(std::int64_t row) {
        for (; next_ < changes_.size() && changes_[next_].FromMonth <= row; ++next_) {
            rate_ = changes_[next_].AnnualRate;
            fraction_ = RateFraction(rate_);
        }
    }
    float Rate() const { return rate_; }
    Real Fraction() const { return fraction_; }

private:
    std::span<const RateChange> changes_;
    std::size_t next_ = 0;
    float rate_;
    Real fraction_;
};

} // namespace loan::detail
