#pragma once

#include "loan/planning/PlanComparison.h"
#include "ui/planning/PlanFile.h"
#include "ui/planning/TypedNumbers.h"

#include <QString>

#include <cstddef>
#include <vector>

// A plan read from its typed texts.
struct ReadPlan {
    loan::Plan Plan;
    // For each of Plan.Changes, the index of the row it was typed in (rows
    // left empty are skipped).
    std::vector<std::size_t> RowOfChange;
};

// Reads `typed` as the planning windows read their fields (TypedNumbers,
// ReadRowMonth): the repayment only when the plan gives one, the bonuses
// only under equal payments, rows with both cells empty skipped. The first
// problem found is refused, its message beginning with 「`planName`」の and
// naming the field.
Typed<ReadPlan> ReadTypedPlan(const PlanText& typed, const QString& planName);
