#include "ui/planning/RateChangeScheduleWindow.h"

#include "ui/planning/RateChangeScheduleModel.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

RateChangeScheduleWindow::RateChangeScheduleWindow(QWidget* parent,
                                                   std::vector<loan::RateChangeMonth> months,
                                                   bool unpaid)
    : QDialog(parent) {
    setObjectName(QStringLiteral("RateChangeScheduleWindow"));
    setWindowTitle(unpaid ? QStringLiteral("金利変更後の返済表（5年ルール・125%ルール）")
                          : QStringLiteral("金利変更後の返済表（返済額は変えない）"));
    setSizeGripEnabled(true);

    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("Schedule"));
    table_->setAccessibleName(QStringLiteral("金利変更後の返済表"));
    table_->setTabKeyNavigation(false); // Tab leaves the table for 閉じる
    table_->setModel(new RateChangeScheduleModel(table_, std::move(months), unpaid));
    table_->verticalHeader()->hide();
    // Fixed row heights: a long schedule never measures its rows.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("閉じる"));
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("Close"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(buttons);
    resize(760, 480);
}
