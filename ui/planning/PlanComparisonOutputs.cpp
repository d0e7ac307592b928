#include "ui/planning/PlanComparisonOutputs.h"

#include "loan/Errors.h"
#include "loan/arithmetic/FloatEnvironment.h"
#include "loan/text/ChartEnvelope.h"
#include "loan/text/PlanComparisonText.h"
#include "toolkit/Application.h"
#include "toolkit/Text.h"
#include "ui/main/ProgramTitle.h"
#include "ui/planning/PlanFigures.h"
#include "ui/planning/PlanRefusals.h"
#include "ui/planning/RateChangeScheduleWindow.h"
#include "ui/schedule/SaveCsvAs.h"
#include "ui/schedule/SaveFailure.h"
#include "ui/schedule/SaveFile.h"

#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double YenPerUnit = 10000.0; // the side is in 万円
// Plans side by side on one page; more go on to the next.
constexpr std::size_t PlansPerPage = 4;
// A printed cell lists at most this many repayment changes; the CSV has all.
constexpr std::size_t ChangesPerCell = 8;

// Colour and dash together, so that a black-and-white page keeps the lines apart.
struct LineStyle {
    QColor Colour;
    Qt::PenStyle Dash;
};
const std::array<LineStyle, 6> LineStyles{{{QColor(0x1f, 0x5f, 0xbf), Qt::SolidLine},
                                           {QColor(0xd0, 0x60, 0x10), Qt::DashLine},
                                           {QColor(0x20, 0x90, 0x40), Qt::DotLine},
                                           {QColor(0x90, 0x30, 0xa0), Qt::DashDotLine},
                                           {QColor(0xb0, 0x20, 0x30), Qt::DashDotDotLine},
                                           {QColor(0x40, 0x40, 0x40), Qt::SolidLine}}};

// The pen of plan `index`; after the six styles the lines come again twice as thick.
QPen PenOf(std::size_t index, double unit) {
    const LineStyle& style = LineStyles[index % LineStyles.size()];
    const double width = unit * 1.5 * static_cast<double>(1 + index / LineStyles.size());
    QPen pen(style.Colour, width, style.Dash);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// A step of 1, 2 or 5 times a power of ten that cuts `span` into at most
// `count` parts, as the summary window's chart steps its scales.
double NiceStep(double span, int count) {
    if (span <= 0) {
        return 1;
    }
    const double raw = span / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (factor * power >= raw) {
            return factor * power;
        }
    }
    return 10 * power;
}

QString NumberText(double value) {
    return QLocale::c().toString(value, 'f', value == std::floor(value) ? 0 : 1);
}

// Keeps the balance at the start of each month, one value a month.
class BalanceMonths final : public loan::RateChangeMonths {
public:
    explicit BalanceMonths(std::vector<std::int64_t>& balance) : balance_(balance) {}
    void Month(const loan::RateChangeMonth& month) override {
        balance_.push_back(month.Row.BalanceBefore);
    }

private:
    std::vector<std::int64_t>& balance_;
};

// Keeps every month of a run for the schedule window.
class KeptMonths final : public loan::RateChangeMonths {
public:
    void Month(const loan::RateChangeMonth& month) override { months.push_back(month); }
    std::vector<loan::RateChangeMonth> months;
};

std::vector<loan::Plan> PlansOf(std::span<const NamedPlan> plans) {
    std::vector<loan::Plan> result;
    for (const NamedPlan& plan : plans)
        result.push_back(plan.Plan);
    return result;
}

// The comparison's figures; a failure the arithmetic raises (not one plan's
// own refusal) leaves every plan unfigured.
loan::PlanComparison Compare(std::span<const loan::Plan> plans) {
    try {
        return loan::ComparePlans(plans, MonthLimit);
    } catch (const loan::Exception&) {
        loan::ResetFloatEnvironment();
        loan::PlanComparison none;
        none.Plans.resize(plans.size());
        for (loan::PlanFigures& figures : none.Plans)
            figures.Verdict = loan::PlanVerdict::OutOfRange;
        none.DifferenceFromFirst.resize(plans.size());
        return none;
    }
}

std::string PageAmount(loan::Amount amount) {
    return YenText(amount).toStdString();
}

} // namespace

PlanComparisonChart::PlanComparisonChart(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setObjectName("PlanComparisonChart");
    setAccessibleName("プランごとの残高のグラフ");
}

void PlanComparisonChart::SetPlans(std::span<const NamedPlan> plans) {
    lines_.clear();
    for (const NamedPlan& plan : plans) {
        Line line;
        line.Name = plan.Name;
        BalanceMonths months(line.Balance);
        try {
            line.Figured = loan::RunPlanMonths(plan.Plan, MonthLimit, months).Verdict ==
                           loan::PlanVerdict::Figured;
        } catch (const loan::Exception&) {
            loan::ResetFloatEnvironment();
        }
        if (!line.Figured) {
            // A loan never repaid has no line: its growing balance would
            // flatten every other plan's.
            line.Balance = {};
        }
        lines_.push_back(std::move(line));
    }
    update();
}

QSize PlanComparisonChart::sizeHint() const {
    return {560, 300};
}

QSize PlanComparisonChart::minimumSizeHint() const {
    return {240, 140};
}

void PlanComparisonChart::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    Draw(painter, rect());
}

void PlanComparisonChart::Draw(QPainter& painter, const QRect& area) const {
    painter.save();
    // A page has many more pixels to the inch than a screen.
    const double unit = std::max(1.0, painter.device()->logicalDpiY() / 96.0);
    const QFontMetrics metrics(painter.font());
    const int line = metrics.height();
    const QColor text = palette().color(QPalette::Text);
    const QColor grid = palette().color(QPalette::Mid);

    std::size_t longest = 0;
    std::int64_t highest = 0;
    for (const Line& plan : lines_) {
        longest = std::max(longest, plan.Balance.size());
        if (!plan.Balance.empty())
            highest =
                std::max(highest, *std::max_element(plan.Balance.begin(), plan.Balance.end()));
    }
    if (longest == 0) {
        painter.setPen(text);
        painter.drawText(area, Qt::AlignCenter,
                         lines_.empty() ? QStringLiteral("比較するプランがありません")
                                        : QStringLiteral("グラフにできるプランがありません"));
        painter.restore();
        return;
    }

    // The legend, in rows above the plot.
    const int sample = static_cast<int>(28 * unit);
    const int gap = static_cast<int>(14 * unit);
    std::vector<QRect> legend;
    int x = area.left() + gap;
    int y = area.top();
    for (const Line& plan : lines_) {
        const QString name = plan.Figured ? plan.Name : plan.Name + QStringLiteral(" (グラフなし)");
        const int width = sample + static_cast<int>(6 * unit) + metrics.horizontalAdvance(name);
        if (x + width > area.right() && x > area.left() + gap) {
            x = area.left() + gap;
            y += line;
        }
        legend.emplace_back(x, y, width, line);
        x += width + gap;
    }
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const QRect& place = legend[i];
        const Line& plan = lines_[i];
        if (plan.Figured) {
            painter.setPen(PenOf(i, unit * 1.5));
            const int middle = place.top() + line / 2;
            painter.drawLine(place.left(), middle, place.left() + sample, middle);
        }
        painter.setPen(text);
        painter.drawText(place.adjusted(sample + static_cast<int>(6 * unit), 0, 0, 0),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         plan.Figured ? plan.Name : plan.Name + QStringLiteral(" (グラフなし)"));
    }
    const int top = y + line + line / 2;

    const double yStep = NiceStep(static_cast<double>(highest) / YenPerUnit, 5);
    const double high =
        std::max(yStep, std::ceil(static_cast<double>(highest) / YenPerUnit / yStep) * yStep);
    const double years = static_cast<double>(longest) / 12.0;
    const double xStep = std::max(1.0, NiceStep(years, 8));
    const int labelWidth =
        std::max(metrics.horizontalAdvance(NumberText(high)), metrics.horizontalAdvance("万円")) +
        static_cast<int>(8 * unit);
    const QRect plot(QPoint(area.left() + labelWidth, top + 2 * line),
                     QPoint(area.right() - static_cast<int>(12 * unit),
                            area.bottom() - 2 * line - static_cast<int>(4 * unit)));
    if (plot.width() < 2 || plot.height() < 2) {
        painter.restore();
        return;
    }
    const double months = std::max(1.0, static_cast<double>(longest) - 1);
    const auto X = [&](double month) { return plot.left() + month * (plot.width() - 1) / months; };
    const auto Y = [&](double value) {
        return plot.bottom() - value * (plot.height() - 1) / (high * YenPerUnit);
    };

    painter.setPen(text);
    painter.drawText(QRect(area.left(), top, labelWidth + metrics.horizontalAdvance("万円"), line),
                     Qt::AlignLeft, QStringLiteral("万円"));
    for (double value = 0; value <= high + yStep / 2; value += yStep) {
        const double at = Y(value * YenPerUnit);
        painter.setPen(QPen(grid, unit * 0.5));
        painter.drawLine(QPointF(plot.left(), at), QPointF(plot.right(), at));
        painter.setPen(text);
        painter.drawText(QRectF(area.left(), at - line / 2.0, labelWidth - 4 * unit, line),
                         Qt::AlignRight | Qt::AlignVCenter, NumberText(value));
    }
    for (double year = 0; year <= years + 1e-9; year += xStep) {
        const double at = X(year * 12);
        painter.setPen(QPen(grid, unit * 0.5));
        painter.drawLine(QPointF(at, plot.top()), QPointF(at, plot.bottom()));
        painter.setPen(text);
        painter.drawText(QRectF(at - 40 * unit, plot.bottom() + 4 * unit, 80 * unit, line),
                         Qt::AlignHCenter, NumberText(year));
    }
    painter.setPen(QPen(text, unit * 0.75));
    painter.drawRect(plot.adjusted(0, 0, -1, -1));
    painter.drawText(QRect(plot.left(), area.bottom() - line, plot.width(), line), Qt::AlignHCenter,
                     QStringLiteral("年"));

    // Each plan as one polyline through its columns' first, least, greatest
    // and last balance, so that its dash pattern runs on along the line.
    painter.setClipRect(plot);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const std::vector<std::int64_t>& balance = lines_[i].Balance;
        if (balance.empty())
            continue;
        const double count = static_cast<double>(balance.size());
        // A shorter plan ends where its last month falls on the common scale.
        const int columns = std::max(
            1, static_cast<int>(std::lround((count - 1) / months * (plot.width() - 1))) + 1);
        const std::vector<loan::ColumnRange> ranges = loan::ColumnRanges(balance, columns);
        QPolygonF points;
        points.reserve(static_cast<qsizetype>(4 * ranges.size()));
        for (std::size_t column = 0; column < ranges.size(); ++column) {
            const loan::ColumnRange& range = ranges[column];
            if (range.Empty)
                continue;
            // Fewer months than columns: each month sits at its own place.
            const double at = count < columns
                                  ? X(std::ceil(static_cast<double>(column) * count / columns))
                                  : plot.left() + static_cast<double>(column);
            for (const std::int64_t value : {range.First, range.Min, range.Max, range.Last})
                points << QPointF(at, Y(static_cast<double>(value)));
        }
        painter.setPen(PenOf(i, unit));
        painter.drawPolyline(points);
    }
    painter.restore();
}

void ShowPlanSchedule(QWidget* parent, const NamedPlan& plan) {
    KeptMonths kept;
    loan::PlanFigures figures;
    try {
        figures = loan::RunPlanMonths(plan.Plan, MonthLimit, kept);
    } catch (const loan::Exception& error) {
        loan::ResetFloatEnvironment();
        ShowMessage(error.Message());
        return;
    }
    QString ending;
    if (figures.Verdict != loan::PlanVerdict::Figured) {
        if (kept.months.empty()) {
            ShowMessage(plan.Name.toStdString() + ": " +
                        loan::PlanNotFiguredText(figures, MonthLimit));
            return;
        }
        // The months up to where the run stopped, and why it stopped there.
        ending = toolkit::ToQString(loan::PlanNotFiguredText(figures, MonthLimit)) +
                 QStringLiteral("ここで止めました。");
    }
    const bool unpaid = plan.Plan.Method == loan::PlanMethod::EqualPayments &&
                        plan.Plan.Rule == loan::RateRule::FiveYearRule;
    RateChangeScheduleWindow window(parent, std::move(kept.months), unpaid, ending,
                                    plan.Plan.FirstPaymentMonth);
    window.setWindowTitle(QStringLiteral("%1の返済表").arg(plan.Name));
    window.exec();
}

namespace {

// The comparison's lines, figured as they are written.
CsvLines ComparisonLines(std::span<const NamedPlan> plans) {
    return [plans](CsvBlocks& blocks) {
        const std::vector<loan::Plan> loans = PlansOf(plans);
        std::vector<std::string> names;
        for (const NamedPlan& plan : plans)
            names.push_back(plan.Name.toStdString());
        loan::AppendPlanComparisonCsv(blocks.Text(), names, loans, Compare(loans), MonthLimit);
        blocks.LineDone();
    };
}

} // namespace

std::string WritePlanComparisonCsv(const QString& path, std::span<const NamedPlan> plans) {
    return WriteCsvFile(path, ComparisonLines(plans));
}

void SavePlanComparisonCsv(QWidget* parent, std::span<const NamedPlan> plans) {
    SaveCsvAs(parent, QStringLiteral("プランの比較.csv"), ComparisonLines(plans));
}

namespace {

using Column = std::array<QString, loan::PlanComparisonRowTitles.size()>;

// A plan's column as a page shows it: amounts in myriad notation, a figure
// the plan has not as NoFigure(), and no more than ChangesPerCell changes.
Column PageColumn(const loan::Plan& plan, const loan::PlanFigures& figures,
                  std::optional<loan::Amount> difference) {
    const auto texts = loan::PlanColumnText(plan, figures, difference, MonthLimit, PageAmount);
    Column column;
    for (std::size_t row = 0; row < texts.size(); ++row) {
        column[row] = texts[row].empty() ? NoFigure() : toolkit::ToQString(texts[row]);
    }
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
    const std::vector<loan::Plan> loans = PlansOf(plans);
    const loan::PlanComparison compared = Compare(loans);
    std::vector<Column> columns;
    for (std::size_t i = 0; i < loans.size(); ++i)
        columns.push_back(PageColumn(loans[i], compared.Plans[i], compared.DifferenceFromFirst[i]));

    QPainter painter;
    if (!painter.begin(&device))
        return false;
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
    titleWidth = std::min(titleWidth + 2 * pad, body.width() / 4);
    const int columnWidth = (body.width() - titleWidth) / static_cast<int>(PlansPerPage);

    // The table's pages, then the chart below the last table when it has a
    // third of a page left, else on a page of its own.
    const std::size_t tablePages =
        std::max<std::size_t>(1, (columns.size() + PlansPerPage - 1) / PlansPerPage);
    std::vector<std::vector<int>> heights;
    for (std::size_t first = 0; first < std::max<std::size_t>(columns.size(), 1);
         first += PlansPerPage) {
        const std::span<const Column> part = std::span<const Column>(columns).subspan(
            first, std::min(PlansPerPage, columns.size() - first));
        heights.push_back(
            RowHeights(metrics, part, titleWidth - 2 * pad, columnWidth - 2 * pad, pad));
    }
    const auto tableHeight = [&](std::size_t index) {
        int sum = line + 2 * pad; // the names
        for (const int height : heights[index])
            sum += height;
        return sum;
    };
    const int lastBottom = body.top() + tableHeight(tablePages - 1);
    const bool chartPage = body.bottom() - lastBottom < body.height() / 3;
    const std::size_t total = tablePages + (chartPage ? 1 : 0);

    PlanComparisonChart chart;
    QPalette paper;
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, Qt::black);
    paper.setColor(QPalette::Mid, QColor(0xb0, 0xb0, 0xb0));
    chart.setPalette(paper);
    chart.SetPlans(plans);

    const auto pageFrame = [&](std::size_t number) {
        painter.setPen(Qt::black);
        painter.drawText(QRect(page.left(), page.top(), page.width(), line), Qt::AlignLeft,
                         QStringLiteral("プランの比較"));
        painter.drawText(QRect(page.left(), page.bottom() - line, page.width(), line),
                         Qt::AlignHCenter, QStringLiteral("%1 / %2").arg(number).arg(total));
    };
    for (std::size_t index = 0; index < tablePages; ++index) {
        if (index > 0 && !device.newPage())
            return false;
        pageFrame(index + 1);
        const std::size_t first = index * PlansPerPage;
        const std::size_t count =
            columns.empty() ? 0 : std::min(PlansPerPage, columns.size() - first);
        int y = body.top();
        painter.setPen(QPen(Qt::black, 0));
        // The names, bold, over their columns.
        QFont bold = font;
        bold.setBold(true);
        painter.setFont(bold);
        for (std::size_t c = 0; c < count; ++c)
            painter.drawText(
                QRect(body.left() + titleWidth + static_cast<int>(c) * columnWidth + pad, y + pad,
                      columnWidth - 2 * pad, line),
                Qt::AlignLeft | Qt::AlignVCenter,
                metrics.elidedText(plans[first + c].Name, Qt::ElideRight, columnWidth - 2 * pad));
        painter.setFont(font);
        y += line + 2 * pad;
        const int right = body.left() + titleWidth + static_cast<int>(count) * columnWidth;
        for (std::size_t row = 0; row < loan::PlanComparisonRowTitles.size(); ++row) {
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
        chartArea.setTop(lastBottom + 2 * line);
    }
    chart.Draw(painter, chartArea);
    return painter.end();
}

bool WritePlanComparisonPdf(const QString& path, std::span<const NamedPlan> plans) {
    SaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        ShowMessage(SaveFailureMessage(path, file));
        return false;
    }
    bool painted = false;
    {
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setResolution(300);
        writer.setTitle(QStringLiteral("プランの比較"));
        writer.setCreator(toolkit::ToQString(ProgramTitle));
        painted = PaintPlanComparison(writer, plans);
    }
    if (!painted || !file.Commit()) {
        ShowMessage(SaveFailureMessage(path, file));
        file.cancelWriting();
        return false;
    }
    return true;
}

void SavePlanComparisonPdf(QWidget* parent, std::span<const NamedPlan> plans) {
    const QString path =
        AskForSaveFile(parent, QStringLiteral("PDFに書き出す"), QStringLiteral("プランの比較.pdf"),
                       "pdf", QStringLiteral("PDFファイル (*.pdf);;すべてのファイル (*)"));
    if (!path.isEmpty())
        WritePlanComparisonPdf(path, plans);
}

void PrintPlanComparison(QWidget* parent, std::span<const NamedPlan> plans) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(QStringLiteral("プランの比較"));
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("印刷"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!PaintPlanComparison(printer, plans)) {
        printer.abort();
        ShowMessage("印刷できませんでした。");
    }
}
