/*
 * Reads the main window's loan fields into a WindowLoan for commands that share the calculate
 * command's checks, and formats a month count as years and months.
 */
#include "ui/WindowLoan.h"

#include "loan/Conversions.h"
#include "loan/Schedule.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "ui/Unit1.h"

namespace {

// Converts the text to a real number first, then to an amount, so a non-numeric text and an
// out-of-range value both fail inside the caller's try.
loan::Amount ReadAmount(const TEdit& field) {
    return loan::RealToAmount(loan::TextToReal(field.Text()));
}

} // namespace

std::optional<WindowLoan> ReadWindowLoan(const TForm1& form, bool withRepayment,
                                         loan::Amount minimumPayment) {
    WindowLoan read;
    loan::PlanTerms& terms = read.Terms;
    try {
        terms.Principal = ReadAmount(*form.Edit1);
        loan::RealToSingle(loan::TextToReal(form.Edit2->Text()), terms.AnnualRate);
        if (withRepayment) {
            read.Repayment = ReadAmount(*form.Edit3);
        }
        terms.FirstBonus = ReadAmount(*form.Edit4);
        terms.SecondBonus = ReadAmount(*form.Edit5);
        // Raised inside the try so that a deferred float failure also ends in the not-a-number
        // message.
        loan::RaisePendingFloatFailure();
    } catch (...) {
        loan::ResetFloatEnvironment();
        ShowMessage(NotANumberMessage);
        return std::nullopt;
    }
    // Read outside the try, so that their conversion errors propagate to the caller.
    terms.SecondBonusMonth = loan::TextToInt(form.Edit7->Text());
    terms.FirstBonusMonth = loan::TextToInt(form.Edit6->Text());
    if (!withRepayment) {
        return read;
    }

    // Only the repayment, bonuses and minimum payment feed this check; principal and rate do not.
    loan::ScheduleInput input;
    input.Repayment = read.Repayment;
    input.FirstBonus = terms.FirstBonus;
    input.SecondBonus = terms.SecondBonus;
    input.MinimumPayment = minimumPayment;
    switch (loan::CheckRepayable(input)) {
    case loan::RepayVerdict::Repayable:
        return read;
    case loan::RepayVerdict::NeverRepaid:
        ShowMessage(NeverRepaidMessage);
        return std::nullopt;
    case loan::RepayVerdict::DebtGrows:
        ShowMessage(DebtGrowsMessage);
        return std::nullopt;
    }
    return std::nullopt;
}

// For example, 425 months gives 35 (425 / 12) and 5 (425 % 12), so the text is "35年5ヶ月".
std::string TermText(std::int64_t months) {
    return loan::AmountToDecimalText(months / 12) + "年" + loan::AmountToDecimalText(months % 12) +
           "ヶ月";
}
