#pragma once

// How the planning windows write their figures: one notation for every
// amount, one mark for a figure there is none of.

#include "loan/Types.h"

#include <QString>

#include <cstdint>

namespace loan {
struct PlanTotals;
}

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
