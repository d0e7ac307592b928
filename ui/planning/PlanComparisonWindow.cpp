/*
 * A dialog of up to MaxPlans plan editors, one per tab, compared on demand. Any edit to a plan
 * clears the results, so compared_, the results table and the chart only ever hold figures of the
 * inputs as they stand; a rename only relabels them. Compare reads every editor, figures the plans
 * it could read with ComparePlans, and fills one column per tab with either a problem, a refusal
 * or the figures. The schedule, CSV, print and PDF buttons work from compared_, and ShowOutputs
 * enables them only when it holds a plan that was read. Plans can be saved to a plan file and
 * opened from one.
 */
#include "ui/planning/PlanComparisonWindow.h"

#include "loan/text/PlanComparisonText.h"
#include "toolkit/Application.h"
#include "toolkit/Events.h"
#include "toolkit/Text.h"
#include "ui/planning/PlanEditor.h"
#include "ui/planning/PlanFigures.h"
#include "ui/planning/PlanRefusals.h"
#include "ui/planning/ResultsTable.h"
#include "ui/planning/TypedPlan.h"
#include "ui/schedule/SaveCsvAs.h"
#include "ui/schedule/SaveFailure.h"
#include "ui/schedule/SaveFile.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <string>

using toolkit::ToQString;

namespace {

// The CSV's and the printed page's row titles, so that all three read alike.
QStringList RowTitles() {
    // The row titles come from the same table the CSV and the page use, turned from UTF-8 into
    // QStrings.
    QStringList titles;
    for (const std::string_view title : loan::PlanComparisonRowTitles)
        titles << QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
    return titles;
}

// Why a plan has no figures: the message of the tool that refused it.
QString RefusalText(const loan::Plan& plan, const loan::PlanFigures& figures,
                    const std::vector<std::size_t>& rowOfChange) {
    // Each verdict maps to the message its own check would give. An equal-principal refusal reuses
    // the term messages, because its reasons (term, principal, rate below range) match those of
    // the term check.
    switch (figures.Verdict) {
    case loan::PlanVerdict::Figured:
        return {};
    case loan::PlanVerdict::TermRefused:
        return ToQString(TermRefusalMessage(figures.TermRefusal));
    case loan::PlanVerdict::EqualPrincipalRefused:
        switch (figures.PrincipalRefusal) {
        case loan::EqualPrincipalVerdict::Compared:
        case loan::EqualPrincipalVerdict::NoEqualPayments:
            return {};
        case loan::EqualPrincipalVerdict::TermNotPositive:
            return ToQString(TermRefusalMessage(loan::TermVerdict::TermNotPositive));
        case loan::EqualPrincipalVerdict::PrincipalNotPositive:
            return ToQString(TermRefusalMessage(loan::TermVerdict::PrincipalNotPositive));
        case loan::EqualPrincipalVerdict::RateBelowRange:
            return ToQString(TermRefusalMessage(loan::TermVerdict::RateBelowRange));
        }
        return {};
    case loan::PlanVerdict::RateChangeRefused: {
        // RefusedChange counts only the plan's changes; rowOfChange maps it to the row the user
        // sees. An index past that map is shown as it stands.
        const std::size_t row = figures.RefusedChange < rowOfChange.size()
                                    ? rowOfChange[figures.RefusedChange]
                                    : figures.RefusedChange;
        return QStringLiteral("金利変更の") +
               ToQString(RateChangeRefusalMessage(figures.RateRefusal, row, plan.Rule));
    }
    case loan::PlanVerdict::NeverRepaid:
    case loan::PlanVerdict::OutOfRange:
        // No tool refused it: its run says why, as the CSV and the page do.
        return ToQString(loan::PlanNotFiguredText(figures, MonthLimit));
    }
    return {};
}

// A figured plan's column as the CSV and the printed page word it, in the
// window's yen, with "―" for a figure the plan has not, and a rise over the
// first plan (the last row) with its sign.
QStringList FigureTexts(const loan::Plan& plan, const loan::PlanFigures& figures,
                        const std::optional<loan::Amount>& difference) {
    // Empty texts become NoFigure(). Only a positive difference, in the last row, gains a "+";
    // zero and a fall are left as PlanColumnText wrote them.
    const auto column =
        loan::PlanColumnText(plan, figures, difference, MonthLimit,
                             [](loan::Amount amount) { return YenText(amount).toStdString(); });
    QStringList texts;
    for (const std::string& text : column)
        texts << (text.empty() ? NoFigure() : ToQString(text));
    if (difference && *difference > 0)
        texts.last().prepend(QLatin1Char('+'));
    return texts;
}

// Writes `bytes` at `path` through the save flow that names its failure:
// "" on success, else the message for the user.
std::string WriteWholeFile(const QString& path, const QByteArray& bytes) {
    // A write that falls short of the full byte count counts as a failure, as does a failed
    // Commit; either one cancels the write and returns the message.
    SaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return SaveFailureMessage(path, file);
    if (file.write(bytes) != bytes.size() || !file.Commit()) {
        const std::string message = SaveFailureMessage(path, file);
        file.cancelWriting();
        return message;
    }
    return {};
}

const QString PlanFileFilter = QStringLiteral(
    "プランのファイル (*.zomeruka.json);;JSONファイル (*.json);;すべてのファイル (*)");

} // namespace

PlanComparisonWindow::PlanComparisonWindow(QWidget* parent, const PlanText& first)
    : PlanningDialog(parent) {
    setObjectName(QStringLiteral("PlanComparisonWindow"));
    setWindowTitle(QStringLiteral("プランの比較"));

    auto* body = new QWidget;
    tabs_ = new QTabWidget(body);
    tabs_->setObjectName(QStringLiteral("Plans"));
    tabs_->setAccessibleName(QStringLiteral("プラン"));
    tabs_->tabBar()->setAccessibleName(QStringLiteral("プランの切り替え"));
    QLayout* commands = MakePlanCommands();

    auto* compare = new QPushButton(QStringLiteral("比較する(&C)"), body);
    compare->setObjectName(QStringLiteral("Compare"));
    // As the default button, Compare is pressed by Enter in any field; every other button sets
    // autoDefault off so it cannot take this role.
    compare->setDefault(true); // Enter in a field compares
    // The click is run through DispatchEvent instead of calling Compare directly.
    connect(compare, &QPushButton::clicked, this, [this] { DispatchEvent([this] { Compare(); }); });
    message_ = new QLabel(body);
    message_->setObjectName(QStringLiteral("Message"));
    message_->setAccessibleName(QStringLiteral("メッセージ"));
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    message_->hide();
    results_ = new ResultsTable(body, QStringLiteral("プランの比較の結果"), RowTitles(), {});
    results_->setWordWrap(true);
    chart_ = new PlanComparisonChart(body);
    chart_->setObjectName(QStringLiteral("Chart"));
    // The content scrolls rather than squeezing the lines into a strip.
    chart_->setMinimumHeight(chart_->sizeHint().height());

    auto* layout = new QVBoxLayout(body);
    layout->addLayout(commands);
    layout->addWidget(tabs_);
    layout->addWidget(compare, 0, Qt::AlignLeft);
    layout->addWidget(message_);
    layout->addWidget(results_);
    layout->addWidget(chart_);
    layout->addStretch();
    SetContent(body, MakeButtons());

    // This connection comes after MakeButtons has made the output buttons, because ShowOutputs
    // enables them and AddPlan below changes the current tab.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] { ShowOutputs(); });
    AddPlan(first);
    ClearResults();
    // The first plan's principal field takes the focus when the window opens.
    Editor(0)->findChild<QWidget*>(QStringLiteral("Principal"))->setFocus();
}

PlanComparisonWindow::~PlanComparisonWindow() {
    // Taking the window down takes the focus from a rate cell being edited,
    // whose text is then written to its plan: that change would otherwise
    // answer a window already half destroyed.
    for (int index = 0; index < PlanCount(); ++index)
        disconnect(Editor(index), nullptr, this, nullptr);
}

// Makes the plan-management buttons. add_, copy_ and remove_ are kept as members so ShowNames can
// enable or disable them as the plan count changes.
QLayout* PlanComparisonWindow::MakePlanCommands() {
    const auto button = [this](const QString& text, const char* name) {
        auto* made = new QPushButton(text, this);
        made->setObjectName(QString::fromLatin1(name));
        made->setAutoDefault(false);
        return made;
    };
    add_ = button(QStringLiteral("プランを追加(&A)"), "AddPlan");
    copy_ = button(QStringLiteral("プランをコピー(&Y)"), "CopyPlan");
    remove_ = button(QStringLiteral("プランを削除(&E)"), "RemovePlan");
    QPushButton* open = button(QStringLiteral("プランを開く(&O)…"), "OpenPlans");
    QPushButton* save = button(QStringLiteral("プランを保存(&S)…"), "SavePlans");
    // A new plan gets the next free "プランN" name, and bonuses of "0"; every other field is left
    // empty.
    connect(add_, &QPushButton::clicked, this, [this] {
        // A loan of the user's own: only the bonuses, which many plans do
        // without, start filled in.
        PlanText plan;
        plan.Name = FreeName();
        plan.FirstBonus = QStringLiteral("0");
        plan.SecondBonus = QStringLiteral("0");
        AddPlan(plan);
    });
    connect(copy_, &QPushButton::clicked, this, [this] { CopyPlan(); });
    connect(remove_, &QPushButton::clicked, this, [this] { RemovePlan(); });
    connect(open, &QPushButton::clicked, this, [this] { DispatchEvent([this] { OpenPlans(); }); });
    connect(save, &QPushButton::clicked, this, [this] { DispatchEvent([this] { SavePlans(); }); });
    auto* row = new QHBoxLayout;
    for (QPushButton* each : {add_, copy_, remove_})
        row->addWidget(each);
    row->addStretch();
    row->addWidget(open);
    row->addWidget(save);
    return row;
}

// The output buttons are kept as members so that ShowOutputs can enable them only while there are
// figures.
QDialogButtonBox* PlanComparisonWindow::MakeButtons() {
    auto* buttons = new QDialogButtonBox(this);
    const auto action = [buttons](const QString& text, const char* name) {
        QPushButton* made = buttons->addButton(text, QDialogButtonBox::ActionRole);
        made->setObjectName(QString::fromLatin1(name));
        made->setAutoDefault(false);
        return made;
    };
    showSchedule_ = action(QStringLiteral("このプランの返済表を表示(&H)…"), "ShowSchedule");
    saveCsv_ = action(QStringLiteral("CSVファイルに保存(&V)…"), "SaveCsv");
    print_ = action(QStringLiteral("印刷(&P)…"), "Print");
    savePdf_ = action(QStringLiteral("PDFに書き出す(&F)…"), "SavePdf");
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("Close"));
    close->setText(QStringLiteral("閉じる"));
    close->setAutoDefault(false);
    // The Close button has the reject role, so it closes the dialog through rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The outputs take the plans whose inputs were read, in their order.
    const auto readPlans = [this] {
        std::vector<NamedPlan> plans;
        for (const std::optional<NamedPlan>& plan : compared_) {
            if (plan)
                plans.push_back(*plan);
        }
        return plans;
    };
    connect(showSchedule_, &QPushButton::clicked, this, [this] {
        DispatchEvent([this] {
            // The current tab may lie beyond compared_, or its plan may not have been read; either
            // way no schedule is shown.
            const auto index = static_cast<std::size_t>(tabs_->currentIndex());
            if (index < compared_.size() && compared_[index])
                ShowPlanSchedule(this, *compared_[index]);
        });
    });
    connect(saveCsv_, &QPushButton::clicked, this, [this, readPlans] {
        DispatchEvent([this, readPlans] { SavePlanComparisonCsv(this, readPlans()); });
    });
    connect(print_, &QPushButton::clicked, this, [this, readPlans] {
        DispatchEvent([this, readPlans] { PrintPlanComparison(this, readPlans()); });
    });
    connect(savePdf_, &QPushButton::clicked, this, [this, readPlans] {
        DispatchEvent([this, readPlans] { SavePlanComparisonPdf(this, readPlans()); });
    });
    return buttons;
}

// Runs the window modally and takes it down when exec returns.
void PlanComparisonWindow::Show(QWidget* parent, const PlanText& first) {
    PlanComparisonWindow window(parent, first);
    window.exec();
}

int PlanComparisonWindow::PlanCount() const {
    return tabs_->count();
}

PlanEditor* PlanComparisonWindow::Editor(int index) const {
    return qobject_cast<PlanEditor*>(tabs_->widget(index));
}

// A blank name becomes a 1-based ordinal; for example, an unnamed third tab is "3番目のプラン".
QString PlanComparisonWindow::PlanName(int index) const {
    const QString name = Editor(index)->Name().trimmed();
    return name.isEmpty() ? QStringLiteral("%1番目のプラン").arg(index + 1) : name;
}

// プランN for the Nth plan, or the next number no plan is named with.
QString PlanComparisonWindow::FreeName() const {
    // The search starts at count + 1 and counts up. With two plans named プラン1 and プラン3, 3 is
    // taken, so the name is プラン4. It always ends, because only PlanCount names can be taken.
    for (int number = PlanCount() + 1;; ++number) {
        const QString name = QStringLiteral("プラン%1").arg(number);
        bool taken = false;
        for (int i = 0; i < PlanCount() && !taken; ++i)
            taken = Editor(i)->Name().trimmed() == name;
        if (!taken)
            return name;
    }
}

void PlanComparisonWindow::AddPlan(PlanText plan) {
    // Past MaxPlans the plan is dropped without a word; ShowNames has already disabled Add and
    // Copy by then.
    if (PlanCount() >= MaxPlans)
        return;
    auto* editor = new PlanEditor(tabs_);
    editor->SetText(plan);
    // Any edit clears the figures, a rename only relabels them, and Enter in the editor compares.
    connect(editor, &PlanEditor::Changed, this, [this] { ClearResults(); });
    connect(editor, &PlanEditor::Renamed, this, [this] { ShowNames(); });
    connect(editor, &PlanEditor::Submitted, this, [this] { DispatchEvent([this] { Compare(); }); });
    tabs_->addTab(editor, QString());
    ClearResults();
    // Making the new tab current fires currentChanged, which refreshes the output buttons;
    // ShowNames then labels the new tab and the new column.
    tabs_->setCurrentWidget(editor);
    ShowNames();
}

void PlanComparisonWindow::CopyPlan() {
    // A copy of the current plan's inputs under a fresh name, so the two tabs stay apart.
    PlanText plan = Editor(tabs_->currentIndex())->Text();
    plan.Name = FreeName();
    AddPlan(plan);
}

void PlanComparisonWindow::RemovePlan() {
    // RemovePlan never removes the last plan.
    if (PlanCount() <= 1)
        return;
    // Results are cleared before the tab goes, so the figures of later plans are not left under
    // the wrong column.
    ClearResults();
    QWidget* editor = tabs_->currentWidget();
    // removeTab does not delete its widget, so the editor is deleted here.
    tabs_->removeTab(tabs_->currentIndex());
    delete editor;
    ShowNames();
}

// Replaces every tab with `plans`. AddPlan's MaxPlans cap drops any plans past it, and the first
// tab is made current at the end.
void PlanComparisonWindow::SetPlans(const std::vector<PlanText>& plans) {
    ClearResults();
    while (PlanCount() > 0) {
        QWidget* editor = tabs_->widget(0);
        tabs_->removeTab(0);
        delete editor;
    }
    for (const PlanText& plan : plans)
        AddPlan(plan);
    tabs_->setCurrentIndex(0);
}

// The names on the tabs and over the columns; renaming keeps the figures,
// which do not depend on the name.
void PlanComparisonWindow::ShowNames() {
    // When the plan count differs from the table's columns, the columns are rebuilt; otherwise
    // only the headers change and the figures stay. compared_ takes the new names, so the outputs
    // print the names shown.
    QStringList names;
    for (int i = 0; i < PlanCount(); ++i) {
        names << PlanName(i);
        tabs_->setTabText(i, PlanName(i));
    }
    if (results_->columnCount() != PlanCount())
        results_->SetColumns(names);
    else
        results_->setHorizontalHeaderLabels(names);
    // Figures shown are those of these plans (any other change of plans clears them first).
    for (std::size_t i = 0; i < compared_.size() && i < static_cast<std::size_t>(names.size());
         ++i) {
        if (compared_[i])
            compared_[i]->Name = names[static_cast<qsizetype>(i)];
    }
    // Add and Copy stop at MaxPlans, and Remove needs at least two plans.
    add_->setEnabled(PlanCount() < MaxPlans);
    copy_->setEnabled(PlanCount() < MaxPlans);
    remove_->setEnabled(PlanCount() > 1);
}

// Empties every column, the message and the chart, and drops compared_, so ShowOutputs disables
// all the outputs.
void PlanComparisonWindow::ClearResults() {
    for (int column = 0; column < results_->columnCount(); ++column)
        results_->ClearColumn(column);
    message_->clear();
    message_->hide();
    chart_->SetPlans({});
    compared_.clear();
    ShowOutputs();
}

// The outputs serve only figures of the inputs as they stand.
void PlanComparisonWindow::ShowOutputs() {
    // Schedule needs the current tab's plan to have been read; CSV, print and PDF need any plan
    // read.
    bool any = false;
    for (const std::optional<NamedPlan>& plan : compared_)
        any = any || plan.has_value();
    const auto current = static_cast<std::size_t>(tabs_->currentIndex());
    showSchedule_->setEnabled(current < compared_.size() && compared_[current].has_value());
    for (QPushButton* button : {saveCsv_, print_, savePdf_})
        button->setEnabled(any);
}

// Compare keeps two numberings. `compared` has one entry per tab, while `plans`, `rows` and the
// figures list only the plans that were read. The second loop walks the tabs and moves `next`
// forward only on a read plan, keeping the two aligned.
void PlanComparisonWindow::Compare() {
    ClearResults();
    std::vector<loan::Plan> plans;
    std::vector<std::vector<std::size_t>> rows;
    std::vector<std::optional<NamedPlan>> compared;
    QStringList problems;
    for (int i = 0; i < PlanCount(); ++i) {
        const QString name = PlanName(i);
        // The editor's own check comes first; only if it passes is the plan read, and the reader's
        // problem, if any, takes its place.
        QString problem = Editor(i)->Problem(name);
        Typed<ReadPlan> read;
        if (problem.isEmpty()) {
            read = ReadTypedPlan(Editor(i)->Text(), name);
            problem = read.Problem;
        }
        problems << problem;
        if (!read.Value) {
            compared.emplace_back();
            continue;
        }
        plans.push_back(read.Value->Plan);
        rows.push_back(read.Value->RowOfChange);
        compared.push_back(NamedPlan{name, read.Value->Plan});
    }
    // Only the plans that were read are figured; a tab with a problem takes no part in the
    // comparison.
    const loan::PlanComparison figures = loan::ComparePlans(plans, MonthLimit);
    // Each difference is from the first plan, so none when it was not read.
    const bool firstRead = compared.front().has_value();
    std::size_t next = 0;
    QStringList refusals;
    for (int i = 0; i < PlanCount(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (!compared[index]) {
            // An unread plan's column holds only its problem, and the same problem is listed in
            // the message.
            results_->ShowColumn(i, {problems[i]});
            refusals << problems[i];
            continue;
        }
        const loan::Plan& plan = plans[next];
        const loan::PlanFigures& figured = figures.Plans[next];
        if (figured.Verdict != loan::PlanVerdict::Figured) {
            const QString refusal = RefusalText(plan, figured, rows[next]);
            results_->ShowColumn(i, {refusal});
            // The message names the plan, since the refusals of several plans are joined line by
            // line.
            refusals << QStringLiteral("「%1」: %2").arg(PlanName(i), refusal);
        } else {
            results_->ShowColumn(
                i, FigureTexts(plan, figured,
                               firstRead ? figures.DifferenceFromFirst[next] : std::nullopt));
        }
        ++next;
    }
    if (!refusals.isEmpty()) {
        message_->setText(refusals.join(QChar('\n')));
        message_->show();
    }
    // compared_ is set only after every column is filled, and ShowOutputs then enables the outputs
    // to match.
    compared_ = std::move(compared);
    std::vector<NamedPlan> charted;
    for (std::size_t i = 0; i < compared_.size(); ++i) {
        if (compared_[i])
            charted.push_back(*compared_[i]);
    }
    // The chart takes every plan that was read, figured or not.
    chart_->SetPlans(charted);
    ShowOutputs();
    // The window is resized to fit the new table and chart.
    FitToContent();
}

// Every tab's inputs are saved as typed, including plans that could not be read; the proposed file
// name comes from the first plan's name.
void PlanComparisonWindow::SavePlans() {
    std::vector<PlanText> plans;
    for (int i = 0; i < PlanCount(); ++i)
        plans.push_back(Editor(i)->Text());
    const QString path = AskForSaveFile(this, QStringLiteral("プランを保存"),
                                        SuggestedPlanFileName(Editor(0)->Name()),
                                        QStringLiteral("json"), PlanFileFilter);
    if (path.isEmpty())
        return;
    // A failure is shown in a message box; a success is reported in the window's message line.
    const std::string failure = WriteWholeFile(path, WritePlanFile(plans));
    if (!failure.empty()) {
        ShowMessage(failure);
        return;
    }
    message_->setText(
        QStringLiteral("プランを「%1」に保存しました。").arg(QDir::toNativeSeparators(path)));
    message_->show();
}

void PlanComparisonWindow::OpenPlans() {
    // Only an existing file can be chosen, starting from the home directory.
    QFileDialog dialog(this, QStringLiteral("プランを開く"), QDir::homePath(), PlanFileFilter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const std::variant<std::vector<PlanText>, QString> opened =
        OpenPlanFile(dialog.selectedFiles().constFirst());
    // OpenPlanFile gives either the plans or a message; on a message the current plans are left as
    // they are.
    if (const QString* message = std::get_if<QString>(&opened)) {
        ShowMessage(toolkit::ToUtf8(*message));
        return;
    }
    // The opened plans replace every tab, and ClearResults then brings the outputs in line with
    // the new tabs.
    SetPlans(std::get<std::vector<PlanText>>(opened));
    ClearResults();
}
