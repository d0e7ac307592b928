#pragma once

// How the planning windows write their figures: one notation for every
// amount, one mark for a figure there is none of.

#include "loan/Types.h"

#include <QString>

#include <cstdint>

#include <optional>

class QLabel;
class QWidget;

namespace loan {
struct PlanTerms;
struct PlanTotals;
} // namespace loan

// An amount in myriad notation ("3815万8818円"); a negative one is "-"
// followed by the notation of its absolute value ("-6455円"), where the main
// table would write "-万6455円".
QString YenText(loan::Amount amount);

// What a cell or a field shows while it has no figure.
QString NoFigure();

// "420回".
QString PaymentsText(std::int64_t payments);

// The total paid, or that it lies beyond the range of the arithmetic.
QString TotalPaidText(const loan::PlanTotals& totals);

// "元本 3500万円　金利 0.5％　返済 9万855円　ボーナス なし": the loan a
// tool works on, as read from the main window; the repayment only when the
// tool takes it.
QString LoanText(const loan::PlanTerms& terms, std::optional<loan::Amount> repayment);

// A line at the top of a planning window with LoanText, selectable and
// named for a screen reader.
QLabel* NewLoanLabel(QWidget* parent, const loan::PlanTerms& terms,
                     std::optional<loan::Amount> repayment);
