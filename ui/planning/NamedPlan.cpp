/*
 * Strips the names from named plans and runs loan::ComparePlans with MonthLimit. A loan::Exception
 * resets the float environment and gives a comparison with one OutOfRange entry per plan.
 */
#include "ui/planning/NamedPlan.h"

#include "loan/Errors.h"
#include "loan/arithmetic/FloatEnvironment.h"
#include "ui/planning/PlanRefusals.h"

std::vector<loan::Plan> PlansOf(std::span<const NamedPlan> plans) {
    std::vector<loan::Plan> result;
    for (const NamedPlan& plan : plans)
        result.push_back(plan.Plan);
    return result;
}

loan::PlanComparison CompareNamedPlans(std::span<const NamedPlan> plans) {
    const std::vector<loan::Plan> loans = PlansOf(plans);
    try {
        return loan::ComparePlans(loans, MonthLimit);
    } catch (const loan::Exception&) {
        loan::ResetFloatEnvironment();
        loan::PlanComparison none;
        // Sized like the input, so callers reading one entry per plan still find each.
        none.Plans.resize(loans.size());
        for (loan::PlanFigures& figures : none.Plans)
            figures.Verdict = loan::PlanVerdict::OutOfRange;
        none.DifferenceFromFirst.resize(loans.size());
        return none;
    }
}
