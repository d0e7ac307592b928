#pragma once

#include <QWidget>

#include <cstdint>
#include <span>

// The balance of a schedule month by month, with the interest paid so far as
// a second line; years along the bottom, 万円 up the side. However many months
// there are, each column of pixels shows the true least and greatest value of
// the months it covers, so no peak or dip is lost.
class BalanceChart : public QWidget {
public:
    explicit BalanceChart(QWidget* parent = nullptr);

    // The values of month 1, 2, ...; the chart keeps the views, not copies:
    // call again (or with empty spans) before the data moves or goes.
    void SetSeries(std::span<const std::int64_t> balance, std::span<const std::int64_t> interest);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The chart within `area`, on whatever `painter` has behind it.
    void Draw(QPainter& painter, const QRect& area) const;

    std::span<const std::int64_t> balance_;
    std::span<const std::int64_t> interest_;
};
