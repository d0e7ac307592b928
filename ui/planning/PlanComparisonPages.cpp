/*
 * Lays the comparison out on paper. Each plan becomes a column of texts (PageColumn), and the row
 * heights of each page's group of up to PlansPerPage columns are measured (RowHeights).
 * PaintPlanComparison then draws the tables page by page, followed by the chart, either under the
 * last table or on a page of its own. Every height is measured before anything is painted, so the
 * page count in the "n / N" footer is already known on page 1. The PDF and the printer feed the
 * same painting, so the two outputs match.
 */
#include "ui/planning/PlanComparisonPages.h"

#include "loan/text/PlanComparisonText.h"
#include "toolkit/Application.h"
#include "toolkit/Text.h"
#include "ui/planning/PlanComparisonChart.h"
#include "ui/planning/PlanFigures.h"
#include "ui/planning/PlanRefusals.h"
#include "ui/schedule/PdfFile.h"
#include "ui/schedule/SaveCsvAs.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Plans side by side on one page; more go on to the next.
constexpr std::size_t PlansPerPage = 4;
// A printed cell lists at most this many repayment changes; the CSV has all.
constexpr std::size_t ChangesPerCell = 8;

// The amount formatter handed to PlanColumnText, so page amounts read as YenText writes them.
std::string PageAmount(loan::Amount amount) {
    return YenText(amount).toStdString();
}

using Column = std::array<QString, loan::PlanComparisonRowTitles.size()>;

// A plan's column as a page shows it: amounts in myriad notation, a figure
// the plan has not as NoFigure(), and no more than ChangesPerCell changes.
Column PageColumn(const loan::Plan& plan, const loan::PlanFigures& figures,
                  std::optional<loan::Amount> difference) {
    // PlanColumnText gives one text per row title; a row whose text is empty shows NoFigure()
    // instead of a blank cell.
    const auto texts = loan::PlanColumnText(plan, figures, difference, MonthLimit, PageAmount);
    Column column;
    for (std::size_t row = 0; row < texts.size(); ++row) {
        column[row] = texts[row].empty() ? NoFigure() : toolkit::ToQString(texts[row]);
    }
    // Row 1 holds the repayment changes, one per line. With 11 changes, the cell keeps the first 8
    // and adds a line saying 3 more are in the CSV.
    QStringList changes = column[1].split('\n');
    if (static_cast<std::size_t>(changes.size()) > ChangesPerCell) {
        const qsizetype more = changes.size() - static_cast<qsizetype>(ChangesPerCell);
        changes.resize(static_cast<qsizetype>(ChangesPerCell));
        changes << QStringLiteral("…ほか%1回 (CSVにすべてあります)").arg(more);
        column[1] = changes.join('\n');
    }
    return column;
}

// The height of each row of a table of `columns`, `width` pixels a column.
std::vector<int> RowHeights(const QFontMetrics& metrics, std::span<const Column> columns,
                            int titleWidth, int width, int pad) {
    std::vector<int> heights;
    for (std::size_t row = 0; row < loan::PlanComparisonRowTitles.size(); ++row) {
        // The 100000-pixel box height leaves word wrap unclipped, so the rect's height is the full
        // wrapped height. Each row takes the tallest of its title and its cells, plus pad above
        // and below.
        int height = metrics
                         .boundingRect(QRect(0, 0, titleWidth, 100000), Qt::TextWordWrap,
                                       toolkit::ToQString(loan::PlanComparisonRowTitles[row]))
                         .height();
        for (const Column& column : columns)
            height = std::max(
                height,
                metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, column[row])
                    .height());
        heights.push_back(height + 2 * pad);
    }
    return heights;
}

} // namespace

bool PaintPlanComparison(QPagedPaintDevice& device, std::span<const NamedPlan> plans) {
    // The columns stay in plan order, so compared.Plans[i] and DifferenceFromFirst[i] line up with
    // plans[i].
    const std::vector<loan::Plan> loans = PlansOf(plans);
    const loan::PlanComparison compared = CompareNamedPlans(plans);
    std::vector<Column> columns;
    for (std::size_t i = 0; i < loans.size(); ++i)
        columns.push_back(PageColumn(loans[i], compared.Plans[i], compared.DifferenceFromFirst[i]));

    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // All page metrics follow a 9-point font: pad is a quarter of a line, and body leaves two
    // lines at the top for the title and two at the foot for the page number.
    QFont font = painter.font();
    font.setPointSizeF(9);
    painter.setFont(font);
    const QFontMetrics metrics(painter.font());
    const int line = metrics.height();
    const int pad = line / 4;
    const QRect page(0, 0, device.width(), device.height());
    const QRect body = page.adjusted(0, 2 * line, 0, -2 * line);

    int titleWidth = 0;
    for (const std::string_view title : loan::PlanComparisonRowTitles)
        titleWidth = std::max(titleWidth, metrics.horizontalAdvance(toolkit::ToQString(title)));
    // The title column is as wide as the longest row title plus padding, but never more than a
    // quarter of the body.
    titleWidth = std::min(titleWidth + 2 * pad, body.width() / 4);
    // The width is always divided by four, even on a page with fewer plans, so every column has
    // the same width on every page. For example, a 1000-pixel body with 200 for titles gives 200 a
    // column.
    const int columnWidth = (body.width() - titleWidth) / static_cast<int>(PlansPerPage);

    // The table's pages, then the chart below the last table when it has a
    // third of a page left, else on a page of its own.
    const std::size_t tablePages =
        std::max<std::size_t>(1, (columns.size() + PlansPerPage - 1) / PlansPerPage);
    // The loop runs at least once, so an empty list still measures one page of row titles:
    // subspan(0, 0) yields no columns.
    std::vector<std::vector<int>> heights;
    for (std::size_t first = 0; first < std::max<std::size_t>(columns.size(), 1);
         first += PlansPerPage) {
        const std::span<const Column> part = std::span<const Column>(columns).subspan(
            first, std::min(PlansPerPage, columns.size() - first));
        heights.push_back(
            RowHeights(metrics, part, titleWidth - 2 * pad, columnWidth - 2 * pad, pad));
    }
    // The height of one page's table: the bold names row, plus every measured row.
    const auto tableHeight = [&](std::size_t index) {
        int sum = line + 2 * pad; // the names
        for (const int height : heights[index])
            sum += height;
        return sum;
    };
    const int lastBottom = body.top() + tableHeight(tablePages - 1);
    // The chart gets its own page when less than a third of the body is left below the last table.
    // With a 900-pixel body, the chart goes on a new page once fewer than 300 pixels remain.
    const bool chartPage = body.bottom() - lastBottom < body.height() / 3;
    const std::size_t total = tablePages + (chartPage ? 1 : 0);

    // An off-screen chart given a fixed white, black and grey palette, so the printed chart does
    // not take on the screen's colours.
    PlanComparisonChart chart;
    QPalette paper;
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, Qt::black);
    paper.setColor(QPalette::Mid, QColor(0xb0, 0xb0, 0xb0));
    chart.setPalette(paper);
    chart.SetPlans(plans);

    // Each page gets the title at its top left and "number / total" centred at its foot; `total`
    // already counts a separate chart page.
    const auto pageFrame = [&](std::size_t number) {
        painter.setPen(Qt::black);
        painter.drawText(QRect(page.left(), page.top(), page.width(), line), Qt::AlignLeft,
                         QStringLiteral("プランの比較"));
        painter.drawText(QRect(page.left(), page.bottom() - line, page.width(), line),
                         Qt::AlignHCenter, QStringLiteral("%1 / %2").arg(number).arg(total));
    };
    for (std::size_t index = 0; index < tablePages; ++index) {
        // Every page after the first needs newPage; a failure ends the painting with false.
        if (index > 0 && !device.newPage())
            return false;
        pageFrame(index + 1);
        const std::size_t first = index * PlansPerPage;
        // With no columns, count is 0 and only the row titles and rules are drawn.
        const std::size_t count =
            columns.empty() ? 0 : std::min(PlansPerPage, columns.size() - first);
        int y = body.top();
        // A pen of width 0 is Qt's cosmetic pen, one device pixel wide at any resolution.
        painter.setPen(QPen(Qt::black, 0));
        // The names, bold, over their columns.
        QFont bold = font;
        bold.setBold(true);
        painter.setFont(bold);
        // A name wider than its column is cut short with an ellipsis instead of spilling into the
        // next column.
        for (std::size_t c = 0; c < count; ++c)
            painter.drawText(
                QRect(body.left() + titleWidth + static_cast<int>(c) * columnWidth + pad, y + pad,
                      columnWidth - 2 * pad, line),
                Qt::AlignLeft | Qt::AlignVCenter,
                metrics.elidedText(plans[first + c].Name, Qt::ElideRight, columnWidth - 2 * pad));
        painter.setFont(font);
        y += line + 2 * pad;
        // The horizontal rules stop at the last filled column instead of running across empty
        // column space.
        const int right = body.left() + titleWidth + static_cast<int>(count) * columnWidth;
        for (std::size_t row = 0; row < loan::PlanComparisonRowTitles.size(); ++row) {
            // These are the heights measured earlier for this page, so the drawn table matches
            // what tableHeight assumed.
            const int height = heights[index][row];
            painter.drawLine(body.left(), y, right, y);
            painter.drawText(
                QRect(body.left() + pad, y + pad, titleWidth - 2 * pad, height - 2 * pad),
                Qt::TextWordWrap, toolkit::ToQString(loan::PlanComparisonRowTitles[row]));
            for (std::size_t c = 0; c < count; ++c)
                painter.drawText(
                    QRect(body.left() + titleWidth + static_cast<int>(c) * columnWidth + pad,
                          y + pad, columnWidth - 2 * pad, height - 2 * pad),
                    Qt::TextWordWrap, columns[first + c][row]);
            y += height;
        }
        painter.drawLine(body.left(), y, right, y);
    }
    QRect chartArea = body;
    if (chartPage) {
        if (!device.newPage())
            return false;
        pageFrame(total);
    } else {
        // The chart starts two lines below the last table and runs to the bottom of the body.
        chartArea.setTop(lastBottom + 2 * line);
    }
    chart.Draw(painter, chartArea);
    // painter.end's result is returned, so a device that fails while finishing still reports
    // false.
    return painter.end();
}

bool WritePlanComparisonPdf(const QString& path, std::span<const NamedPlan> plans) {
    // The PDF is laid out landscape and titled like the printout; WritePdfFile takes the painting
    // as a callback that reports success.
    return WritePdfFile(path, QPageLayout::Landscape, QStringLiteral("プランの比較"), false,
                        [plans](QPdfWriter& writer) { return PaintPlanComparison(writer, plans); });
}

void SavePlanComparisonPdf(QWidget* parent, std::span<const NamedPlan> plans) {
    const QString path =
        AskForSaveFile(parent, QStringLiteral("PDFに書き出す"), QStringLiteral("プランの比較.pdf"),
                       "pdf", QStringLiteral("PDFファイル (*.pdf);;すべてのファイル (*)"));
    // An empty path means the dialog was cancelled, and nothing is written.
    if (!path.isEmpty())
        WritePlanComparisonPdf(path, plans);
}

void PrintPlanComparison(QWidget* parent, std::span<const NamedPlan> plans) {
    // A4 landscape is set before the dialog opens, so it is the proposed setup, and the user can
    // still change it.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(QStringLiteral("プランの比較"));
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("印刷"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A failed painting aborts the print job before the message is shown.
    if (!PaintPlanComparison(printer, plans)) {
        printer.abort();
        ShowMessage("印刷できませんでした。");
    }
}
