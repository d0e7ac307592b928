#pragma once

// The scales of the balance charts (the summary window's and the plan
// comparison's): where their grid lines fall and how their labels read.

#include <QString>

// A step of 1, 2 or 5 times a power of ten that cuts `span` into at most
// `count` parts; 1 for a span of 0 or less.
double NiceStep(double span, int count);

// A scale label: a whole number without decimals, else one decimal.
QString ScaleText(double value);
