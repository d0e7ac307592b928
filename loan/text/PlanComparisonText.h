#pragma once

// The plan comparison's figures as text, one column a plan and one row a
// figure, for its CSV and its printed page: the same rows in the same order
// as the comparison window shows them.

#include "loan/planning/PlanComparison.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace loan {

inline constexpr std::array<std::string_view, 9> PlanComparisonRowTitles{
    "月々の返済額 (初回)",
    "返済額が変わる時期",
    "返済回数 (期間)",
    "最終返済月",
    "支払総額",
    "利息総額",
    "最終回の返済額",
    "未払利息の最大 (5年ルール)",
    "支払総額の差 (1つ目のプランから)"};

// How a column writes an amount: plain digits for a file, myriad notation
// for a page.
using AmountWriter = std::function<std::string(Amount)>;

// Month `row` of `plan`: its calendar month ("2031年4月", YearMonthText) when
// the plan has a first payment month, else "61ヶ月目".
std::string PlanMonthText(const Plan& plan, std::int64_t row);

// Why a plan that is not figured has no figures; "" for a figured plan.
// `monthLimit` is the limit it was run for.
std::string PlanNotFiguredText(const PlanFigures& figures, std::int64_t monthLimit);

// The column of one plan: a figured plan's figures, each repayment change on
// a line of its own ("2031年4月から 75000"), the last payment month with
// its date when the plan has one ("427ヶ月目 (完済: 2061年10月)"); a figure
// the plan has not is "". A plan not figured has, in the first row, why
// (`monthLimit` is the limit it was run for) and nothing in the others.
std::array<std::string, PlanComparisonRowTitles.size()>
PlanColumnText(const Plan& plan, const PlanFigures& figures, std::optional<Amount> difference,
               std::int64_t monthLimit, const AmountWriter& amount);

// The comparison as CSV, in the style of the table's (fields as CsvField
// writes them, CR LF): a line of "項目" and the plans' names, then one line a
// row title with each plan's figure, amounts as plain integers. `names`,
// `plans` and `compared.Plans` go together, one entry a plan.
void AppendPlanComparisonCsv(std::string& out, std::span<const std::string> names,
                             std::span<const Plan> plans, const PlanComparison& compared,
                             std::int64_t monthLimit);

} // namespace loan
