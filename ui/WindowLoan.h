#pragma once

#include "loan/Planning.h"

#include <cstdint>
#include <optional>
#include <string>

class TForm1;

// The calculate command's refusals, also given by the windows that read the
// loan the way it does.
inline constexpr char NotANumberMessage[] = "数字ではない物があります";
inline constexpr char NeverRepaidMessage[] = "一生返済できません";
inline constexpr char DebtGrowsMessage[] = "借金が増えてしまいます。\n一生返済できません\n";

// The loan as it stands in the main window.
struct WindowLoan {
    loan::PlanTerms Terms;
    loan::Amount Repayment = 0; // read only when asked for
};

// Reads the loan from the window's fields as the calculate command does: the
// principal, the rate at single width, the repayment when `withRepayment`,
// the two bonuses; a field that is not a number shows NotANumberMessage and
// gives nothing. Then the bonus months of Edit7 and Edit6: a text that is not
// an integer throws its EConvertError, for the error display to show as in a
// calculation. With the repayment, a loan that CheckRepayable refuses with
// `minimumPayment` shows the calculate command's refusal and gives nothing.
std::optional<WindowLoan> ReadWindowLoan(const TForm1& form, bool withRepayment,
                                         loan::Amount minimumPayment);

// "35年0ヶ月" for 420 months.
std::string TermText(std::int64_t months);
