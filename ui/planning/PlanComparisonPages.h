#pragma once

// The plan comparison on paper: printed, or written as a PDF.

#include "ui/planning/NamedPlan.h"

#include <QString>

#include <span>

class QPagedPaintDevice;
class QWidget;

// Paints the comparison onto `device`, A4 landscape unless set otherwise: on
// each page the row titles and the columns of up to four plans, amounts in
// myriad notation, at most eight repayment changes a cell (the CSV has them
// all); the chart of every plan below the last table, or on a page of its
// own when less than a third of the page is left; "n / N" at each foot.
// False when the device could not be painted.
bool PaintPlanComparison(QPagedPaintDevice& device, std::span<const NamedPlan> plans);

// Prints the comparison's columns and its chart; a failure gets its message.
void PrintPlanComparison(QWidget* parent, std::span<const NamedPlan> plans);

// Writes the comparison's PDF at `path`; a failure gets its message and
// leaves an existing file as it was. True when the file was written.
bool WritePlanComparisonPdf(const QString& path, std::span<const NamedPlan> plans);

// Asks for a PDF file and writes the comparison's columns and chart to it.
void SavePlanComparisonPdf(QWidget* parent, std::span<const NamedPlan> plans);
