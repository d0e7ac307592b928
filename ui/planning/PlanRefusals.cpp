#include "ui/planning/PlanRefusals.h"

std::string PrincipalNotPositiveMessage() {
    return "元本が0円以下です。借りる金額を元本に入れてください。";
}
