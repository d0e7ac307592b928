#pragma once

#include "loan/planning/PlanComparison.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class QPagedPaintDevice;

// A plan of the comparison with the name the user gave it.
struct NamedPlan {
    QString Name;
    loan::Plan Plan;
};

// Every plan's balance over the years, one line per plan: years along the
// bottom, 万円 up the side, each pixel column showing the true least and
// greatest balance of the months it covers. Each plan has its colour and its
// dash pattern, so the lines stay apart when printed in black and white.
class PlanComparisonChart : public QWidget {
public:
    explicit PlanComparisonChart(QWidget* parent = nullptr);

    // Runs each plan for its balances; an empty span clears the chart. A plan
    // that is not figured has no line, and the legend says so.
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

// The plan's month-by-month schedule, in a window of its own, titled with
// its name; with a first payment month each row carries its date.
void ShowPlanSchedule(QWidget* parent, const NamedPlan& plan);

// Asks for a CSV file and writes the comparison's columns to it; a failure
// gets its message.
void SavePlanComparisonCsv(QWidget* parent, std::span<const NamedPlan> plans);
// Writes the comparison's CSV at `path`: "" on success, else the message.
std::string WritePlanComparisonCsv(const QString& path, std::span<const NamedPlan> plans);

// Prints the comparison's columns and its chart.
void PrintPlanComparison(QWidget* parent, std::span<const NamedPlan> plans);

// Asks for a PDF file and writes the comparison's columns and chart to it.
void SavePlanComparisonPdf(QWidget* parent, std::span<const NamedPlan> plans);
// Writes the comparison's PDF at `path`; a failure gets its message and
// leaves an existing file as it was. True when the file was written.
bool WritePlanComparisonPdf(const QString& path, std::span<const NamedPlan> plans);

// Paints the comparison onto `device`, A4 landscape unless set otherwise: on
// each page the row titles and the columns of up to four plans, the chart of
// every plan on the last. False when the device could not be painted.
bool PaintPlanComparison(QPagedPaintDevice& device, std::span<const NamedPlan> plans);
