/*
 * Turns each compared plan's figures into a column of text, one string per row title, and writes
 * all the columns as one CSV. PlanColumnText fills an array indexed by the Row enum. A plan that
 * is not figured gets only its reason, from PlanNotFiguredText, in the first row.
 * AppendPlanComparisonCsv builds every column first, then writes one line per row title across all
 * plans, with amounts as plain decimal digits.
 */
#include "loan/text/PlanComparisonText.h"

#include "loan/arithmetic/Conversions.h"
#include "loan/text/CalendarText.h"
#include "loan/text/Csv.h"
#include "loan/text/TermText.h"

#include <vector>

namespace loan {
namespace {

// These enumerators index the column array in the order of PlanComparisonRowTitles, so adding or
// moving one shifts every later row's title against its figure.
enum Row {
    FirstRepaymentRow,
    ChangesRow,
    PaymentsRow,
    LastMonthRow,
    TotalPaidRow,
    TotalInterestRow,
    LastPaymentRow,
    LargestUnpaidRow,
    DifferenceRow
};

} // namespace

std::string PlanNotFiguredText(const PlanFigures& figures, std::int64_t monthLimit) {
    // A figured plan has no reason text. NeverRepaid has two texts: one for a balance that left
    // the Amount range, one for the month limit (a limit of 600 gives "600ヶ月以内に返済が終わりません。").
    switch (figures.Verdict) {
    case PlanVerdict::Figured:
        return {};
    case PlanVerdict::TermRefused:
        return "この期間で返済する返済額が求められません。";
    case PlanVerdict::EqualPrincipalRefused:
        return "この条件では元金均等の返済が計算できません。";
    case PlanVerdict::RateChangeRefused:
        return "金利変更の行が計算できません。";
    case PlanVerdict::NeverRepaid:
        if (figures.OutOfRange)
            return "返済額が利息に追いつかず、残高が計算できる金額の範囲を超えます。"
                   "返済は終わりません。";
        return AmountToDecimalText(monthLimit) + "ヶ月以内に返済が終わりません。";
    case PlanVerdict::OutOfRange:
        return "金額が計算できる範囲を超えました。";
    }
    // Reached only for a verdict value outside the cases listed above.
    return {};
}

std::string PlanMonthText(const Plan& plan, std::int64_t row) {
    // Without a first payment month the row number stands alone, so row 61 gives "61ヶ月目".
    // Otherwise CalendarMonthOf counts the row from the first payment month.
    if (plan.FirstPaymentMonth)
        return YearMonthText(CalendarMonthOf(*plan.FirstPaymentMonth, row));
    return AmountToDecimalText(row) + "ヶ月目";
}

std::array<std::string, PlanComparisonRowTitles.size()>
PlanColumnText(const Plan& plan, const PlanFigures& figures, std::optional<Amount> difference,
               std::int64_t monthLimit, const AmountWriter& amount) {
    std::array<std::string, PlanComparisonRowTitles.size()> column;
    // Every row but the first stays "".
    if (figures.Verdict != PlanVerdict::Figured) {
        column[FirstRepaymentRow] = PlanNotFiguredText(figures, monthLimit);
        return column;
    }
    column[FirstRepaymentRow] = amount(figures.FirstRepayment);
    // For equal principal the changes row is this fixed sentence, whatever RepaymentChanges holds.
    if (plan.Method == PlanMethod::EqualPrincipal) {
        column[ChangesRow] = "元本分は同じで、利息の分だけ毎月減ります";
    } else if (figures.RepaymentChanges.empty()) {
        column[ChangesRow] = "変わりません";
    } else {
        // Each period goes on its own line, joined by LF. In the CSV, CsvField then quotes the
        // field because it holds an LF.
        for (const RepaymentPeriod& period : figures.RepaymentChanges) {
            if (!column[ChangesRow].empty())
                column[ChangesRow] += '\n';
            column[ChangesRow] +=
                PlanMonthText(plan, period.FromMonth) + "から " + amount(period.Repayment);
        }
    }
    column[PaymentsRow] = PaymentsAndTermText(figures.Totals.Payments);
    // The last payment's month number equals the number of payments, since months are counted from
    // 1.
    column[LastMonthRow] = AmountToDecimalText(figures.Totals.Payments) + "ヶ月目";
    if (figures.LastPaymentMonth)
        column[LastMonthRow] += " (完済: " + YearMonthText(*figures.LastPaymentMonth) + ")";
    // TotalPaidInRange is false when principal plus interest overflowed Amount, and then TotalPaid
    // is not a figure to show.
    column[TotalPaidRow] = figures.Totals.TotalPaidInRange ? amount(figures.Totals.TotalPaid)
                                                           : "計算できる範囲を超えます";
    column[TotalInterestRow] = amount(figures.Totals.TotalInterest);
    column[LastPaymentRow] = amount(figures.LastPayment);
    // Only equal payments under the five-year rule have a largest unpaid interest; other plans
    // leave this row "".
    if (plan.Method == PlanMethod::EqualPayments && plan.Rule == RateRule::FiveYearRule)
        column[LargestUnpaidRow] = amount(figures.LargestUnpaid);
    if (difference)
        column[DifferenceRow] = amount(*difference);
    return column;
}

void AppendPlanComparisonCsv(std::string& out, std::span<const std::string> names,
                             std::span<const Plan> plans, const PlanComparison& compared,
                             std::int64_t monthLimit) {
    // Every column is built before any line is written, because the CSV runs row by row across the
    // plans. compared.Plans and DifferenceFromFirst are read at each index of `plans`.
    std::vector<std::array<std::string, PlanComparisonRowTitles.size()>> columns;
    for (std::size_t i = 0; i < plans.size(); ++i)
        columns.push_back(PlanColumnText(plans[i], compared.Plans[i],
                                         compared.DifferenceFromFirst[i], monthLimit,
                                         AmountToDecimalText));
    // The fields are views into `names` and `columns`, which outlive every AppendCsvLine call
    // below.
    std::vector<std::string_view> fields{"項目"};
    fields.insert(fields.end(), names.begin(), names.end());
    AppendCsvLine(out, fields);
    for (std::size_t row = 0; row < PlanComparisonRowTitles.size(); ++row) {
        // Each line restarts from its row title, dropping the previous row's figures.
        fields.assign({PlanComparisonRowTitles[row]});
        for (const auto& column : columns)
            fields.push_back(column[row]);
        AppendCsvLine(out, fields);
    }
}

} // namespace loan
