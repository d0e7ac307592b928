// The plan comparison's outputs as the comparison window calls them: each
// plan's schedule window, the chart, the CSV file and the PDF. Expected
// figures are those of the plans' exact model (see the loan tests).

#include "WindowTest.h"
#include "support/Requirement.h"

#include "ui/planning/PlanComparisonOutputs.h"
#include "ui/planning/RateChangeScheduleWindow.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

namespace {

// 変動: 30,000,000 yen at 0.475 %, 60,000 a month and 100,000 in July and
// December, 3.975 % from month 61 and 1.475 % from month 241 under the
// five-year rules; first payment 2026年4月. Repaid in 427 months (2061年10月),
// 47,705,759 yen in all.
NamedPlan Variable() {
    NamedPlan plan{QStringLiteral("変動"), {}};
    plan.Plan.Terms = {30000000, 0.475f, 100000, 100000, 7, 12};
    plan.Plan.Repayment = 60000;
    plan.Plan.Changes = {{61, 3.975f}, {241, 1.475f}};
    plan.Plan.Rule = loan::RateRule::FiveYearRule;
    plan.Plan.FirstPaymentMonth = loan::YearMonth{2026, 4};
    return plan;
}

// 全期間固定: 1.85 %, 95,000 a month, 50,000 in June and December; 386 months.
NamedPlan FixedWholeTerm() {
    NamedPlan plan{QStringLiteral("全期間固定"), {}};
    plan.Plan.Terms = {30000000, 1.85f, 50000, 50000, 6, 12};
    plan.Plan.Repayment = 95000;
    return plan;
}

// 元金均等: 0.6 % over 420 months from 2027年1月: 86,428 first, 71,703 last.
NamedPlan EqualPrincipal() {
    NamedPlan plan{QStringLiteral("元金均等"), {}};
    plan.Plan.Terms = {30000000, 0.6f, 0, 0, 7, 12};
    plan.Plan.TermMonths = 420;
    plan.Plan.Method = loan::PlanMethod::EqualPrincipal;
    plan.Plan.FirstPaymentMonth = loan::YearMonth{2027, 1};
    return plan;
}

// Nothing paid at no interest: still owing at the month limit.
NamedPlan NeverRepaid() {
    NamedPlan plan{QStringLiteral("返済不能"), {}};
    plan.Plan.Terms = {30000000, 0.0f, 0, 0, 7, 12};
    plan.Plan.Repayment = 0;
    return plan;
}

int ColumnTitled(const QAbstractItemModel& model, const QString& title) {
    for (int column = 0; column < model.columnCount(); ++column)
        if (model.headerData(column, Qt::Horizontal).toString() == title)
            return column;
    return -1;
}

bool HasColour(const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) == (colour & 0xffffff))
                return true;
    return false;
}

#ifndef Q_OS_WIN
QString PdfText(const QString& path) {
    QProcess process;
    process.start("pdftotext", {"-layout", path, "-"});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return "(pdftotext failed: " + process.readAllStandardError() + ")";
    // Qt's PDF maps some kanji back to their compatibility forms; NFKC undoes that.
    return QString::fromUtf8(process.readAllStandardOutput())
        .normalized(QString::NormalizationForm_KC);
}
#endif

} // namespace

class PlanComparisonOutputsTest : public QObject {
    Q_OBJECT

private slots:
    void scheduleWindowShowsThePlansMonthsWithDates();
    void refusedPlanOpensNoScheduleButSaysWhy();
    void chartDrawsOneLinePerRepaidPlan();
    void filesAndTheirFailures();
#ifndef Q_OS_WIN
    void pdfHoldsNamesFiguresDatesAndPages();
#endif
};

void PlanComparisonOutputsTest::scheduleWindowShowsThePlansMonthsWithDates() {
    struct Seen {
        QString title;
        int rows = 0;
        QStringList cells; // first month's date and payment, last month's
        QString suggested;
        QByteArray csv; // saved by Ctrl+S in the window
    } seen;
    QTemporaryDir folder;
    const QString path = folder.filePath("schedule.csv");
    WhenTrue reader(
        [] {
            auto* window =
                qobject_cast<RateChangeScheduleWindow*>(QApplication::activeModalWidget());
            return window != nullptr && window->isActiveWindow();
        },
        [&] {
            auto* window =
                qobject_cast<RateChangeScheduleWindow*>(QApplication::activeModalWidget());
            const QAbstractItemModel& model = *window->Table()->model();
            seen.title = window->windowTitle();
            seen.rows = model.rowCount();
            const int date = ColumnTitled(model, QStringLiteral("年月"));
            const int payment = ColumnTitled(model, QStringLiteral("支払"));
            for (const int row : {0, model.rowCount() - 1})
                seen.cells << model.index(row, date).data().toString()
                           << model.index(row, payment).data().toString();
            const auto fileChooser = AnswerFileDialog(path, &seen.suggested);
            window->Table()->setFocus();
            QTest::keyClick(window->Table(), Qt::Key_S, Qt::ControlModifier);
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                seen.csv = file.readAll();
            window->close();
        });
    ShowPlanSchedule(nullptr, EqualPrincipal());
    QCOMPARE(seen.title, QStringLiteral("元金均等の返済表"));
    QCOMPARE(seen.rows, 420);
    QCOMPARE(seen.cells, (QStringList{"2027年1月", "86,428", "2061年12月", "71,703"}));
    // The window's CSV carries the dates too.
    QCOMPARE(seen.suggested, QStringLiteral("元金均等の返済表.csv"));
    const QList<QByteArray> lines = seen.csv.split('\n');
    QCOMPARE(lines.size(), 1 + 420 + 1); // titles, the months, and the end of the last line
    QVERIFY2(lines[1].startsWith("2027年1月,1,1,1,30000000,30015000,15000,15000,86428,"),
             lines[1].constData());
    QVERIFY2(lines[420].startsWith("2061年12月,420,35,12,"), lines[420].constData());
}

void PlanComparisonOutputsTest::refusedPlanOpensNoScheduleButSaysWhy() {
    NamedPlan noTerm = EqualPrincipal();
    noTerm.Plan.TermMonths = 0;
    ModalCloser closer;
    ShowPlanSchedule(nullptr, noTerm);
    QCOMPARE(closer.Boxes().size(), 1);
    QVERIFY2(closer.Boxes()[0].Text.startsWith(QStringLiteral("元金均等: ")),
             qPrintable(closer.Boxes()[0].Text));
}

void PlanComparisonOutputsTest::chartDrawsOneLinePerRepaidPlan() {
    PlanComparisonChart chart;
    chart.resize(640, 320);
    const std::vector<NamedPlan> plans{Variable(), FixedWholeTerm(), NeverRepaid()};
    chart.SetPlans(plans);
    const QImage drawn = chart.grab().toImage();
    // The first two plans' colours; the third, never repaid, has no line.
    QVERIFY(HasColour(drawn, qRgb(0x1f, 0x5f, 0xbf)));
    QVERIFY(HasColour(drawn, qRgb(0xd0, 0x60, 0x10)));
    QVERIFY(!HasColour(drawn, qRgb(0x20, 0x90, 0x40)));

    chart.SetPlans({});
    const QImage cleared = chart.grab().toImage();
    QVERIFY(!HasColour(cleared, qRgb(0x1f, 0x5f, 0xbf)));
    QVERIFY(!HasColour(cleared, qRgb(0xd0, 0x60, 0x10)));
}

void PlanComparisonOutputsTest::filesAndTheirFailures() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::vector<NamedPlan> plans{Variable(), FixedWholeTerm()};
    const QString path = folder.filePath("比較.csv");
    QCOMPARE(QString::fromStdString(WritePlanComparisonCsv(path, plans)), QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"
                             "項目,変動,全期間固定\r\n"
                             "月々の返済額 (初回),60000,95000\r\n"));
    QVERIFY(bytes.contains("\r\n支払総額,47705759,39824290\r\n"));

    // A folder that is not there: the failure is named, and no file appears.
    const QString missing = folder.filePath("ない/比較.csv");
    QVERIFY(!WritePlanComparisonCsv(missing, plans).empty());
    QVERIFY(!QFile::exists(missing));
    const QString missingPdf = folder.filePath("ない/比較.pdf");
    ModalCloser closer;
    QVERIFY(!WritePlanComparisonPdf(missingPdf, plans));
    QCOMPARE(closer.Boxes().size(), 1);
    QVERIFY2(closer.Boxes()[0].Text.contains(QDir::toNativeSeparators(missingPdf)),
             qPrintable(closer.Boxes()[0].Text));
    QVERIFY(!QFile::exists(missingPdf));
}

#ifndef Q_OS_WIN
void PlanComparisonOutputsTest::pdfHoldsNamesFiguresDatesAndPages() {
    REQUIRE_OR_SKIP(!QStandardPaths::findExecutable("pdftotext").isEmpty(),
                    "pdftotext (poppler-utils) is not installed");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Five plans: four on the first page, the fifth on the second.
    NamedPlan fifth = FixedWholeTerm();
    fifth.Name = QStringLiteral("五つ目");
    const std::vector<NamedPlan> plans{Variable(), FixedWholeTerm(), EqualPrincipal(),
                                       NeverRepaid(), fifth};
    const QString path = folder.filePath("比較.pdf");
    QVERIFY(WritePlanComparisonPdf(path, plans));
    // pdftotext lays out spaces as it sees fit: compared without them.
    const QString text = PdfText(path).remove(' ');
    for (const QString& expected :
         {QStringLiteral("プランの比較"), QStringLiteral("変動"), QStringLiteral("五つ目"),
          QStringLiteral("支払総額"), QStringLiteral("4770万5759円"),
          QStringLiteral("2031年4月から 7万5000円"), QStringLiteral("427ヶ月目 (完済: 2061年10月)"),
          QStringLiteral("1048575ヶ月以内に返済が終わりませ") /* wrapped */,
          QStringLiteral("1 / 2"), QStringLiteral("2 / 2"), QStringLiteral("万円")})
        QVERIFY2(text.contains(QString(expected).remove(' ')),
                 qPrintable(expected + " not in:\n" + text));
}
#endif

int main(int argc, char** argv) {
    PlanComparisonOutputsTest tests;
    return RunWindowTests(tests, argc, argv);
}

#include "PlanComparisonOutputsTest.moc"
