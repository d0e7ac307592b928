/*
 * Builds a dialog around a read-only table of a RateChangeScheduleModel, with an optional note on
 * why the schedule stops, a SavedNotice and a close button. Each column is sized once, at
 * construction, from the model's WidestText. The table, its commands and the notice are handed out
 * through the header's accessors.
 */
#include "ui/planning/RateChangeScheduleWindow.h"

#include "ui/planning/RateChangeScheduleModel.h"
#include "ui/planning/SavedNotice.h"
#include "ui/planning/ScheduleViewCommands.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

RateChangeScheduleWindow::RateChangeScheduleWindow(QWidget* parent,
                                                   std::vector<loan::RateChangeMonth> months,
                                                   bool unpaid, const QString& ending,
                                                   std::optional<loan::YearMonth> firstPaymentMonth)
    : QDialog(parent) {
    setObjectName(QStringLiteral("RateChangeScheduleWindow"));
    setSizeGripEnabled(true);

    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("Schedule"));
    // SetTitle also names the table, so it must come after table_ exists.
    SetTitle(QStringLiteral("返済表"));
    table_->setTabKeyNavigation(false); // Tab leaves the table for 閉じる
    // The model is parented to the table and is deleted with it.
    auto* model = new RateChangeScheduleModel(table_, std::move(months), unpaid, firstPaymentMonth);
    table_->setModel(model);
    table_->verticalHeader()->hide();
    // Fixed row heights: a long schedule never measures its rows.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Each column as wide as its longest figure in any month, not only in
    // the first rows; the user may drag it narrower or wider.
    QHeaderView* header = table_->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    // Room beyond the text: twice the style's focus frame margin plus 12 pixels, added to the
    // width measured in the table's font below.
    const int padding = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 12;
    for (int column = 0; column < model->columnCount(); ++column) {
        const int figure = table_->fontMetrics().horizontalAdvance(model->WidestText(column));
        // A column never starts narrower than its header's own size hint.
        header->resizeSection(column, std::max(header->sectionSizeHint(column), figure + padding));
    }
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    commands_ = new ScheduleViewCommands(*table_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("閉じる"));
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("Close"));
    // The close button ends the dialog as rejected, as Escape does.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    // An empty ending means the loan is repaid, and no note is added.
    if (!ending.isEmpty()) {
        auto* note = new QLabel(ending, this);
        note->setObjectName(QStringLiteral("Ending"));
        note->setWordWrap(true);
        layout->addWidget(note);
    }
    notice_ = new SavedNotice(this);
    layout->addWidget(notice_);
    layout->addWidget(buttons);
    resize(760, 480);
}

void RateChangeScheduleWindow::SetTitle(const QString& title) {
    setWindowTitle(title);
    table_->setAccessibleName(title);
}
