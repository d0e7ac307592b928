/*
 * Keeps a separate window in step with the table. Each batch of changes from the grid reaches
 * TableChanged through DispatchEvent; it keeps the lowest changed row and, while the window is
 * shown, starts a single-shot timer whose timeout calls Refresh. Refresh starts over when a row
 * already read has changed; otherwise it reads only the rows after read_, adding to the balance
 * and interest series and the totals, then redraws the chart and the labels. Hiding the window
 * drops all it read, and showing it reads the table again.
 */
#include "ui/schedule/ScheduleSummaryWindow.h"

#include "toolkit/Events.h"
#include "toolkit/StringGrid.h"
#include "toolkit/Text.h"
#include "ui/schedule/BalanceChart.h"
#include "ui/schedule/ScheduleTable.h"
#include "ui/schedule/ScheduleTerms.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Changes of the table are read at most this often: a running calculation
// adds a row every few microseconds.
constexpr int RefreshIntervalMs = 200;

} // namespace

ScheduleSummaryWindow::ScheduleSummaryWindow(const TStringGrid& grid, const ScheduleTerms& terms,
                                             QWidget* parent)
    : QWidget(parent, Qt::Window), grid_(grid), terms_(terms) {
    setObjectName("ScheduleSummaryWindow");
    setWindowTitle(QStringLiteral("返済の概要"));

    auto* layout = new QVBoxLayout(this);
    state_ = new QLabel(this);
    state_->setObjectName("SummaryState");
    layout->addWidget(state_);
    figures_ = new QWidget(this);
    lines_ = new QGridLayout(figures_);
    lines_->setContentsMargins(0, 0, 0, 0);
    lines_->setHorizontalSpacing(12);
    lines_->setColumnStretch(1, 1);
    lines_->setColumnStretch(3, 1);
    layout->addWidget(figures_);
    chart_ = new BalanceChart(this);
    layout->addWidget(chart_, 1);
    resize(620, 560);

    refresh_.setSingleShot(true);
    refresh_.setInterval(RefreshIntervalMs);
    // The timer is single-shot and is started only when idle, so changes made during the wait join
    // the same reading instead of putting it off.
    connect(&refresh_, &QTimer::timeout, this, [this] { DispatchEvent([this] { Refresh(); }); });

    // The grid tells of its changes in batches, as it tells its view.
    connect(&grid, &TStringGrid::CellsChanged, this,
            [this](int firstRow) { DispatchEvent([this, firstRow] { TableChanged(firstRow); }); });
}

ScheduleSummaryWindow::~ScheduleSummaryWindow() {
    chart_->SetSeries({}, {});
}

void ScheduleSummaryWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A hidden window holds nothing it has read, so showing it reads the whole table.
    DispatchEvent([this] { Refresh(); });
}

void ScheduleSummaryWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A closed window holds no copy of a long schedule.
    refresh_.stop();
    Forget();
}

void ScheduleSummaryWindow::TableChanged(int fromRow) {
    // Changes made while the window is hidden are still noted, though no timer starts.
    changedFrom_ = std::min(changedFrom_, fromRow);
    if (isVisible() && !refresh_.isActive()) {
        refresh_.start();
    }
}

void ScheduleSummaryWindow::Forget() {
    chart_->SetSeries({}, {});
    balance_ = {};
    interest_ = {};
    totals_ = {};
    read_ = 0;
    changedFrom_ = INT_MAX;
}

void ScheduleSummaryWindow::Refresh() {
    refresh_.stop();
    // A row that was read has changed: a new schedule, a moved column.
    if (changedFrom_ <= read_ || changedFrom_ <= 1) {
        Forget();
    }
    changedFrom_ = INT_MAX;
    const ScheduleTable table(grid_);
    const loan::Amount repayment = terms_.Input.Repayment;
    // ReadFrom gives the first row that is not a schedule row, so one less is the last row read,
    // and the next reading starts just after it.
    read_ = table.ReadFrom(read_ + 1, [&](const loan::ScheduleRow& row) {
        balance_.push_back(row.BalanceBefore);
        interest_.push_back(row.TotalInterest);
        totals_.Add(row, repayment);
    }) - 1;
    // The ending is worked out again on every reading, since the last payment or an interruption
    // mark may come with the newest rows.
    end_ = table.EndAfter(read_, totals_.Last);
    chart_->SetSeries(balance_, interest_);
    ShowLines();
}

void ScheduleSummaryWindow::ShowLines() {
    figures_->setVisible(read_ > 0);
    if (read_ == 0) {
        state_->setText(toolkit::ToQString(std::string(NoScheduleText) +
                                           "。「計算」で返済表を作ると、ここに概要が出ます。"));
        return;
    }
    state_->setText(QStringLiteral("表の返済表 (%1ヶ月分)").arg(read_));
    const std::vector<SummaryLine> columns[] = {TermsLines(terms_), TotalsLines(totals_, end_)};
    for (int column = 0; column < 2; ++column) {
        int row = 0;
        for (const auto& [title, value] : columns[column]) {
            // The same lines every time: the labels are made once and refilled.
            auto* name =
                qobject_cast<QLabel*>(lines_->itemAtPosition(row, 2 * column) != nullptr
                                          ? lines_->itemAtPosition(row, 2 * column)->widget()
                                          : nullptr);
            if (name == nullptr) {
                name = new QLabel(figures_);
                auto* shown = new QLabel(figures_);
                shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
                lines_->addWidget(name, row, 2 * column);
                lines_->addWidget(shown, row, 2 * column + 1);
            }
            name->setText(toolkit::ToQString(title) + QStringLiteral(":"));
            qobject_cast<QLabel*>(lines_->itemAtPosition(row, 2 * column + 1)->widget())
                ->setText(toolkit::ToQString(value));
            ++row;
        }
    }
}
