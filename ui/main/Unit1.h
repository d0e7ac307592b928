#pragma once

#include "loan/Types.h"
#include "loan/arithmetic/Schedule.h"
#include "toolkit/Forms.h"
#include "ui/schedule/ScheduleTerms.h"

#include <cstdint>
#include <optional>

class ScheduleCommands;
class TButton;
class TEdit;
class TGroupBox;
class TLabel;
class TMainMenu;
class TMenuItem;
class TPanel;
class TStringGrid;

// The one window of the program: the input panel on the left, the repayment
// table on the right, and the application menu.
class TForm1 : public TForm {
public:
    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* N1 = nullptr;
    TMenuItem* N2 = nullptr;
    TMenuItem* N3 = nullptr;
    TPanel* Panel2 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TButton* Button1 = nullptr;
    TEdit* Edit3 = nullptr;
    TEdit* Edit2 = nullptr;
    TEdit* Edit1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TEdit* Edit5 = nullptr;
    TEdit* Edit4 = nullptr;
    TStringGrid* StringGrid1 = nullptr;
    TLabel* Label6 = nullptr;
    TLabel* Label7 = nullptr;
    TEdit* Edit6 = nullptr;
    TEdit* Edit7 = nullptr;
    TLabel* Label8 = nullptr;
    TLabel* Label9 = nullptr;
    TLabel* Label10 = nullptr;
    // The table's context menu and the commands behind it.
    ScheduleCommands* TableCommands = nullptr;

    // Calculate: reads the five amount fields, refuses a loan that can never
    // be repaid, then fills StringGrid1 month by month while the window keeps
    // handling events. A calculation started during another one replaces it:
    // the running one stops at its next month and the calculation that runs
    // it goes on with the new one, so that however many come, none waits
    // on the stack. Closing the window ends it at its next month without a
    // message.
    void Button1Click(TObject* Sender);
    // Principal or rate changed: echoes the principal in Japanese notation and
    // recomputes MinimumPayment; text that is not a number is ignored.
    void Edit1Change(TObject* Sender);
    // Repayment changed: echoes it in Label3; text that is not a number is ignored.
    void Edit3Change(TObject* Sender);
    // "終了": asks the application to end.
    void N2Click(TObject* Sender);
    // "バージョン情報": the version box.
    void N3Click(TObject* Sender);
    // Enter calculates and swallows the key; Esc asks a running calculation
    // to stop at its next month.
    void Edit3KeyPress(TObject* Sender, TChar& Key);
    // First bonus changed: echoes it in Label6; a bad text reaches the error box.
    void Edit4Change(TObject* Sender);
    // Second bonus changed: echoes it in Label7; a bad text reaches the error box.
    void Edit5Change(TObject* Sender);
    // "返済期間から返済額を求める…" in Edit3's context menu: the repayment that
    // clears the loan within a chosen term, typed into Edit3 on OK.
    void RepaymentForTermClick(TObject* Sender);
    // "繰上げ返済のシミュレーション…" in Edit3's context menu: the loan as it
    // stands, with and without prepayments, side by side.
    void PrepaymentClick(TObject* Sender);
    // "金利変更のシミュレーション…" in Edit3's context menu: the loan as it
    // stands, without and with rate changes, side by side.
    void RateChangeClick(TObject* Sender);
    // "借り換えのシミュレーション…" in Edit3's context menu: the loan as it
    // stands, continued after a month or refinanced with its fees.
    void RefinanceClick(TObject* Sender);
    // "借入可能額…" in Edit1's context menu: the largest principal a repayment
    // or an income allows, typed into Edit1 by 元本に入れる.
    void BorrowingCapacityClick(TObject* Sender);
    // "プランの比較…" in Edit3's context menu and the table's: the window's
    // loan as the first plan of the comparison.
    void PlanComparisonClick(TObject* Sender);

    // Builds every control of the window; no handler runs during construction.
    explicit TForm1(TObject* owner);

private:
    loan::Amount MinimumPayment = 0;
    std::int32_t AbortRequested = 0;
    // Number of the newest calculation; an older one that sees it has changed
    // knows it has been replaced and stops without touching the table.
    std::uint64_t NewestRun = 0;
    // The inputs of a calculation requested in the monthly yield of a running
    // one, read and checked at the request, its header already written; the
    // running schedule's caller starts it once that schedule has stopped.
    std::optional<loan::ScheduleInput> PendingRun;
    // The message-loop level at which the running schedule yields; -1 while
    // none runs. A request inside a box opened in the yield runs where it is.
    int ScheduleLoopLevel = -1;

    // Runs the schedule of `input` into the table, then in turn each
    // calculation that replaced the running one in one of its yields.
    void RunSchedules(loan::ScheduleInput input);
    // The terms of the calculation whose rows the table shows.
    ScheduleTerms LastTerms;
};

// The main window, set when the application creates it.
extern TForm1* Form1;
