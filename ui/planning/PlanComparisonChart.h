#pragma once

#include "ui/planning/NamedPlan.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <span>
#include <vector>

// Every plan's balance over the years, one line per plan: years along the
// bottom, 万円 up the side, each pixel column showing the true least and
// greatest balance of the months it covers. Each plan has its colour and its
// dash pattern, so the lines stay apart when printed in black and white.
class PlanComparisonChart : public QWidget {
public:
    explicit PlanComparisonChart(QWidget* parent = nullptr);

    // Runs each plan for its balances, one value a month; an empty span
    // clears the chart. A plan that is not figured has no line, and the
    // legend says so.
    void SetPlans(std::span<const NamedPlan> plans);

    // The chart within `area` of `painter`, for the window and for a page.
    void Draw(QPainter& painter, const QRect& area) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Line {
        QString Name;
        // The balance at the start of each month: one value a month.
        std::vector<std::int64_t> Balance;
        bool Figured = false;
    };
    std::vector<Line> lines_;
};
