/*
 * Paints each named plan's balance, month by month, as a line chart. SetPlans runs every plan
 * through BalanceMonths, keeping the balance at each month's start, drops the line of any plan not
 * figured, and repaints. paintEvent fills the background and calls Draw, which takes any painter
 * and area and scales its pens and gaps by the device's dots per inch. Draw lays out the legend,
 * chooses steps for the 万円 and year axes, draws the grid and labels, then each plan as one
 * polyline clipped to the plot.
 */
#include "ui/planning/PlanComparisonChart.h"

#include "loan/Errors.h"
#include "loan/arithmetic/FloatEnvironment.h"
#include "loan/text/ChartEnvelope.h"
#include "ui/planning/PlanRefusals.h"
#include "ui/schedule/ChartScale.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Balances are in yen; dividing by this gives the side's 万円.
constexpr double YenPerUnit = 10000.0; // the side is in 万円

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
    // Plan 7 takes style 1, the orange dash, at 1.5 × unit × 2 = 3 units wide; plans 0 to 5 are
    // 1.5 units wide.
    const LineStyle& style = LineStyles[index % LineStyles.size()];
    const double width = unit * 1.5 * static_cast<double>(1 + index / LineStyles.size());
    QPen pen(style.Colour, width, style.Dash);
    // Flat caps end each stroke at its point, so a line does not run past its last month.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// Keeps the balance at the start of each month, one value a month.
class BalanceMonths final : public loan::RateChangeMonths {
public:
    explicit BalanceMonths(std::vector<std::int64_t>& balance) : balance_(balance) {}
    void Month(const loan::RateChangeMonth& month) override {
        // BalanceBefore, so the first value is the whole principal owed.
        balance_.push_back(month.Row.BalanceBefore);
    }

private:
    std::vector<std::int64_t>& balance_;
};

} // namespace

PlanComparisonChart::PlanComparisonChart(QWidget* parent) : QWidget(parent) {
    // paintEvent fills the whole rect itself, so Qt need not erase it first.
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
            // After a loan::Exception, Figured keeps the value it had before the run.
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
    // Only schedules a repaint; the drawing happens in paintEvent.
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

    // The longest run sets the year axis and the highest balance the 万円 axis, both shared by every
    // plan.
    std::size_t longest = 0;
    std::int64_t highest = 0;
    for (const Line& plan : lines_) {
        longest = std::max(longest, plan.Balance.size());
        if (!plan.Balance.empty())
            highest =
                std::max(highest, *std::max_element(plan.Balance.begin(), plan.Balance.end()));
    }
    // Without any month to draw, the text tells an empty list apart from plans that all have no
    // line.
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
    std::vector<QString> names;
    int x = area.left() + gap;
    int y = area.top();
    for (const Line& plan : lines_) {
        const QString& name = names.emplace_back(
            plan.Figured ? plan.Name : plan.Name + QStringLiteral(" (グラフなし)"));
        const int width = sample + static_cast<int>(6 * unit) + metrics.horizontalAdvance(name);
        // A name that would pass the right edge starts a new row, unless it is already first in
        // its row, so an overlong name gets a row of its own.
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
            // The sample is drawn 1.5 times as thick as the plot's line, so the short stroke shows
            // its colour and dash.
            painter.setPen(PenOf(i, unit * 1.5));
            const int middle = place.top() + line / 2;
            painter.drawLine(place.left(), middle, place.left() + sample, middle);
        }
        painter.setPen(text);
        painter.drawText(place.adjusted(sample + static_cast<int>(6 * unit), 0, 0, 0),
                         Qt::AlignLeft | Qt::AlignVCenter, names[i]);
    }
    // The plot starts half a line below the last legend row.
    const int top = y + line + line / 2;

    const double yStep = NiceStep(static_cast<double>(highest) / YenPerUnit, 5);
    // Rounds the highest balance up to a whole number of steps, at least one: with a step of 500,
    // 3100 万円 gives 3500.
    const double high =
        std::max(yStep, std::ceil(static_cast<double>(highest) / YenPerUnit / yStep) * yStep);
    const double years = static_cast<double>(longest) / 12.0;
    // At least one year between year marks, however short the runs.
    const double xStep = std::max(1.0, NiceStep(years, 8));
    const int labelWidth =
        std::max(metrics.horizontalAdvance(ScaleText(high)), metrics.horizontalAdvance("万円")) +
        static_cast<int>(8 * unit);
    // Two lines above for the 万円 caption and two below for the year labels and 年.
    const QRect plot(QPoint(area.left() + labelWidth, top + 2 * line),
                     QPoint(area.right() - static_cast<int>(12 * unit),
                            area.bottom() - 2 * line - static_cast<int>(4 * unit)));
    // Too small an area keeps the legend and draws no plot.
    if (plot.width() < 2 || plot.height() < 2) {
        painter.restore();
        return;
    }
    // The span from the first month to the last: 360 months gives 359, so month 359 falls on the
    // right edge. One month gives 1, not 0, so X never divides by zero.
    const double months = std::max(1.0, static_cast<double>(longest) - 1);
    const auto X = [&](double month) { return plot.left() + month * (plot.width() - 1) / months; };
    const auto Y = [&](double value) {
        return plot.bottom() - value * (plot.height() - 1) / (high * YenPerUnit);
    };

    painter.setPen(text);
    painter.drawText(QRect(area.left(), top, labelWidth + metrics.horizontalAdvance("万円"), line),
                     Qt::AlignLeft, QStringLiteral("万円"));
    // The half-step slack lets the line at `high` be drawn even when repeated adding leaves value
    // a little over it.
    for (double value = 0; value <= high + yStep / 2; value += yStep) {
        const double at = Y(value * YenPerUnit);
        painter.setPen(QPen(grid, unit * 0.5));
        painter.drawLine(QPointF(plot.left(), at), QPointF(plot.right(), at));
        painter.setPen(text);
        painter.drawText(QRectF(area.left(), at - line / 2.0, labelWidth - 4 * unit, line),
                         Qt::AlignRight | Qt::AlignVCenter, ScaleText(value));
    }
    for (double year = 0; year <= years + 1e-9; year += xStep) {
        const double at = X(year * 12);
        painter.setPen(QPen(grid, unit * 0.5));
        painter.drawLine(QPointF(at, plot.top()), QPointF(at, plot.bottom()));
        painter.setPen(text);
        painter.drawText(QRectF(at - 40 * unit, plot.bottom() + 4 * unit, 80 * unit, line),
                         Qt::AlignHCenter, ScaleText(year));
    }
    painter.setPen(QPen(text, unit * 0.75));
    // Pulled in by one pixel so the right and bottom edges fall inside plot.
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
            // Four points a column, so both the lowest and highest balance in it are reached.
            for (const std::int64_t value : {range.First, range.Min, range.Max, range.Last})
                points << QPointF(at, Y(static_cast<double>(value)));
        }
        painter.setPen(PenOf(i, unit));
        painter.drawPolyline(points);
    }
    painter.restore();
}
