/*
 * Builds the editor of one plan: line edits, number boxes, choice boxes, a first-payment check box
 * and a rate-change rows table, laid out in three columns. Every input the figures come from
 * re-emits Changed, and Changed in turn runs ShowChoices, which enables only the fields the chosen
 * method and repayment basis use and shows the equal-principal note once a rate-change row holds
 * text. Text() reads the widgets into a PlanText and SetText() writes one back, so the two must
 * stay in step field by field. Problem() reports the first enabled number box whose input is out
 * of its range.
 */
#include "ui/planning/PlanEditor.h"

#include "toolkit/Text.h"
#include "ui/planning/FieldRows.h"
#include "ui/planning/PlanRefusals.h"
#include "ui/planning/RowsTable.h"
#include "ui/planning/TermSpinBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The rows the rate-change table offers at first.
constexpr int RateRowsAtStart = 3;
// Rows of changes shown before the table scrolls.
constexpr int VisibleRateRows = 4;

// The indices of by_'s two choices, in the order its items are added: 0 types the repayment, 1
// derives it from the term. Text and SetText convert PlanText::ByTerm through these, and
// ShowChoices tests ByTerm.
enum By { ByRepayment, ByTerm };
// In the order of loan::RateRule.
const loan::RateRule Rules[] = {loan::RateRule::KeepRepayment, loan::RateRule::FiveYearRule,
                                loan::RateRule::Recompute};

// The range set here is the one Problem later enforces, since RangeProblem reads it back through
// minimum() and maximum().
TermSpinBox* NumberBox(QWidget* parent, const char* name, const QString& accessibleName, int lowest,
                       int highest, const QString& suffix) {
    auto* box = new TermSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(accessibleName);
    box->setRange(lowest, highest);
    box->setSuffix(suffix);
    return box;
}

// Items keep the order given, and ShowChoices, Text and SetText compare bare indices against that
// order, so reordering the choices changes what each index means.
QComboBox* ChoiceBox(QWidget* parent, const char* name, const QString& accessibleName,
                     const QStringList& choices) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(accessibleName);
    box->addItems(choices);
    return box;
}

// The trailing stretch keeps the widgets at their natural width, packed to the left.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    row->addStretch();
    return row;
}

// The buddy ties the caption to the field it names.
QLabel* Caption(QWidget* parent, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text + QStringLiteral(":"), parent);
    label->setBuddy(buddy);
    return label;
}

// A box's range, as every refusal of a number states it.
QString RangeProblem(const QString& where, const TermSpinBox* box) {
    // For example, `where` "「A」の返済期間の月" and a box of range 0 to 11 give
    // "「A」の返済期間の月は0から11までの整数にしてください。".
    return QStringLiteral("%1は%2から%3までの整数にしてください。")
        .arg(where)
        .arg(box->minimum())
        .arg(box->maximum());
}

} // namespace

PlanEditor::PlanEditor(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PlanEditor"));

    auto* left = new QFormLayout;
    name_ = AddFieldRow(this, left, QStringLiteral("プランの名前"), "PlanName", QString());
    principal_ = AddAmountRow(this, left, QStringLiteral("元本"), "Principal", QString());
    rate_ = AddFieldRow(this, left, QStringLiteral("金利 (％)"), "Rate", QString());
    by_ = ChoiceBox(
        this, "RepaymentBy", QStringLiteral("返済額の決め方"),
        {QStringLiteral("月々の返済額を入れる"), QStringLiteral("返済期間から求める (元利均等)")});
    left->addRow(Caption(this, QStringLiteral("返済額の決め方"), by_), by_);
    repayment_ = AddAmountRow(this, left, QStringLiteral("月々の返済額"), "Repayment", QString());
    // Years and months are separate boxes, months 0 to 11, so the term is years × 12 + months.
    years_ = NumberBox(this, "Years", QStringLiteral("返済期間の年"), 0, MaxTermYears,
                       QStringLiteral(" 年"));
    months_ =
        NumberBox(this, "Months", QStringLiteral("返済期間の月"), 0, 11, QStringLiteral(" ヶ月"));
    left->addRow(Caption(this, QStringLiteral("返済期間"), years_), Row({years_, months_}));
    method_ = ChoiceBox(this, "Method", QStringLiteral("返済方法"),
                        {QStringLiteral("元利均等"), QStringLiteral("元金均等 (ボーナスなし)")});
    left->addRow(Caption(this, QStringLiteral("返済方法"), method_), method_);

    auto* right = new QFormLayout;
    firstBonus_ =
        AddAmountRow(this, right, QStringLiteral("ボーナス（1回目）"), "FirstBonus", QString());
    firstBonusMonth_ = NumberBox(this, "FirstBonusMonth", QStringLiteral("ボーナス（1回目）の月"),
                                 1, 12, QStringLiteral(" ヶ月目"));
    right->addRow(Caption(this, QStringLiteral("ボーナス（1回目）の月"), firstBonusMonth_),
                  firstBonusMonth_);
    secondBonus_ =
        AddAmountRow(this, right, QStringLiteral("ボーナス（2回目）"), "SecondBonus", QString());
    secondBonusMonth_ = NumberBox(this, "SecondBonusMonth", QStringLiteral("ボーナス（2回目）の月"),
                                  1, 12, QStringLiteral(" ヶ月目"));
    right->addRow(Caption(this, QStringLiteral("ボーナス（2回目）の月"), secondBonusMonth_),
                  secondBonusMonth_);
    start_ = new QCheckBox(QStringLiteral("返済開始年月(&D)"), this);
    start_->setObjectName(QStringLiteral("FirstPayment"));
    startYear_ = NumberBox(this, "FirstPaymentYear", QStringLiteral("返済開始年月の年"), LowestYear,
                           HighestYear, QStringLiteral(" 年"));
    startMonth_ = NumberBox(this, "FirstPaymentMonth", QStringLiteral("返済開始年月の月"), 1, 12,
                            QStringLiteral(" 月"));
    // The first-payment boxes start at next month; addMonths carries the year, so in December they
    // show January of the following year. They hold a value even while start_ is unchecked, but
    // Text uses it only when it is checked.
    const QDate next = QDate::currentDate().addMonths(1);
    startYear_->setValue(next.year());
    startMonth_->setValue(next.month());
    right->addRow(start_, Row({startYear_, startMonth_}));
    // The items are listed in the order of Rules, so rule_'s current index picks a rule from Rules
    // directly.
    rule_ = ChoiceBox(this, "RateRule", QStringLiteral("金利変更のときの返済額"),
                      {toolkit::ToQString(RateRuleName(loan::RateRule::KeepRepayment)),
                       toolkit::ToQString(RateRuleName(loan::RateRule::FiveYearRule)),
                       toolkit::ToQString(RateRuleName(loan::RateRule::Recompute))});
    right->addRow(Caption(this, QStringLiteral("金利変更のときの返済額"), rule_), rule_);

    rows_ = new RowsTable(this, {QStringLiteral("何ヶ月目から"), QStringLiteral("年利（％）")},
                          {QStringLiteral("の月"), QStringLiteral("の年利")}, RateRowsAtStart);
    rows_->setObjectName(QStringLiteral("RateRows"));
    rows_->setAccessibleName(QStringLiteral("金利変更"));
    // The table shows its header, VisibleRateRows rows and the frame on both sides, and scrolls
    // beyond that; a 25-pixel header, 30-pixel rows and a 1-pixel frame would give 25 + 120 + 2 =
    // 147 pixels.
    rows_->setFixedHeight(rows_->horizontalHeader()->height() +
                          rows_->verticalHeader()->defaultSectionSize() * VisibleRateRows +
                          2 * rows_->frameWidth());
    auto* addRow = new QPushButton(QStringLiteral("金利変更の行を追加(&R)"), this);
    addRow->setObjectName(QStringLiteral("AddRateRow"));
    // An auto-default button in a dialog can become its default, so Enter could add a row; this
    // keeps it from doing so.
    addRow->setAutoDefault(false);
    // The new row is the last; focusing its first cell and scrolling to it lets the month be typed
    // at once.
    connect(addRow, &QPushButton::clicked, this, [this] {
        rows_->AddRow();
        rows_->setCurrentCell(rows_->rowCount() - 1, 0);
        rows_->scrollToBottom();
        rows_->setFocus();
    });
    principalNote_ = new QLabel(
        QStringLiteral("元金均等では、金利の変更はその月からの利息だけを変えます。"
                       "元金の返済分は変わらず、金利変更のときの返済額の扱いは使いません。"),
        this);
    principalNote_->setObjectName(QStringLiteral("PrincipalNote"));
    principalNote_->setWordWrap(true);

    auto* changes = new QVBoxLayout;
    changes->addWidget(new QLabel(QStringLiteral("金利変更:"), this));
    changes->addWidget(rows_);
    changes->addWidget(addRow, 0, Qt::AlignLeft);
    changes->addWidget(principalNote_);
    auto* rightColumn = new QVBoxLayout;
    rightColumn->addLayout(right);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(rightColumn, 1);
    columns->addLayout(changes, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);

    // Focus moves from the rule choice into the table and then to its add button.
    setTabOrder(rule_, rows_);
    setTabOrder(rows_, addRow);

    // The name is left out here and emits only Renamed, so renaming a plan is never reported as a
    // change to its figures.
    for (QLineEdit* field : {principal_, rate_, repayment_, firstBonus_, secondBonus_})
        connect(field, &QLineEdit::textChanged, this, &PlanEditor::Changed);
    connect(name_, &QLineEdit::textChanged, this, &PlanEditor::Renamed);
    for (TermSpinBox* box :
         {years_, months_, firstBonusMonth_, secondBonusMonth_, startYear_, startMonth_})
        connect(box, &TermSpinBox::Typed, this, &PlanEditor::Changed);
    for (QComboBox* box : {by_, method_, rule_})
        connect(box, &QComboBox::currentIndexChanged, this, &PlanEditor::Changed);
    connect(start_, &QCheckBox::toggled, this, &PlanEditor::Changed);
    // Every cell edit counts as a change, including the setText calls SetText makes on the items.
    connect(rows_, &QTableWidget::itemChanged, this, &PlanEditor::Changed);
    connect(rows_, &RowsTable::Submitted, this, &PlanEditor::Submitted);
    // After every change the enabled states and the note follow the new choices.
    connect(this, &PlanEditor::Changed, this, &PlanEditor::ShowChoices);
    ShowChoices();
}

// Only the fields the plan's choices use take input.
void PlanEditor::ShowChoices() {
    // Method index 1 is equal principal, which always works from the term: the basis choice, the
    // repayment, both bonuses and the rate-change rule are disabled for it.
    const bool equalPrincipal = method_->currentIndex() == 1;
    const bool byTerm = by_->currentIndex() == ByTerm || equalPrincipal;
    by_->setEnabled(!equalPrincipal);
    repayment_->setEnabled(!byTerm);
    years_->setEnabled(byTerm);
    months_->setEnabled(byTerm);
    for (QWidget* field : std::initializer_list<QWidget*>{firstBonus_, firstBonusMonth_,
                                                          secondBonus_, secondBonusMonth_, rule_})
        field->setEnabled(!equalPrincipal);
    startYear_->setEnabled(start_->isChecked());
    startMonth_->setEnabled(start_->isChecked());
    // The loop stops at the first row with a non-blank cell; cells holding only spaces count as
    // blank here.
    bool changes = false;
    for (int row = 0; row < rows_->rowCount() && !changes; ++row)
        changes = !rows_->CellText(row, 0).trimmed().isEmpty() ||
                  !rows_->CellText(row, 1).trimmed().isEmpty();
    principalNote_->setVisible(equalPrincipal && changes);
}

QString PlanEditor::Name() const {
    return name_->text();
}

// Fields are read whether or not they are enabled, so a repayment typed before switching to the
// term basis is still kept in the PlanText.
PlanText PlanEditor::Text() const {
    PlanText plan;
    plan.Name = name_->text();
    plan.Principal = principal_->text();
    plan.Rate = rate_->text();
    plan.ByTerm = by_->currentIndex() == ByTerm;
    plan.Repayment = repayment_->text();
    plan.TermYears = years_->value();
    plan.TermMonths = months_->value();
    plan.FirstBonus = firstBonus_->text();
    plan.FirstBonusMonth = firstBonusMonth_->value();
    plan.SecondBonus = secondBonus_->text();
    plan.SecondBonusMonth = secondBonusMonth_->value();
    // Any method index but 1 gives equal payments.
    plan.Method = method_->currentIndex() == 1 ? loan::PlanMethod::EqualPrincipal
                                               : loan::PlanMethod::EqualPayments;
    plan.Rule = Rules[rule_->currentIndex()];
    // Rows after the last one typed in carry nothing.
    int used = rows_->rowCount();
    // Only trailing rows with both cells empty are dropped; empty rows between filled ones stay.
    // With five rows and text in rows 0 and 2, RateRows gets three entries, the middle one empty.
    // This test does not trim, so a row holding only a space is kept.
    while (used > 0 && rows_->CellText(used - 1, 0).isEmpty() &&
           rows_->CellText(used - 1, 1).isEmpty())
        --used;
    for (int row = 0; row < used; ++row)
        plan.RateRows.push_back({rows_->CellText(row, 0), rows_->CellText(row, 1)});
    // FirstPaymentMonth stays empty unless the check box is ticked.
    if (start_->isChecked())
        plan.FirstPaymentMonth = loan::YearMonth{startYear_->value(), startMonth_->value()};
    return plan;
}

// As the line edits, choice boxes, check box and table cells are set, their connections emit
// Changed.
void PlanEditor::SetText(const PlanText& plan) {
    name_->setText(plan.Name);
    principal_->setText(plan.Principal);
    rate_->setText(plan.Rate);
    by_->setCurrentIndex(plan.ByTerm ? ByTerm : ByRepayment);
    repayment_->setText(plan.Repayment);
    years_->setValue(plan.TermYears);
    months_->setValue(plan.TermMonths);
    firstBonus_->setText(plan.FirstBonus);
    firstBonusMonth_->setValue(plan.FirstBonusMonth);
    secondBonus_->setText(plan.SecondBonus);
    secondBonusMonth_->setValue(plan.SecondBonusMonth);
    method_->setCurrentIndex(plan.Method == loan::PlanMethod::EqualPrincipal ? 1 : 0);
    // When plan.Rule is none of Rules, rule_ keeps whatever index it had.
    for (int i = 0; i < static_cast<int>(std::size(Rules)); ++i) {
        if (Rules[i] == plan.Rule)
            rule_->setCurrentIndex(i);
    }
    // The table is rebuilt with max(plan rows, RateRowsAtStart) rows: one plan row gives three
    // rows, the last two blank; five give five.
    rows_->setRowCount(0);
    const auto rows = static_cast<int>(plan.RateRows.size());
    for (int row = 0; row < std::max(rows, RateRowsAtStart); ++row)
        rows_->AddRow();
    for (int row = 0; row < rows; ++row) {
        // Each row AddRow makes must carry items in both columns, since item() is dereferenced
        // here.
        rows_->item(row, 0)->setText(plan.RateRows[static_cast<std::size_t>(row)].Month);
        rows_->item(row, 1)->setText(plan.RateRows[static_cast<std::size_t>(row)].Rate);
    }
    // Without a first payment month the year and month boxes keep their previous values and are
    // only disabled.
    start_->setChecked(plan.FirstPaymentMonth.has_value());
    if (plan.FirstPaymentMonth) {
        startYear_->setValue(plan.FirstPaymentMonth->Year);
        startMonth_->setValue(plan.FirstPaymentMonth->Month);
    }
    // Called directly so the enabled states and the note match the new plan even when no field's
    // signal fired.
    ShowChoices();
}

// Boxes are checked in the listed order and only the first problem is returned; a disabled box is
// skipped, such as the term under the repayment basis or the bonus months under equal principal.
QString PlanEditor::Problem(const QString& planName) const {
    const QString where = QStringLiteral("「%1」の").arg(planName);
    const std::pair<const TermSpinBox*, QString> boxes[] = {
        {years_, QStringLiteral("返済期間の年")},
        {months_, QStringLiteral("返済期間の月")},
        {firstBonusMonth_, QStringLiteral("ボーナス（1回目）の月")},
        {secondBonusMonth_, QStringLiteral("ボーナス（2回目）の月")},
        {startYear_, QStringLiteral("返済開始年月の年")},
        {startMonth_, QStringLiteral("返済開始年月の月")},
    };
    for (const auto& [box, field] : boxes) {
        if (box->isEnabled() && !box->hasAcceptableInput())
            return RangeProblem(where + field, box);
    }
    return {};
}
