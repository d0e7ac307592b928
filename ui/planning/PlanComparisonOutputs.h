#pragma once

#include "loan/planning/PlanComparison.h"

#include <QString>
#include <QWidget>

#include <span>

// A plan of the comparison with the name the user gave it.
struct NamedPlan {
    QString Name;
    loan::Plan Plan;
};

// Every plan's balance over the years, one line per plan.
class PlanComparisonChart : public QWidget {
public:
    explicit PlanComparisonChart(QWidget* parent = nullptr);

    // Runs each plan for the chart; an empty span clears it.
    void SetPlans(std::span<const NamedPlan> plans);
};

// The plan's month-by-month schedule, in a window of its own.
void ShowPlanSchedule(QWidget* parent, const NamedPlan& plan);

// Asks for a CSV file and writes the comparison's columns to it; a failure
// gets its message.
void SavePlanComparisonCsv(QWidget* parent, std::span<const NamedPlan> plans);

// Prints the comparison's columns and its chart.
void PrintPlanComparison(QWidget* parent, std::span<const NamedPlan> plans);

// Asks for a PDF file and writes the comparison's columns and chart to it.
void SavePlanComparisonPdf(QWidget* parent, std::span<const NamedPlan> plans);
