#include "ui/Unit1.h"

#include "loan/Conversions.h"
#include "loan/Errors.h"
#include "loan/Interest.h"
#include "loan/JapaneseText.h"
#include "loan/Schedule.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/Menus.h"
#include "toolkit/StringGrid.h"
#include "ui/ScheduleCommands.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

TForm1* Form1 = nullptr;

namespace {

// ---------------------------------------------------------------------------
// The window's layout
// ---------------------------------------------------------------------------

// Labels never take the focus.
constexpr int NoTab = -1;

// The member that holds a control; its type is the control's class.
using ControlField =
    std::variant<TPanel * TForm1::*, TLabel * TForm1::*, TEdit * TForm1::*, TButton * TForm1::*,
                 TGroupBox * TForm1::*, TStringGrid * TForm1::*>;

struct ControlLayout {
    std::string_view Name;
    ControlField Field;
    std::string_view Parent; // "Form1" or a control of an earlier row
    int Left, Top, Width, Height;
    int TabOrder; // among the control's siblings
    std::string_view Text;
};

template <class Control>
constexpr ControlLayout Place(Control* TForm1::*field, std::string_view name,
                              std::string_view parent, int left, int top, int width, int height,
                              int tabOrder, std::string_view text) {
    return {name, field, parent, left, top, width, height, tabOrder, text};
}

// Every control of the window, in the order it is created. Qt's focus chain
// follows creation order, so the rows run depth first in tab order: the
// children of a container come right after it, and siblings that take the
// focus come in ascending tab order (checked below). Places are pixels in the
// parent's client area; a label's size is only its starting size, since a
// label sizes itself to its caption.
// clang-format off
constexpr std::array Layout{
    //                 field                    name           parent       left top  w    h    tab    text
    Place<TPanel>     (&TForm1::Panel2,      "Panel2",      "Form1",     0,   0,   200, 434, 0,     ""),
    Place<TLabel>     (&TForm1::Label1,      "Label1",      "Panel2",    9,   11,  24,  13,  NoTab, "元本"),
    Place<TEdit>      (&TForm1::Edit1,       "Edit1",       "Panel2",    9,   26,  186, 21,  0,     ""),
    Place<TLabel>     (&TForm1::Label2,      "Label2",      "Panel2",    8,   52,  43,  13,  NoTab, "金利(%)"),
    Place<TEdit>      (&TForm1::Edit2,       "Edit2",       "Panel2",    8,   67,  186, 21,  1,     ""),
    Place<TLabel>     (&TForm1::Label3,      "Label3",      "Panel2",    8,   94,  24,  13,  NoTab, "返済"),
    Place<TEdit>      (&TForm1::Edit3,       "Edit3",       "Panel2",    8,   109, 186, 21,  2,     ""),
    Place<TLabel>     (&TForm1::Label5,      "Label5",      "Panel2",    8,   136, 116, 13,  NoTab, "月々の最低支払い金額"),
    Place<TLabel>     (&TForm1::Label4,      "Label4",      "Panel2",    8,   151, 18,  13,  NoTab, "0円"),
    Place<TGroupBox>  (&TForm1::GroupBox1,   "GroupBox1",   "Panel2",    8,   170, 186, 160, 3,     "ボーナス加算額"),
    Place<TLabel>     (&TForm1::Label6,      "Label6",      "GroupBox1", 14,  18,  34,  13,  NoTab, "1回目:"),
    Place<TEdit>      (&TForm1::Edit4,       "Edit4",       "GroupBox1", 12,  33,  162, 21,  0,     "0"),
    Place<TLabel>     (&TForm1::Label7,      "Label7",      "GroupBox1", 14,  60,  34,  13,  NoTab, "2回目:"),
    Place<TEdit>      (&TForm1::Edit5,       "Edit5",       "GroupBox1", 12,  75,  162, 21,  1,     "0"),
    Place<TLabel>     (&TForm1::Label10,     "Label10",     "GroupBox1", 12,  102, 119, 13,  NoTab, "支払い開始より～ヶ月目"),
    Place<TLabel>     (&TForm1::Label8,      "Label8",      "GroupBox1", 34,  125, 30,  13,  NoTab, "1回目"),
    Place<TEdit>      (&TForm1::Edit6,       "Edit6",       "GroupBox1", 63,  122, 32,  21,  2,     "7"),
    Place<TLabel>     (&TForm1::Label9,      "Label9",      "GroupBox1", 105, 125, 30,  13,  NoTab, "2回目"),
    Place<TEdit>      (&TForm1::Edit7,       "Edit7",       "GroupBox1", 134, 122, 32,  21,  3,     "12"),
    Place<TButton>    (&TForm1::Button1,     "Button1",     "Panel2",    119, 345, 75,  25,  4,     "計算"),
    Place<TStringGrid>(&TForm1::StringGrid1, "StringGrid1", "Form1",     200, 0,   432, 434, 1,     ""),
};
// clang-format on

constexpr int ClientWidth = 632;
constexpr int ClientHeight = 434;
constexpr int MinFrameWidth = 640;
constexpr int MinFrameHeight = 480;
constexpr int GridColumns = 8;
constexpr int GridRowsAtStart = 2;

constexpr std::size_t RowOf(std::string_view name) {
    for (std::size_t i = 0; i < Layout.size(); ++i) {
        if (Layout[i].Name == name) {
            return i;
        }
    }
    return Layout.size();
}

constexpr bool IsInside(std::size_t row, std::size_t container) {
    for (std::string_view parent = Layout[row].Parent; parent != "Form1";
         parent = Layout[RowOf(parent)].Parent) {
        if (parent == Layout[container].Name) {
            return true;
        }
    }
    return false;
}

// Creation order gives the tab order only when every parent precedes its
// children, each container's subtree is contiguous, and focusable siblings
// ascend in tab order.
constexpr bool CreationOrderIsTabOrder() {
    for (std::size_t i = 0; i < Layout.size(); ++i) {
        if (Layout[i].Parent != "Form1" && RowOf(Layout[i].Parent) >= i) {
            return false;
        }
        for (std::size_t j = i + 1; j < Layout.size(); ++j) {
            if (IsInside(j, i) && !IsInside(j - 1, i) && j - 1 != i) {
                return false;
            }
            if (Layout[i].Parent == Layout[j].Parent && Layout[i].TabOrder != NoTab &&
                Layout[j].TabOrder != NoTab && Layout[i].TabOrder >= Layout[j].TabOrder) {
                return false;
            }
        }
    }
    return true;
}
static_assert(CreationOrderIsTabOrder(), "reorder Layout: creation order is the tab order");

void SetInitialText(TPanel&, std::string_view) {} // the panel has no caption
void SetInitialText(TStringGrid&, std::string_view) {}
void SetInitialText(TLabel& label, std::string_view text) {
    label.SetCaption(text);
}
void SetInitialText(TEdit& edit, std::string_view text) {
    edit.SetText(text);
}
void SetInitialText(TButton& button, std::string_view text) {
    button.SetCaption(text);
}
void SetInitialText(TGroupBox& box, std::string_view text) {
    box.SetCaption(text);
}

template <class Member> struct FieldClass;
template <class Control> struct FieldClass<Control * TForm1::*> { using Type = Control; };

TNotifyEvent Notify(TForm1* form, void (TForm1::*handler)(TObject*)) {
    return [form, handler](TObject* sender) { (form->*handler)(sender); };
}

TKeyPressEvent KeyPress(TForm1* form, void (TForm1::*handler)(TObject*, TChar&)) {
    return [form, handler](TObject* sender, TChar& key) { (form->*handler)(sender, key); };
}

// ---------------------------------------------------------------------------
// The schedule table
// ---------------------------------------------------------------------------

constexpr TChar EnterKey = 13;
constexpr TChar EscKey = 27;

const char* const NotANumberMessage = "数字ではない物があります";
const char* const NeverRepaidMessage = "一生返済できません";
const char* const DebtGrowsMessage = "借金が増えてしまいます。\n一生返済できません\n";
const char* const InterruptedMessage = "中断しました";
const char* const TableFullMessage =
    "表の行数が上限に達したため、計算を打ち切りました。\n1048575ヶ月目までを表示しています。";

loan::Amount ReadAmount(const TEdit& field) {
    return loan::RealToAmount(loan::TextToReal(field.Text()));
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
        grid_.SetCell(0, r,
                      loan::AmountToDecimalText(row.Row) + "ヶ月目(" +
                          loan::IntToDecimalText(row.MonthOfYear) + ")");
        grid_.SetCell(1, r, loan::AmountToDecimalText(row.BalanceBefore));
        grid_.SetCell(2, r, loan::AmountToDecimalText(row.BalanceWithInterest));
        grid_.SetCell(3, r, loan::AmountToDecimalText(row.Interest));
        grid_.SetCell(4, r, loan::AmountToDecimalText(row.TotalInterest));
        if (row.MonthOfYear == 12) {
            grid_.SetCell(0, r, loan::AmountToDecimalText(row.Year) + "年");
            grid_.SetCell(1, r, loan::AmountToJapaneseText(row.BalanceBefore));
            grid_.SetCell(2, r, loan::AmountToJapaneseText(row.BalanceWithInterest));
            grid_.SetCell(4, r, loan::AmountToJapaneseText(row.TotalInterest));
        }
    }

    // The month fields are read afresh every month, so an edit during the run
    // applies from the next month on.
    std::int32_t SecondBonusMonth() override { return loan::TextToInt(form_.Edit7->Text()); }
    std::int32_t FirstBonusMonth() override { return loan::TextToInt(form_.Edit6->Text()); }

    void PaymentDecided(const loan::ScheduleRow& row) override {
        grid_.SetCell(5, static_cast<int>(row.Row), loan::AmountToDecimalText(row.Payment));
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
    SetCaption("ゾメルカ");
    SetClientSize(ClientWidth, ClientHeight);
    SetMinFrameSize(MinFrameWidth, MinFrameHeight);

    MainMenu1 = new TMainMenu(this);
    MainMenu1->SetName("MainMenu1");
    N1 = new TMenuItem(MainMenu1, nullptr, "アプリケーション");
    N1->SetName("N1");
    N3 = new TMenuItem(MainMenu1, N1, "バージョン情報");
    N3->SetName("N3");
    N2 = new TMenuItem(MainMenu1, N1, "終了");
    N2->SetName("N2");
    SetMenu(MainMenu1);

    for (const ControlLayout& row : Layout) {
        QWidget* parent = Client();
        if (row.Parent != "Form1") {
            parent = std::visit([this](auto field) -> QWidget* { return this->*field; },
                                Layout[RowOf(row.Parent)].Field);
        }
        std::visit(
            [&](auto field) {
                using Control = typename FieldClass<decltype(field)>::Type;
                auto* control = new Control(parent); // owned by its parent
                this->*field = control;
                control->SetName(row.Name);
                control->SetBounds(row.Left, row.Top, row.Width, row.Height);
                SetInitialText(*control, row.Text);
            },
            row.Field);
    }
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
    TableCommands = new ScheduleCommands(*StringGrid1, LastTerms); // owned by the grid
}

void TForm1::Button1Click(TObject* /*Sender*/) {
    ++NewestRun;
    // Nothing of an earlier calculation may show: not in the spare row, not
    // beside an interruption mark, not in a header left from a refused input.
    StringGrid1->SetRowCount(2);
    StringGrid1->ClearCells();

    loan::ScheduleInput input;
    try {
        input.Principal = ReadAmount(*Edit1);
        loan::RealToSingle(loan::TextToReal(Edit2->Text()), input.AnnualRate);
        input.Repayment = ReadAmount(*Edit3);
        input.FirstBonus = ReadAmount(*Edit4);
        input.SecondBonus = ReadAmount(*Edit5);
        // A number beyond the range of its type has so far only left a pending
        // failure; settle it here so that it is refused like any other bad field.
        loan::RaisePendingFloatFailure();
    } catch (...) {
        loan::ResetFloatEnvironment();
        ShowMessage(NotANumberMessage);
        return;
    }
    input.MinimumPayment = MinimumPayment;

    switch (loan::CheckRepayable(input)) {
    case loan::RepayVerdict::Repayable:
        break;
    case loan::RepayVerdict::NeverRepaid:
        ShowMessage(NeverRepaidMessage);
        return;
    case loan::RepayVerdict::DebtGrows:
        ShowMessage(DebtGrowsMessage);
        return;
    }

    // What the rows about to be written are computed from, for the table's
    // printout and summary.
    LastTerms = {input, Edit6->Text(), Edit7->Text()};
    StringGrid1->SetCell(1, 0, "元本");
    StringGrid1->SetCell(2, 0, "元本+金利");
    StringGrid1->SetCell(3, 0, "金利");
    StringGrid1->SetCell(4, 0, "金利合計");
    StringGrid1->SetCell(5, 0, "支払");

    // An Esc typed while nothing ran is not held against this calculation.
    AbortRequested = 0;
    TableWriter writer(*this, AbortRequested, NewestRun);
    const loan::ScheduleOutcome outcome = loan::RunSchedule(input, writer);
    if (outcome.End == loan::ScheduleOutcome::Finished) {
        return;
    }
    switch (writer.Reason()) {
    case StopReason::None:
    case StopReason::Replaced:
    case StopReason::WindowClosed:
        return;
    case StopReason::TableFull:
        ShowMessage(TableFullMessage);
        return;
    case StopReason::EscPressed:
        StringGrid1->SetCell(0, static_cast<int>(outcome.Row), InterruptedMessage);
        ShowMessage(InterruptedMessage);
        AbortRequested = 0;
        return;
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
    ShowMessage("ゾメルカ\nVer.1.02");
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
