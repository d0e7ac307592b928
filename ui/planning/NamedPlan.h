#pragma once

#include "loan/planning/PlanComparison.h"

#include <QString>

#include <span>
#include <vector>

// A plan of the comparison with the name the user gave it.
struct NamedPlan {
    QString Name;
    loan::Plan Plan;
};

// The plans without their names.
std::vector<loan::Plan> PlansOf(std::span<const NamedPlan> plans);

// The comparison of `plans` run to the planning tools' month limit. A failure
// the arithmetic raises (not one plan's own refusal) leaves every plan
// unfigured, as out of range.
loan::PlanComparison CompareNamedPlans(std::span<const NamedPlan> plans);
