#include "ui/planning/PlanComparisonOutputs.h"

PlanComparisonChart::PlanComparisonChart(QWidget* parent) : QWidget(parent) {}

void PlanComparisonChart::SetPlans(std::span<const NamedPlan> plans) {
    static_cast<void>(plans);
}

void ShowPlanSchedule(QWidget* parent, const NamedPlan& plan) {
    static_cast<void>(parent);
    static_cast<void>(plan);
}

void SavePlanComparisonCsv(QWidget* parent, std::span<const NamedPlan> plans) {
    static_cast<void>(parent);
    static_cast<void>(plans);
}

void PrintPlanComparison(QWidget* parent, std::span<const NamedPlan> plans) {
    static_cast<void>(parent);
    static_cast<void>(plans);
}

void SavePlanComparisonPdf(QWidget* parent, std::span<const NamedPlan> plans) {
    static_cast<void>(parent);
    static_cast<void>(plans);
}
