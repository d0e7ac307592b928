/*
 * Lays the table's schedule out on the pages of a printer or PDF device. PaintSchedule first reads
 * every schedule row to sum the totals and count the rows, and builds the terms and totals lines.
 * It then sets the margins and font and lets PageGeometry work out the row height, the column
 * edges and how many rows fit on the first page, below the summary block, and on later pages. Last
 * it draws the chosen range of pages and calls the progress callback after each one.
 */
#include "ui/schedule/SchedulePrinter.h"

#include "loan/arithmetic/ScheduleTotals.h"
#include "loan/text/TableText.h"
#include "toolkit/Text.h"
#include "ui/schedule/ScheduleTable.h"
#include "ui/schedule/ScheduleTerms.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

using toolkit::ToQString;

namespace {

// Margins on all four sides, in millimetres, and the body size in points; DrawSummary draws the
// title at 1.5 times this size.
constexpr double MarginMm = 15;
constexpr double FontPoints = 8.5;

// Where everything goes on a page, in device pixels.
struct PageGeometry {
    int width = 0;
    int height = 0;
    int rowHeight = 0;
    int pad = 0;
    int termsHeight = 0; // the first page's block above the table
    int firstRows = 0;
    int otherRows = 0;
    std::array<int, 7> columnEdges{}; // label, then the five amounts

    PageGeometry(const QPagedPaintDevice& device, const QFontMetrics& metrics, int termLines) {
        width = device.width();
        height = device.height();
        // Rows get 30% more than the font's line height, multiplied before dividing so the
        // fraction is kept: 20 px gives 26.
        rowHeight = metrics.height() * 13 / 10;
        pad = metrics.horizontalAdvance(QLatin1Char('0')) / 2;
        // The summary block takes the title's two rows plus one row for each line of its longer
        // column.
        termsHeight = (termLines + 2) * rowHeight;
        const int table = height - 2 * rowHeight; // the foot's page number
        // One row is kept for the column titles, hence the minus one, and at least one schedule
        // row fits even on a very short page: height 1000 and rowHeight 26 give table 948, 36
        // rows, 35 of them for the schedule.
        otherRows = std::max(1, table / rowHeight - 1);
        firstRows = std::max(1, (table - termsHeight) / rowHeight - 1);
        // The label column takes a fifth; the amounts share the rest.
        columnEdges[0] = 0;
        columnEdges[1] = width / 5;
        // With width 1000 the edges are 0, 200, 360, 520, 680, 840 and 1000, so the last amount
        // column ends at the page's right edge.
        for (int i = 2; i < 7; ++i) {
            columnEdges[static_cast<std::size_t>(i)] =
                width / 5 + (width - width / 5) * (i - 1) / 5;
        }
    }

    int Pages(int rows) const {
        if (rows <= firstRows) {
            return 1;
        }
        // Rows beyond the first page are divided by otherRows and rounded up: firstRows 20,
        // otherRows 35 and 100 rows give 1 + ceil(80 / 35) = 4 pages.
        return 1 + (rows - firstRows + otherRows - 1) / otherRows;
    }
    // The first row on `page` (1-based).
    int FirstRowOf(int page) const {
        // Page 3, with firstRows 20 and otherRows 35, starts at row 1 + 20 + 35 = 56.
        return page == 1 ? 1 : 1 + firstRows + (page - 2) * otherRows;
    }
    int RowsOn(int page) const { return page == 1 ? firstRows : otherRows; }
};

void DrawRow(QPainter& painter, const PageGeometry& page, int top,
             const std::array<QString, 6>& cells, bool header, bool yearEnd) {
    const QRect band(0, top, page.width, page.rowHeight);
    if (header) {
        painter.fillRect(band, QColor(0xdd, 0xdd, 0xdd));
    } else if (yearEnd) {
        painter.fillRect(band, QColor(0xee, 0xf2, 0xfa));
    }
    QFont font = painter.font();
    // Bold is set for every row, so a plain row drawn after a bold one is plain again.
    font.setBold(header || yearEnd);
    painter.setFont(font);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Seven edges bound six cells; each cell keeps the padding on both sides, and only the
        // label is left-aligned.
        const QRect cell(page.columnEdges[i] + page.pad, top,
                         page.columnEdges[i + 1] - page.columnEdges[i] - 2 * page.pad,
                         page.rowHeight);
        const Qt::Alignment align = i == 0 ? Qt::AlignLeft : Qt::AlignRight;
        painter.drawText(cell, static_cast<int>(align | Qt::AlignVCenter), cells[i]);
    }
    // A light grey rule goes under each row, and the pen is set back to black for the text drawn
    // after it.
    painter.setPen(QColor(0xbb, 0xbb, 0xbb));
    painter.drawLine(0, top + page.rowHeight, page.width, top + page.rowHeight);
    painter.setPen(Qt::black);
}

void DrawSummary(QPainter& painter, const PageGeometry& page, const std::vector<SummaryLine>& terms,
                 const std::vector<SummaryLine>& totals) {
    QFont font = painter.font();
    font.setBold(true);
    font.setPointSizeF(FontPoints * 1.5);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, page.width, page.rowHeight * 3 / 2), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("返済表"));
    font.setPointSizeF(FontPoints);
    const int half = page.width / 2;
    const int titleWidth = page.width / 5;
    // Both blocks start below the title's two rows, so the taller one sets the height that
    // termsHeight reserves.
    const auto block = [&](const std::vector<SummaryLine>& lines, int left) {
        int top = page.rowHeight * 2;
        for (const auto& [title, value] : lines) {
            font.setBold(true);
            painter.setFont(font);
            painter.drawText(QRect(left, top, titleWidth, page.rowHeight), Qt::AlignVCenter,
                             ToQString(title));
            font.setBold(false);
            painter.setFont(font);
            painter.drawText(QRect(left + titleWidth, top, half - titleWidth, page.rowHeight),
                             Qt::AlignVCenter, ToQString(value));
            top += page.rowHeight;
        }
    };
    block(terms, 0);
    block(totals, half);
}

} // namespace

bool PaintSchedule(QPagedPaintDevice& device, const TStringGrid& grid, const ScheduleTerms& terms,
                   int fromPage, int toPage, const PageProgress& progress) {
    const ScheduleTable table(grid);
    loan::ScheduleTotals totals;
    // The totals and the row count are needed before any page is drawn, since page 1 shows the
    // totals and every foot shows the page count.
    const int rows = table.ReadFrom(1, [&](const loan::ScheduleRow& row) {
        totals.Add(row, terms.Input.Repayment);
    }) - 1;
    const std::vector<SummaryLine> termLines = TermsLines(terms);
    const std::vector<SummaryLine> totalLines =
        TotalsLines(totals, table.EndAfter(rows, totals.Last));

    device.setPageMargins(QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm),
                          QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    // Qt tries the families in order; the second covers the Japanese text.
    QFont font(QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK JP")});
    font.setPointSizeF(FontPoints);
    painter.setFont(font);
    // The metrics are taken for the device, not the screen, so row heights follow its resolution.
    const PageGeometry page(device, QFontMetrics(font, &device),
                            static_cast<int>(std::max(termLines.size(), totalLines.size())));

    const int pages = page.Pages(rows);
    // A range outside the document is clamped: 0 means the first or the last page, and the end is
    // never before the start. With 4 pages, 3 to 9 draws pages 3 and 4.
    const int first = std::clamp(fromPage > 0 ? fromPage : 1, 1, pages);
    const int last = std::clamp(toPage > 0 ? toPage : pages, first, pages);
    // The label column has no title; the five amount titles fill the rest.
    std::array<QString, 6> titles{QString()};
    for (std::size_t i = 0; i < 5; ++i) {
        titles[i + 1] = ToQString(loan::AmountColumnTitles[i]);
    }
    for (int number = first; number <= last; ++number) {
        // A new page is asked for only between pages, since the painter begins on the first.
        if (number > first && !device.newPage()) {
            painter.end();
            return false;
        }
        int top = 0;
        if (number == 1) {
            DrawSummary(painter, page, termLines, totalLines);
            top = page.termsHeight;
        }
        // DrawSummary leaves its own font set, so the body font is restored before the title row.
        painter.setFont(font);
        DrawRow(painter, page, top, titles, true, false);
        top += page.rowHeight;
        const int begin = page.FirstRowOf(number);
        // The last page may hold fewer rows: end stops one past the last schedule row.
        const int end = std::min(rows + 1, begin + page.RowsOn(number));
        for (int row = begin; row < end; ++row) {
            const std::array<std::string, 6> shown = table.ShownCells(row);
            std::array<QString, 6> cells;
            for (std::size_t i = 0; i < cells.size(); ++i) {
                cells[i] = ToQString(shown[i]);
            }
            DrawRow(painter, page, top, cells, false, loan::IsYearEndRow(row));
            top += page.rowHeight;
        }
        // The ending line fits below a full last page, because the foot's two rows were left out
        // of the table area.
        if (number == pages) {
            const std::string ending = loan::ScheduleEndText(table.EndAfter(rows, totals.Last));
            if (!ending.empty()) {
                painter.drawText(QRect(0, top, page.width, page.rowHeight), Qt::AlignVCenter,
                                 ToQString(ending));
            }
        }
        painter.setFont(font);
        painter.drawText(QRect(0, page.height - page.rowHeight, page.width, page.rowHeight),
                         Qt::AlignCenter, QStringLiteral("%1 / %2").arg(number).arg(pages));
        // Progress counts only the pages drawn: pages 3 to 4 report 1 of 2, then 2 of 2. A false
        // answer ends the painter.
        if (progress && !progress(number - first + 1, last - first + 1)) {
            painter.end();
            return false;
        }
    }
    return painter.end();
}
