#include "ui/main/WindowLoan.h"

#include "loan/arithmetic/Conversions.h"
#include "loan/arithmetic/FloatEnvironment.h"
#include "loan/arithmetic/Schedule.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "ui/main/Unit1.h"

namespace {

const char* const NotANumberMessage = "数字ではない物があります";
const char* const NeverRepaidMessage = "一生返済できません";
const char* const DebtGrowsMessage = "借金が増えてしまいます。\n一生返済できません\n";

} // namespace

loan::Amount ReadAmount(const TEdit& field) {
    return loan::RealToAmount(loan::TextToReal(field.Text()));
}

std::optional<loan::ScheduleInput> ReadWindowAmounts(const TForm1& form, RepaymentField repayment) {
    loan::ScheduleInput input;
    try {
        input.Principal = ReadAmount(*form.Edit1);
        loan::RealToSingle(loan::TextToReal(form.Edit2->Text()), input.AnnualRate);
        if (repayment == RepaymentField::Read) {
            input.Repayment = ReadAmount(*form.Edit3);
        }
        input.FirstBonus = ReadAmount(*form.Edit4);
        input.SecondBonus = ReadAmount(*form.Edit5);
        // A number beyond the range of its type has so far only left a pending
        // failure; settle it here so that it is refused like any other bad field.
        loan::RaisePendingFloatFailure();
    } catch (...) {
        loan::ResetFloatEnvironment();
        ShowMessage(NotANumberMessage);
        return std::nullopt;
    }
    return input;
}

bool ShowRefusal(const loan::ScheduleInput& input) {
    switch (loan::CheckRepayable(input)) {
    case loan::RepayVerdict::Repayable:
        return true;
    case loan::RepayVerdict::NeverRepaid:
        ShowMessage(NeverRepaidMessage);
        return false;
    case loan::RepayVerdict::DebtGrows:
        ShowMessage(DebtGrowsMessage);
        return false;
    }
    return false;
}

std::optional<WindowLoan> ReadWindowLoan(const TForm1& form, RepaymentField repayment,
                                         loan::Amount minimumPayment) {
    std::optional<loan::ScheduleInput> input = ReadWindowAmounts(form, repayment);
    if (!input) {
        return std::nullopt;
    }
    WindowLoan read;
    read.Terms.Principal = input->Principal;
    read.Terms.AnnualRate = input->AnnualRate;
    read.Terms.FirstBonus = input->FirstBonus;
    read.Terms.SecondBonus = input->SecondBonus;
    read.Repayment = input->Repayment;
    read.Terms.SecondBonusMonth = loan::TextToInt(form.Edit7->Text());
    read.Terms.FirstBonusMonth = loan::TextToInt(form.Edit6->Text());
    if (repayment == RepaymentField::Skipped) {
        return read;
    }
    input->MinimumPayment = minimumPayment;
    if (!ShowRefusal(*input)) {
        return std::nullopt;
    }
    return read;
}
