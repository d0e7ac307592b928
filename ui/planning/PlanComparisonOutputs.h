#pragma once

// What the plan comparison gives besides its own columns: each plan's
// schedule, the chart, the CSV, and the comparison on paper.

#include "ui/planning/MonthsSchedule.h"
#include "ui/planning/NamedPlan.h"
#include "ui/planning/PlanComparisonChart.h"
#include "ui/planning/PlanComparisonPages.h"

#include <QString>

#include <span>
#include <string>

class QWidget;

// The plan's month-by-month schedule, titled "<name>の返済表"; with a first
// payment month each row carries its date. A plan refused before its first
// month has no months, and says why; one that stops (never repaid, out of
// range) has its months up to there and why it stopped.
MonthsSchedule PlanSchedule(const NamedPlan& plan);

// The plan's schedule in a window of its own, modal over `parent`.
void ShowPlanSchedule(QWidget* parent, const NamedPlan& plan);

// Writes the comparison's CSV at `path` (loan::AppendPlanComparisonCsv after
// the UTF-8 byte-order mark): "" on success, else the message; a failure
// leaves an existing file as it was.
std::string WritePlanComparisonCsv(const QString& path, std::span<const NamedPlan> plans);

// Asks for a CSV file ("プランの比較.csv" proposed) and writes the
// comparison's columns to it; a failure gets its message.
void SavePlanComparisonCsv(QWidget* parent, std::span<const NamedPlan> plans);
