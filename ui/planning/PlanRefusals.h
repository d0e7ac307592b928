#pragma once

// The planning tools' one wording for what they refuse, and the limit they
// state: a newcomer who wants to change a message finds it here.

#include "loan/Errors.h"
#include "loan/Types.h"
#include "loan/planning/RateChange.h"
#include "loan/planning/RepaymentForTerm.h"
#include "toolkit/GridSize.h"
#include "ui/planning/TypedNumbers.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The longest schedule the main table shows, and so the planning tools' month limit.
inline constexpr std::int64_t MonthLimit = toolkit::MaxGridIndex;

// "3行目" for the row at `index` (0 for the first).
std::string LineName(std::size_t index);

// A loan none of the tools can plan.
std::string PrincipalNotPositiveMessage();

// The loan's rate below -100 % a year: "年利が-100％より低いと" and what
// cannot be done then ("計算できません", "返済額を求められません").
std::string RateBelowRangeMessage(std::string_view consequence);

// A row's rate below -100 % a year.
std::string RowRateBelowRangeMessage(std::size_t index);

// A loan whose payments, from month `month` on, never go beyond the month's
// interest: "61ヶ月目から、返済額が利息を上回らず元本が減らないため、返済が終わりません。"
std::string NeverRepaidFromMessage(std::int64_t month);
// What a planning window says for an error the loan library threw: its
// arithmetic leaving the 64-bit range is told as which amount outgrew what
// range, in the run `run` ("金利変更後の返済"); any other error as it is.
std::string OverflowMessage(const loan::Exception& error, std::string_view run);

// A row's month that is not one from 1 to MonthLimit.
std::string MonthRangeMessage(std::size_t index);

// Reads the month of the row at `index` as typed: full-width digits, spaces
// and line breaks around it are taken. Gives the month from 1 to MonthLimit,
// or nothing and in `refusal` the message: the month missing, not an
// integer, or out of that range (a number too large for any integer too).
std::optional<std::int64_t> ReadRowMonth(std::string_view typed, std::size_t index,
                                         std::string& refusal);

// The rate change typed in the row at `index`: its month as ReadRowMonth
// reads it, and its rate; nothing, with the message after `where` (「プラン1」の
// 金利変更の), when either cannot be read.
Typed<loan::RateChange> ReadChangeRow(const QString& month, const QString& rate, std::size_t index,
                                      const QString& where = {});

// Why the term dialog finds no repayment for a term; "" for one it found.
std::string TermRefusalMessage(loan::TermVerdict verdict);

// The rate-change rule's name as every planning window writes it: 返済額は変えない,
// 5年ルール・125%ルール, 見直しごとに再計算.
std::string RateRuleName(loan::RateRule rule);

// Why the rate-change run refused a loan under `rule`; `refused` is the index
// of the refused change. "" for a comparison made.
std::string RateChangeRefusalMessage(loan::RateChangeVerdict verdict, std::size_t refused,
                                     loan::RateRule rule);
