#pragma once

#include <string>

// The planning tools' one wording for a loan none of them can plan.
std::string PrincipalNotPositiveMessage();
