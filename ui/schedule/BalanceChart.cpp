/*
 * Draws a schedule's month-by-month balance and its cumulative interest as two lines on one scale
 * in 万円, with a grid, axis labels and a legend. SetSeries keeps views of the caller's data and
 * asks for a repaint. paintEvent fills the background and passes the whole widget to Draw. Draw
 * picks nice steps for both axes, sizes the plot from the label widths, and draws the grid, frame
 * and legend. It then clips to the plot and has DrawSeries reduce each series to one min-max bar
 * per pixel column.
 */
#include "ui/schedule/BalanceChart.h"

#include "loan/text/ChartEnvelope.h"
#include "ui/schedule/ChartScale.h"
#include "ui/schedule/ScheduleTable.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const QColor BalanceColour(0x1f, 0x5f, 0xbf);
const QColor InterestColour(0xd0, 0x60, 0x10);
constexpr double YenPerUnit = 10000.0; // the side is in 万円

// Maps a month index and a yen value to pixels: month 0 falls on the plot's left edge and month
// `months` on its right, `low` on the bottom row and `high` on the top.
struct Scale {
    QRect plot;
    double months = 1;
    double low = 0;
    double high = 1;

    double X(double month) const { return plot.left() + month * (plot.width() - 1) / months; }
    double Y(double value) const {
        return plot.bottom() - (value - low) * (plot.height() - 1) / (high - low);
    }
};

// The envelope of one series over the plot's pixel columns as line segments:
// each column's minimum to maximum, joined to the next column.
void DrawSeries(QPainter& painter, const Scale& scale, std::span<const std::int64_t> values,
                const QColor& colour) {
    if (values.empty()) {
        return;
    }
    // At least one column, so ColumnRanges and the division below never get zero.
    const int columns = std::max(1, scale.plot.width());
    const std::vector<loan::ColumnRange> ranges = loan::ColumnRanges(values, columns);
    std::vector<QLineF> lines;
    lines.reserve(2 * ranges.size());
    const double count = static_cast<double>(values.size());
    // False until the first column is drawn, so that column has no link coming from the left.
    bool joined = false;
    QPointF previous;
    for (std::size_t column = 0; column < ranges.size(); ++column) {
        const loan::ColumnRange& range = ranges[column];
        // Columns that no month falls in are skipped; the next drawn column links back to the last
        // one drawn.
        if (range.Empty) {
            continue;
        }
        // Fewer months than columns: each month sits at its own place.
        const double x = count < columns
                             ? scale.X(std::ceil(static_cast<double>(column) * count / columns))
                             : scale.plot.left() + static_cast<double>(column);
        // Each column draws a link from the previous column's last value to this column's first,
        // then its vertical min-max bar. With 12 values over 400 columns, column 100 sits at month
        // ceil(100 * 12 / 400) = 3.
        const QPointF first(x, scale.Y(static_cast<double>(range.First)));
        if (joined) {
            lines.emplace_back(previous, first);
        }
        lines.emplace_back(QPointF(x, scale.Y(static_cast<double>(range.Min))),
                           QPointF(x, scale.Y(static_cast<double>(range.Max))));
        previous = QPointF(x, scale.Y(static_cast<double>(range.Last)));
        joined = true;
    }
    painter.setPen(QPen(colour, 1.5));
    painter.drawLines(lines.data(), static_cast<int>(lines.size()));
}

} // namespace

BalanceChart::BalanceChart(QWidget* parent) : QWidget(parent) {
    // paintEvent fills the whole rectangle itself, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setObjectName("BalanceChart");
    setAccessibleName("残高のグラフ");
}

void BalanceChart::SetSeries(std::span<const std::int64_t> balance,
                             std::span<const std::int64_t> interest) {
    balance_ = balance;
    interest_ = interest;
    // Only a repaint is scheduled; nothing is worked out until paintEvent.
    update();
}

QSize BalanceChart::sizeHint() const {
    return {520, 280};
}

QSize BalanceChart::minimumSizeHint() const {
    return {240, 140};
}

void BalanceChart::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    Draw(painter, rect());
}

void BalanceChart::Draw(QPainter& painter, const QRect& area) const {
    // Every return path restores the painter, so the pen and clip of a painter passed in come back
    // as they were.
    painter.save();
    const QFontMetrics metrics(painter.font());
    const int line = metrics.height();
    // With no balance, the no-schedule text is drawn instead, even when interest has values.
    if (balance_.empty()) {
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(area, Qt::AlignCenter, QString::fromUtf8(NoScheduleText));
        painter.restore();
        return;
    }

    // Both start at 0, so zero always lies on the scale: a balance falling from 3000万 with
    // interest up to 500万 gives low 0 and high 3000.
    double low = 0;
    double high = 0;
    for (const auto series : {balance_, interest_}) {
        if (!series.empty()) {
            const auto [min, max] = std::minmax_element(series.begin(), series.end());
            low = std::min(low, static_cast<double>(*min) / YenPerUnit);
            high = std::max(high, static_cast<double>(*max) / YenPerUnit);
        }
    }
    // NiceStep(3000, 5) gives 1000 (raw 600, power 100, factor 10), so the side reads 0 to 3000,
    // and a high of 3100 rounds up to 4000. All-zero values give step 1 and a scale from 0 to 1.
    const double yStep = NiceStep(high - low, 5);
    low = std::floor(low / yStep) * yStep;
    high = std::max(low + yStep, std::ceil(high / yStep) * yStep);
    const double years = static_cast<double>(balance_.size()) / 12.0;
    // 360 months are 30 years, and NiceStep(30, 8) is 5, so years are marked every 5. A 12-month
    // loan gives 0.2, raised to 1, so marks stay on whole years.
    const double xStep = std::max(1.0, NiceStep(years, 8));

    const int labelWidth = std::max(metrics.horizontalAdvance(ScaleText(high)),
                                    metrics.horizontalAdvance(ScaleText(low))) +
                           8;
    Scale scale;
    // Two lines are left above for the unit and legend, and two lines plus 4 px below for the year
    // labels and the 年 caption.
    scale.plot = area.adjusted(labelWidth, 2 * line, -12, -2 * line - 4);
    // The last month index, so the final value lands on the right edge; a one-month series still
    // gets 1, which keeps X from dividing by zero.
    scale.months = std::max<double>(1.0, static_cast<double>(balance_.size()) - 1);
    // Scale works in yen, and the labels in 万円.
    scale.low = low * YenPerUnit;
    scale.high = high * YenPerUnit;
    // Too small a widget to plot: only the background that paintEvent filled is left.
    if (scale.plot.width() < 2 || scale.plot.height() < 2) {
        painter.restore();
        return;
    }

    // Grid, ticks and labels.
    const QColor text = palette().color(QPalette::Text);
    const QColor grid = palette().color(QPalette::Mid);
    painter.setPen(grid);
    // Half a step of slack, so rounding in the repeated sums does not drop the top line.
    for (double value = low; value <= high + yStep / 2; value += yStep) {
        const double y = scale.Y(value * YenPerUnit);
        painter.setPen(grid);
        painter.drawLine(QPointF(scale.plot.left(), y), QPointF(scale.plot.right(), y));
        painter.setPen(text);
        painter.drawText(QRectF(area.left(), y - line / 2.0, labelWidth - 4, line),
                         Qt::AlignRight | Qt::AlignVCenter, ScaleText(value));
    }
    // The 1e-9 lets the last mark land exactly on `years`: 30 years with a 5-year step gives marks
    // at 0, 5, ... 30.
    for (double year = 0; year <= years + 1e-9; year += xStep) {
        const double x = scale.X(year * 12);
        painter.setPen(grid);
        painter.drawLine(QPointF(x, scale.plot.top()), QPointF(x, scale.plot.bottom()));
        painter.setPen(text);
        painter.drawText(QRectF(x - 40, scale.plot.bottom() + 4, 80, line), Qt::AlignHCenter,
                         ScaleText(year));
    }
    painter.setPen(text);
    painter.drawRect(scale.plot.adjusted(0, 0, -1, -1));
    painter.drawText(QRect(area.left(), area.top(), labelWidth + 40, line), Qt::AlignLeft,
                     QStringLiteral("万円"));
    painter.drawText(QRect(scale.plot.left(), area.bottom() - line, scale.plot.width(), line),
                     Qt::AlignHCenter, QStringLiteral("年"));

    // Legend, top right.
    int legendRight = scale.plot.right();
    // Entries are laid out leftwards from the plot's right edge: the text, then an 18 px colour
    // sample 6 px to its left, with each entry taking its text width plus 36 px.
    for (const auto& [name, colour] : {std::pair{QStringLiteral("利息の累計"), InterestColour},
                                       std::pair{QStringLiteral("元本"), BalanceColour}}) {
        const int width = metrics.horizontalAdvance(name);
        painter.setPen(text);
        painter.drawText(QRect(legendRight - width, area.top(), width, line), Qt::AlignLeft, name);
        painter.setPen(QPen(colour, 3));
        const int y = area.top() + line / 2;
        painter.drawLine(legendRight - width - 24, y, legendRight - width - 6, y);
        legendRight -= width + 36;
    }

    // The series lines stay inside the frame; interest is drawn first, so the balance lies on top
    // where the two cross.
    painter.setClipRect(scale.plot);
    DrawSeries(painter, scale, interest_, InterestColour);
    DrawSeries(painter, scale, balance_, BalanceColour);
    painter.restore();
}
