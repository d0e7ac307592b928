#include "ui/main/Unit1.h"

#include "loan/Errors.h"
#include "loan/arithmetic/Conversions.h"
#include "loan/arithmetic/FloatEnvironment.h"
#include "loan/arithmetic/Interest.h"
#include "loan/arithmetic/Schedule.h"
#include "loan/text/JapaneseText.h"
#include "loan/text/TableText.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/Menus.h"
#include "toolkit/PopupMenu.h"
#include "toolkit/StringGrid.h"
#include "toolkit/Text.h"
#include "ui/main/ProgramTitle.h"
#include "ui/main/Unit1Layout.h"
#include "ui/main/Version.h"
#include "ui/main/WindowLoan.h"
#include "ui/planning/BorrowingCapacityDialog.h"
#include "ui/planning/PlanComparisonWindow.h"
#include "ui/planning/PrepaymentDialog.h"
#include "ui/planning/RateChangeDialog.h"
#include "ui/planning/RefinanceDialog.h"
#include "ui/planning/RepaymentForTermDialog.h"
#include "ui/schedule/ScheduleCommands.h"

#include <algorithm>
#include <optional>
#include <string>

using toolkit::MaxGridIndex;

TForm1* Form1 = nullptr;

namespace {

constexpr int ClientWidth = 632;
constexpr int ClientHeight = 434;
constexpr int MinFrameWidth = 640;
constexpr int MinFrameHeight = 480;
constexpr int GridColumns = 8;
constexpr int GridRowsAtStart = 2;
// The table's last written column, written once the month's payment is decided.
constexpr int PaymentColumn = 5;

TNotifyEvent Notify(TForm1* form, void (TForm1::*handler)(TObject*)) {
    return [form, handler](TObject* sender) { (form->*handler)(sender); };
}

TKeyPressEvent KeyPress(TForm1* form, void (TForm1::*handler)(TObject*, TChar&)) {
    return [form, handler](TObject* sender, TChar& key) { (form->*handler)(sender, key); };
}

// ---------------------------------------------------------------------------
// The schedule table
// ---------------------------------------------------------------------------

// The planning tools, in the 返済 field's menu and in the table's.
const char* const RepaymentForTermCaption = "返済期間から返済額を求める(&M)…";
const char* const PrepaymentCaption = "繰上げ返済のシミュレーション(&E)…";
const char* const RateChangeCaption = "金利変更のシミュレーション(&I)…";
const char* const RefinanceCaption = "借り換えのシミュレーション(&F)…";
// In the 元本 field's menu and in the table's.
const char* const BorrowingCapacityCaption = "借入可能額(&B)…";
const char* const PlanComparisonCaption = "プランの比較(&H)…";

// The last row the table holds is the last month shown.
std::string TableFullMessage() {
    return "表の行数が上限に達したため、計算を打ち切りました。\n" +
           loan::IntToDecimalText(MaxGridIndex) + "ヶ月目までを表示しています。";
}

// Why a calculation stopped before its schedule ended.
enum class StopReason { None, Replaced, WindowClosed, TableFull, EscPressed };

// Writes each month into the table as the schedule reports it, and decides at
// every month's yield whether the calculation goes on.
class TableWriter final : public loan::ScheduleHooks {
public:
    TableWriter(TForm1& form, const std::int32_t& abortRequested, const std::uint64_t& newestRun)
        : form_(form), grid_(*form.StringGrid1), abortRequested_(abortRequested),
          newestRun_(newestRun), run_(newestRun) {}

    StopReason Reason() const { return reason_; }

    bool PollInterrupt(std::int64_t row) override {
        Application->ProcessMessages();
        // A calculation started inside that yield has cleared the table and
        // now owns it; this one must not write a row more.
        if (newestRun_ != run_) {
            return Stop(StopReason::Replaced);
        }
        // The window is gone: a loan that is never repaid would otherwise keep
        // the program alive without it.
        if (Application->Terminated()) {
            return Stop(StopReason::WindowClosed);
        }
        if (row > MaxGridIndex) {
            return Stop(StopReason::TableFull);
        }
        if (abortRequested_ == 1) {
            return Stop(StopReason::EscPressed);
        }
        return false;
    }

    void RowComputed(const loan::ScheduleRow& row) override {
        // PollInterrupt keeps every row within the grid.
        const int r = static_cast<int>(row.Row);
        grid_.SetRowCount(std::min(grid_.RowCount() + 1, MaxGridIndex + 1));
        for (int column = 0; column < PaymentColumn; ++column) {
            grid_.SetCell(column, r, loan::TableCell(row, static_cast<std::size_t>(column)));
        }
    }

    // The month fields are read afresh every month, so an edit during the run
    // applies from the next month on.
    std::int32_t SecondBonusMonth() override { return loan::TextToInt(form_.Edit7->Text()); }
    std::int32_t FirstBonusMonth() override { return loan::TextToInt(form_.Edit6->Text()); }

    void PaymentDecided(const loan::ScheduleRow& row) override {
        grid_.SetCell(PaymentColumn, static_cast<int>(row.Row),
                      loan::TableCell(row, static_cast<std::size_t>(PaymentColumn)));
    }

private:
    bool Stop(StopReason reason) {
        reason_ = reason;
        return true;
    }

    TForm1& form_;
    TStringGrid& grid_;
    const std::int32_t& abortRequested_;
    const std::uint64_t& newestRun_;
    const std::uint64_t run_;
    StopReason reason_ = StopReason::None;
};

} // namespace

TForm1::TForm1(TObject* owner) : TForm(owner) {
    SetCaption(ProgramTitle);
    SetClientSize(ClientWidth, ClientHeight);
    SetMinFrameSize(MinFrameWidth, MinFrameHeight);

    MainMenu1 = new TMainMenu(this);
    MainMenu1->SetName("MainMenu1");
    MainMenu1->SetAccessibleName("メニュー");
    N1 = new TMenuItem(MainMenu1, nullptr, "アプリケーション");
    N1->SetName("N1");
    N3 = new TMenuItem(MainMenu1, N1, "バージョン情報");
    N3->SetName("N3");
    N2 = new TMenuItem(MainMenu1, N1, "終了");
    N2->SetName("N2");
    SetMenu(MainMenu1);

    CreateControls(*this);
    DockLeftAndFill(Panel2, StringGrid1);
    StringGrid1->SetColCount(GridColumns);
    StringGrid1->SetRowCount(GridRowsAtStart);

    // Handlers are attached only now, after every initial text is in place.
    Edit1->OnChange = Notify(this, &TForm1::Edit1Change);
    Edit2->OnChange = Notify(this, &TForm1::Edit1Change);
    Edit3->OnChange = Notify(this, &TForm1::Edit3Change);
    Edit4->OnChange = Notify(this, &TForm1::Edit4Change);
    Edit5->OnChange = Notify(this, &TForm1::Edit5Change);
    for (TEdit* edit : {Edit1, Edit2, Edit3, Edit4, Edit5}) {
        edit->OnKeyPress = KeyPress(this, &TForm1::Edit3KeyPress);
    }
    StringGrid1->OnKeyPress = KeyPress(this, &TForm1::Edit3KeyPress);
    Button1->OnClick = Notify(this, &TForm1::Button1Click);
    N3->OnClick = Notify(this, &TForm1::N3Click);
    N2->OnClick = Notify(this, &TForm1::N2Click);
    Edit3->AddContextCommand(RepaymentForTermCaption, Notify(this, &TForm1::RepaymentForTermClick));
    Edit3->AddContextCommand(PrepaymentCaption, Notify(this, &TForm1::PrepaymentClick));
    Edit3->AddContextCommand(RateChangeCaption, Notify(this, &TForm1::RateChangeClick));
    Edit3->AddContextCommand(RefinanceCaption, Notify(this, &TForm1::RefinanceClick));
    Edit3->AddContextCommand(PlanComparisonCaption, Notify(this, &TForm1::PlanComparisonClick));
    Edit1->AddContextCommand(BorrowingCapacityCaption,
                             Notify(this, &TForm1::BorrowingCapacityClick));
    TableCommands = new ScheduleCommands(*StringGrid1, LastTerms); // owned by the grid
    // The planning tools read the fields, not the table: they stay enabled on
    // an empty table.
    TPopupMenu* tableMenu = TableCommands->PopupMenu1;
    tableMenu->AddSeparator();
    auto* repaymentForTerm = new TPopupItem(tableMenu, RepaymentForTermCaption);
    repaymentForTerm->SetName("RepaymentForTermItem");
    repaymentForTerm->OnClick = Notify(this, &TForm1::RepaymentForTermClick);
    auto* prepayment = new TPopupItem(tableMenu, PrepaymentCaption);
    prepayment->SetName("PrepaymentItem");
    prepayment->OnClick = Notify(this, &TForm1::PrepaymentClick);
    auto* rateChange = new TPopupItem(tableMenu, RateChangeCaption);
    rateChange->SetName("RateChangeItem");
    rateChange->OnClick = Notify(this, &TForm1::RateChangeClick);
    auto* refinance = new TPopupItem(tableMenu, RefinanceCaption);
    refinance->SetName("RefinanceItem");
    refinance->OnClick = Notify(this, &TForm1::RefinanceClick);
    auto* borrowingCapacity = new TPopupItem(tableMenu, BorrowingCapacityCaption);
    borrowingCapacity->SetName("BorrowingCapacityItem");
    borrowingCapacity->OnClick = Notify(this, &TForm1::BorrowingCapacityClick);
    auto* planComparison = new TPopupItem(tableMenu, PlanComparisonCaption);
    planComparison->SetName("PlanComparisonItem");
    planComparison->OnClick = Notify(this, &TForm1::PlanComparisonClick);
}

void TForm1::Button1Click(TObject* /*Sender*/) {
    ++NewestRun;
    PendingRun.reset();
    // Nothing of an earlier calculation may show: not in the spare row, not
    // beside an interruption mark, not in a header left from a refused input.
    StringGrid1->SetRowCount(GridRowsAtStart);
    StringGrid1->ClearCells();

    std::optional<loan::ScheduleInput> read = ReadWindowAmounts(*this, RepaymentField::Read);
    if (!read) {
        return;
    }
    loan::ScheduleInput input = *read;
    input.MinimumPayment = MinimumPayment;
    if (!ShowRefusal(input)) {
        return;
    }

    // What the rows about to be written are computed from, for the table's
    // printout and summary.
    LastTerms = {input, Edit6->Text(), Edit7->Text()};
    for (std::size_t i = 0; i < loan::AmountColumnTitles.size(); ++i) {
        StringGrid1->SetCell(static_cast<int>(i) + 1, 0, loan::AmountColumnTitles[i]);
    }

    // An Esc typed while nothing ran is not held against this calculation.
    AbortRequested = 0;

    // Called in a running schedule's monthly yield (not inside a box opened
    // there): that schedule sees NewestRun changed and stops at once, and the
    // calculation that runs it starts this one. Running it here instead
    // would leave the replaced one waiting below it on the stack, one more
    // for every Enter of a held-down key, until the stack runs out.
    if (ScheduleLoopLevel == Application->MessageLoopLevel()) {
        PendingRun = input;
        return;
    }
    RunSchedules(input);
}

void TForm1::RunSchedules(loan::ScheduleInput input) {
    for (;;) {
        TableWriter writer(*this, AbortRequested, NewestRun);
        loan::ScheduleOutcome outcome;
        {
            // Put back even when the schedule fails: a box opened in an outer
            // schedule's yield may hold this calculation.
            struct LevelKeeper {
                int& Level;
                int Saved;
                ~LevelKeeper() { Level = Saved; }
            } keeper{ScheduleLoopLevel, ScheduleLoopLevel};
            ScheduleLoopLevel = Application->MessageLoopLevel();
            outcome = loan::RunSchedule(input, writer);
        }
        if (outcome.End == loan::ScheduleOutcome::Finished) {
            return;
        }
        switch (writer.Reason()) {
        case StopReason::Replaced:
            // The newest request was refused, or a field was not a number:
            // nothing more to run.
            if (!PendingRun) {
                return;
            }
            input = *PendingRun;
            PendingRun.reset();
            continue;
        case StopReason::None:
        case StopReason::WindowClosed:
            return;
        case StopReason::TableFull:
            ShowMessage(TableFullMessage());
            return;
        case StopReason::EscPressed:
            // The box says what the mark in the table says.
            StringGrid1->SetCell(0, static_cast<int>(outcome.Row), loan::InterruptionMark);
            ShowMessage(loan::InterruptionMark);
            AbortRequested = 0;
            return;
        }
    }
}

void TForm1::Edit1Change(TObject* /*Sender*/) {
    loan::Amount principal = 0;
    double rate = 0;
    try {
        principal = ReadAmount(*Edit1);
        Label1->SetCaption("元本 :" + loan::AmountToJapaneseText(principal));
        loan::RealToDouble(loan::TextToReal(Edit2->Text()), rate);
    } catch (...) {
        loan::ResetFloatEnvironment();
        return;
    }
    Label2->SetCaption("金利 (％)");
    // A rate beyond the double range is raised here, before MinimumPayment changes.
    MinimumPayment = loan::MonthlyInterest(principal, rate);
    Label4->SetCaption(loan::AmountToJapaneseText(MinimumPayment));
}

void TForm1::Edit3Change(TObject* /*Sender*/) {
    // Parsed twice on purpose: the first parse, whose error is swallowed,
    // only tells whether the text is a number at all; the second stands
    // outside the try, so that a number beyond the yen range (a pending
    // InvalidOp raised by AmountToJapaneseText) still reaches the error box.
    try {
        (void)loan::TextToReal(Edit3->Text());
    } catch (...) {
        loan::ResetFloatEnvironment();
        return;
    }
    const loan::Amount repayment = ReadAmount(*Edit3);
    Label3->SetCaption("返済 :" + loan::AmountToJapaneseText(repayment));
}

void TForm1::N2Click(TObject* /*Sender*/) {
    Close();
}

void TForm1::N3Click(TObject* /*Sender*/) {
    ShowMessage(std::string(ProgramTitle) + "\nVer." + ProgramVersion);
}

void TForm1::Edit3KeyPress(TObject* Sender, TChar& Key) {
    if (Key == EnterKey) {
        Button1Click(Sender);
        Key = 0;
    } else if (Key == EscKey) {
        AbortRequested = 1;
    }
}

void TForm1::Edit4Change(TObject* /*Sender*/) {
    const loan::Amount bonus = ReadAmount(*Edit4);
    Label6->SetCaption("1回目:" + loan::AmountToJapaneseText(bonus));
}

void TForm1::Edit5Change(TObject* /*Sender*/) {
    const loan::Amount bonus = ReadAmount(*Edit5);
    Label7->SetCaption("2回目:" + loan::AmountToJapaneseText(bonus));
}

void TForm1::RepaymentForTermClick(TObject* /*Sender*/) {
    const std::optional<WindowLoan> read =
        ReadWindowLoan(*this, RepaymentField::Skipped, MinimumPayment);
    if (!read) {
        return;
    }
    const std::optional<loan::Amount> repayment =
        RepaymentForTermDialog::Ask(this, read->Terms, MinimumPayment);
    if (repayment) {
        // As if typed: Edit3Change echoes it, and Enter then calculates.
        Edit3->TypeText(loan::AmountToDecimalText(*repayment));
    }
}

void TForm1::PrepaymentClick(TObject* /*Sender*/) {
    if (const std::optional<WindowLoan> read =
            ReadWindowLoan(*this, RepaymentField::Read, MinimumPayment)) {
        PrepaymentDialog::Show(this, read->Terms, read->Repayment);
    }
}

void TForm1::RateChangeClick(TObject* /*Sender*/) {
    if (const std::optional<WindowLoan> read =
            ReadWindowLoan(*this, RepaymentField::Read, MinimumPayment)) {
        RateChangeDialog::Show(this, read->Terms, read->Repayment);
    }
}

void TForm1::RefinanceClick(TObject* /*Sender*/) {
    if (const std::optional<WindowLoan> read =
            ReadWindowLoan(*this, RepaymentField::Read, MinimumPayment)) {
        RefinanceDialog::Show(this, read->Terms, read->Repayment,
                              toolkit::ToQString(Edit2->Text()));
    }
}

void TForm1::BorrowingCapacityClick(TObject* /*Sender*/) {
    // The principal is what the user is looking for, so only the other
    // fields are read; a bonus month that is no integer stops here as in a
    // calculation.
    BorrowingCapacityDialog::WindowFields fields;
    fields.Rate = toolkit::ToQString(Edit2->Text());
    fields.Repayment = toolkit::ToQString(Edit3->Text());
    fields.FirstBonus = toolkit::ToQString(Edit4->Text());
    fields.SecondBonus = toolkit::ToQString(Edit5->Text());
    fields.SecondBonusMonth = loan::TextToInt(Edit7->Text());
    fields.FirstBonusMonth = loan::TextToInt(Edit6->Text());
    if (const std::optional<loan::Amount> principal = BorrowingCapacityDialog::Ask(this, fields)) {
        // As if typed: Edit1Change echoes it and sets the minimum payment.
        Edit1->TypeText(loan::AmountToDecimalText(*principal));
    }
}

void TForm1::PlanComparisonClick(TObject* /*Sender*/) {
    // The fields as typed: the window reads them, and says what is wrong in
    // its own words. A bonus month that is no integer stops here as in a
    // calculation; one outside 1 to 12 leaves the plan's own.
    PlanText plan;
    plan.Name = QStringLiteral("プラン1");
    plan.Principal = toolkit::ToQString(Edit1->Text());
    plan.Rate = toolkit::ToQString(Edit2->Text());
    plan.Repayment = toolkit::ToQString(Edit3->Text());
    plan.FirstBonus = toolkit::ToQString(Edit4->Text());
    plan.SecondBonus = toolkit::ToQString(Edit5->Text());
    const std::int64_t firstMonth = loan::TextToInt(Edit6->Text());
    const std::int64_t secondMonth = loan::TextToInt(Edit7->Text());
    if (firstMonth >= 1 && firstMonth <= 12)
        plan.FirstBonusMonth = static_cast<int>(firstMonth);
    if (secondMonth >= 1 && secondMonth <= 12)
        plan.SecondBonusMonth = static_cast<int>(secondMonth);
    PlanComparisonWindow::Show(this, plan);
}
