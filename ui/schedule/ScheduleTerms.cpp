/*
 * Builds the summary's title-and-value lines: TermsLines from the terms kept when a run started,
 * TotalsLines from the run's totals and how it ended, with each yen amount written through
 * AmountToJapaneseText.
 */
#include "ui/schedule/ScheduleTerms.h"

#include "loan/text/JapaneseText.h"
#include "loan/text/TermText.h"

namespace {

std::string Yen(loan::Amount amount) {
    return loan::AmountToJapaneseText(amount);
}

std::string BonusText(loan::Amount amount, const std::string& month) {
    return Yen(amount) + " (" + month + "ヶ月目)";
}

} // namespace

std::vector<SummaryLine> TermsLines(const ScheduleTerms& terms) {
    const loan::ScheduleInput& input = terms.Input;
    return {
        {"元本", Yen(input.Principal)},
        {"金利", "年 " + loan::RateText(input.AnnualRate) + "%"},
        {"返済", "毎月 " + Yen(input.Repayment)},
        {"ボーナス 1回目", BonusText(input.FirstBonus, terms.FirstBonusMonth)},
        {"ボーナス 2回目", BonusText(input.SecondBonus, terms.SecondBonusMonth)},
    };
}

std::vector<SummaryLine> TotalsLines(const loan::ScheduleTotals& totals, loan::ScheduleEnd end) {
    const std::string overflow = "計算できる範囲を超えました";
    std::vector<SummaryLine> lines{
        {"返済回数", loan::PaymentsAndTermText(totals.Payments)},
        {"最後の返済", loan::LastPaymentText(totals.Last)},
        {"支払総額", totals.Overflowed ? overflow : Yen(totals.TotalPaid)},
        {"利息総額", Yen(totals.TotalInterest)},
        {"ボーナス返済の合計", totals.Overflowed ? overflow : Yen(totals.BonusPaid)},
        {"状態", end == loan::ScheduleEnd::Finished ? "完済" : loan::ScheduleEndText(end)},
    };
    return lines;
}
