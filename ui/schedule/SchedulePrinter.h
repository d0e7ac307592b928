#pragma once

#include <functional>

class QPagedPaintDevice;
class TStringGrid;
struct ScheduleTerms;

// Called after each page with the pages done and the pages to do; false stops.
using PageProgress = std::function<bool(int done, int total)>;

// Paints the schedule the table shows onto `device` (a printer or a PDF
// writer), A4 portrait unless the device was set otherwise: on the first page
// the loan's terms and the totals, on every page the column titles and "n / N"
// at the foot; year-end rows bold on a shaded band. Draws only pages
// `fromPage` to `toPage` (1-based; 0 for no limit), numbered within the whole.
// Gives false when `progress` stopped it or the device could not be painted.
bool PaintSchedule(QPagedPaintDevice& device, const TStringGrid& grid, const ScheduleTerms& terms,
                   int fromPage, int toPage, const PageProgress& progress);
