/*
 * Turns how a schedule ended into its summary line, and adds a run's rows into totals one by one,
 * setting Overflowed instead of throwing when a sum leaves the Amount range.
 */
#include "loan/arithmetic/ScheduleTotals.h"

#include "loan/text/TableText.h"

namespace loan {

namespace {

bool AddChecked(Amount& sum, Amount value) {
    return !__builtin_add_overflow(sum, value, &sum);
}

} // namespace

std::string ScheduleEndText(ScheduleEnd end) {
    switch (end) {
    case ScheduleEnd::Finished:
        return {};
    case ScheduleEnd::Interrupted:
        return std::string(InterruptionMark);
    case ScheduleEnd::TableLimit:
        return "表の行数の上限に達したため、ここで打ち切られています";
    case ScheduleEnd::Incomplete:
        return "返済の途中までです (計算中、または計算が止まりました)";
    }
    return {};
}

void ScheduleTotals::Add(const ScheduleRow& row, Amount repayment) {
    ++Payments;
    Last = row;
    TotalInterest = row.TotalInterest;
    Amount bonus = 0;
    // Only a payment above the repayment adds to BonusPaid: a payment of 150000 with a repayment
    // of 50000 adds 100000, and a smaller payment adds 0.
    if (row.Payment > repayment && __builtin_sub_overflow(row.Payment, repayment, &bonus)) {
        Overflowed = true;
    }
    if (!AddChecked(TotalPaid, row.Payment) || !AddChecked(BonusPaid, bonus)) {
        Overflowed = true;
    }
}

} // namespace loan
