#pragma once

#include "loan/arithmetic/Schedule.h"
#include "loan/planning/PlanTerms.h"

#include <cstdint>
#include <optional>
#include <string>

class TEdit;
class TForm1;

// The field's text to real, then truncated to whole yen; throws what those
// conversions throw, and may leave a failure pending (a number beyond the yen range).
loan::Amount ReadAmount(const TEdit& field);

// Whether a reader of the window's loan takes the repayment field too: the
// calculate command and the prepayment comparison do; the repayment for a
// term is what the user is looking for, so its field may hold anything.
enum class RepaymentField { Read, Skipped };

// Reads the amounts as the calculate command does: the principal, the rate at
// single width, the repayment when `repayment` is Read (else it stays 0), the
// two bonuses, in the order of the fields. A field that is not a number, or a
// number beyond the range of its type, shows "数字ではない物があります" and
// gives nothing; no later field is read and nothing is left pending.
// MinimumPayment stays 0.
std::optional<loan::ScheduleInput> ReadWindowAmounts(const TForm1& form, RepaymentField repayment);

// CheckRepayable on `input`, with the calculate command's message for a
// refusal; true when the loan may run.
bool ShowRefusal(const loan::ScheduleInput& input);

// The loan as it stands in the main window.
struct WindowLoan {
    loan::PlanTerms Terms;
    loan::Amount Repayment = 0; // read only when asked for
};

// As ReadWindowAmounts, but a field it cannot read is named with what is
// wrong ("返済を入れてください。", "金利は数字で入れてください。", or the
// range for a number beyond it); then the bonus months of Edit7 and Edit6: a text that is
// not an integer throws its EConvertError, for the error display to show as
// in a calculation. With the repayment read, a loan that ShowRefusal refuses with
// `minimumPayment` gives nothing.
std::optional<WindowLoan> ReadWindowLoan(const TForm1& form, RepaymentField repayment,
                                         loan::Amount minimumPayment);
