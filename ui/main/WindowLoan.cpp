/*
 * Turns the main window's loan fields into the numbers that a schedule or a planning tool works
 * on, in two ways. The calculate command's readers convert every field and show one shared message
 * when any of them fails. The planning readers convert field by field and turn the first failure
 * into a message that names that field. Both reset the floating-point environment after a failure,
 * so no pending range error reaches a later conversion. ReadWindowLoan builds on the named readers
 * and adds the two bonus months; when the repayment is read, it also runs the loan through
 * ShowRefusal with the given minimum payment.
 */
#include "ui/main/WindowLoan.h"

#include "loan/Errors.h"
#include "loan/arithmetic/Conversions.h"
#include "loan/arithmetic/FloatEnvironment.h"
#include "loan/arithmetic/Schedule.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "ui/main/Unit1.h"

#include <QString>

#include <string>
#include <utility>

namespace {

const char* const NotANumberMessage = "数字ではない物があります";
const char* const NeverRepaidMessage = "一生返済できません";
const char* const DebtGrowsMessage = "借金が増えてしまいます。\n一生返済できません\n";

// The planning tools name the field they cannot read and say what is wrong
// with it, where the calculate command has its one message for every field.
class FieldRefused {
public:
    explicit FieldRefused(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const { return message_; }

private:
    std::string message_;
};

// Blank or whitespace-only text asks for the field to be entered. Otherwise a non-null range says
// the value must lie within it, and a null range asks for a number. For example, NamedFailure("
// ", "元本", nullptr) asks for 元本 whatever the range.
std::string NamedFailure(const std::string& text, const char* name, const char* range) {
    if (QString::fromStdString(text).trimmed().isEmpty()) {
        return std::string(name) + "を入れてください。";
    }
    return std::string(name) + (range != nullptr
                                    ? "は" + std::string(range) + "までにしてください。"
                                    : "は数字で入れてください。");
}

// Reads `field` as the calculate command does, or throws FieldRefused
// naming it as `name`.
loan::Amount ReadNamedAmount(const TEdit& field, const char* name) {
    // The text is copied before converting so that each handler can still build its message from
    // it.
    const std::string text = field.Text();
    try {
        const loan::Amount amount = ReadAmount(field);
        // Raising here, once per field, means a value beyond the yen range is refused under this
        // field's name and not under a later one's.
        loan::RaisePendingFloatFailure();
        return amount;
    } catch (const loan::EConvertError&) {
        loan::ResetFloatEnvironment();
        throw FieldRefused(NamedFailure(text, name, nullptr));
    } catch (const loan::Exception&) {
        loan::ResetFloatEnvironment();
        throw FieldRefused(NamedFailure(
            text, name, "-9,223,372,036,854,775,808円から9,223,372,036,854,775,807円"));
    }
}

float ReadNamedRate(const TEdit& field, const char* name) {
    const std::string text = field.Text();
    try {
        float rate = 0;
        loan::RealToSingle(loan::TextToReal(text), rate);
        loan::RaisePendingFloatFailure();
        return rate;
    } catch (const loan::EConvertError&) {
        loan::ResetFloatEnvironment();
        throw FieldRefused(NamedFailure(text, name, nullptr));
    } catch (const loan::Exception&) {
        loan::ResetFloatEnvironment();
        throw FieldRefused(NamedFailure(text, name, "-3.4028235e38から3.4028235e38"));
    }
}

// ReadWindowAmounts for a planning tool: the fields in the same order, each
// refusal naming its field.
std::optional<loan::ScheduleInput> ReadNamedAmounts(const TForm1& form, RepaymentField repayment) {
    loan::ScheduleInput input;
    try {
        input.Principal = ReadNamedAmount(*form.Edit1, "元本");
        input.AnnualRate = ReadNamedRate(*form.Edit2, "金利");
        if (repayment == RepaymentField::Read) {
            input.Repayment = ReadNamedAmount(*form.Edit3, "返済");
        }
        input.FirstBonus = ReadNamedAmount(*form.Edit4, "1回目ボーナス");
        input.SecondBonus = ReadNamedAmount(*form.Edit5, "2回目ボーナス");
    } catch (const FieldRefused& refused) {
        ShowMessage(refused.Message());
        return std::nullopt;
    }
    return input;
}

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
    // Reached only for a verdict outside the three listed; such a loan is refused without a
    // message.
    return false;
}

std::optional<WindowLoan> ReadWindowLoan(const TForm1& form, RepaymentField repayment,
                                         loan::Amount minimumPayment) {
    std::optional<loan::ScheduleInput> input = ReadNamedAmounts(form, repayment);
    if (!input) {
        return std::nullopt;
    }
    WindowLoan read;
    read.Terms.Principal = input->Principal;
    read.Terms.AnnualRate = input->AnnualRate;
    read.Terms.FirstBonus = input->FirstBonus;
    read.Terms.SecondBonus = input->SecondBonus;
    read.Repayment = input->Repayment;
    // Edit7 is converted before Edit6, so when both are bad the EConvertError that escapes is
    // Edit7's; neither conversion is caught here.
    read.Terms.SecondBonusMonth = loan::TextToInt(form.Edit7->Text());
    read.Terms.FirstBonusMonth = loan::TextToInt(form.Edit6->Text());
    // Without a repayment there is nothing for CheckRepayable to judge, so the loan is returned
    // unchecked.
    if (repayment == RepaymentField::Skipped) {
        return read;
    }
    // The minimum payment reaches only the copy that ShowRefusal checks; the returned WindowLoan
    // carries no minimum.
    input->MinimumPayment = minimumPayment;
    if (!ShowRefusal(*input)) {
        return std::nullopt;
    }
    return read;
}
