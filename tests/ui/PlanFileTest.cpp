// The plan comparison's file: plans written and read back as typed, to the
// same figures, and a message of its own for each kind of bad file.

#include "ui/planning/PlanFile.h"
#include "loan/arithmetic/Conversions.h"
#include "loan/planning/PlanComparison.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// Round-trips plans through WritePlanFile and ReadPlanFile and checks that the plans read back
// compare equal to those written. It then turns them into loan::Plan values and checks that
// loan::ComparePlans gives fixed totals and payment counts. It also checks the suggested file
// names, files opened from disk, and the exact message for each malformed file. FourPlans supplies
// the plans. Edited re-serializes that file after a change to its JSON, and SecondPlan and
// SetPlanField aim the change at the plan at index 1. badFiles_data builds one row per malformed
// file, and badFiles reads each one and compares its message.
Q_DECLARE_METATYPE(std::function<void(QJsonObject&)>)

namespace {

using Edit = std::function<void(QJsonObject&)>;

// Sets only the name, principal and rate, and puts "0" in both bonus fields; every other field
// keeps PlanText's default, which the plans below then override where needed.
PlanText Typed(QString name, QString principal, QString rate) {
    PlanText plan;
    plan.Name = std::move(name);
    plan.Principal = std::move(principal);
    plan.Rate = std::move(rate);
    plan.FirstBonus = QStringLiteral("0");
    plan.SecondBonus = QStringLiteral("0");
    return plan;
}

// The four plans of the loan library's comparison test, as a user types them.
std::vector<PlanText> FourPlans() {
    // Index 0, the variable-rate plan: repaid at 60,000 a month with 100,000 bonuses, under the
    // five-year rule, with rate rows at months 61 and 241, first paying in April 2026.
    PlanText variable = Typed(QStringLiteral("変動"), QStringLiteral("30000000"), "0.475");
    variable.Repayment = QStringLiteral("60000");
    variable.FirstBonus = variable.SecondBonus = QStringLiteral("100000");
    variable.Rule = loan::RateRule::FiveYearRule;
    variable.RateRows = {{"61", "3.975"}, {"241", "1.475"}};
    variable.FirstPaymentMonth = loan::YearMonth{2026, 4};

    // Index 1 is the plan that SecondPlan edits, so its name 固定10年 appears in most of
    // badFiles_data's expected messages.
    PlanText fixedTen = Typed(QStringLiteral("固定10年"), QStringLiteral("30000000"), "1.2");
    fixedTen.ByTerm = true;
    fixedTen.Repayment = QStringLiteral("90000"); // kept, unused while ByTerm
    fixedTen.RateRows = {{"121", "2.2"}};
    fixedTen.FirstPaymentMonth = loan::YearMonth{2026, 11};

    // Sets only the first bonus month, so the second bonus month keeps its default.
    PlanText fixedWhole = Typed(QStringLiteral("全期間固定"), QStringLiteral("30000000"), "1.85");
    fixedWhole.Repayment = QStringLiteral("95000");
    fixedWhole.FirstBonus = fixedWhole.SecondBonus = QStringLiteral("50000");
    fixedWhole.FirstBonusMonth = 6;

    // Also repaid by term but with equal principal, the only plan of the four that sets Method.
    PlanText equalPrincipal = Typed(QStringLiteral("元金均等"), QStringLiteral("30000000"), "0.6");
    equalPrincipal.ByTerm = true;
    equalPrincipal.Method = loan::PlanMethod::EqualPrincipal;
    equalPrincipal.FirstBonus = equalPrincipal.SecondBonus = QStringLiteral("100000");
    equalPrincipal.FirstPaymentMonth = loan::YearMonth{2027, 1};
    return {variable, fixedTen, fixedWhole, equalPrincipal};
}

// Parses the text with TextToReal and narrows it to the single-precision float that the loan
// library's terms and rate changes hold.
float RateOf(const QString& text) {
    float rate = 0;
    loan::RealToSingle(loan::TextToReal(text.toStdString()), rate);
    return rate;
}

// The loan a typed plan stands for, read as the table reads plain decimal text.
loan::Plan PlanOf(const PlanText& typed) {
    // value() on the parsed optional requires plain decimal text, as in FourPlans; full-width or
    // unit-bearing texts like those of keepsTextsAsTyped would not parse here.
    const auto amount = [](const QString& text) {
        return loan::DecimalTextToAmount(text.toStdString()).value();
    };
    loan::Plan plan;
    // Aggregate order: principal, rate, first bonus, second bonus, first bonus month, second bonus
    // month.
    plan.Terms = {amount(typed.Principal),   RateOf(typed.Rate),    amount(typed.FirstBonus),
                  amount(typed.SecondBonus), typed.FirstBonusMonth, typed.SecondBonusMonth};
    // A plan by term leaves Repayment unset, so fixedTen's typed 90,000 never reaches the loan.
    if (!typed.ByTerm)
        plan.Repayment = amount(typed.Repayment);
    // Years and months fold into one month count, for example 35 years and 0 months give 420.
    plan.TermMonths = typed.TermYears * 12 + typed.TermMonths;
    plan.Method = typed.Method;
    for (const PlanRateRowText& row : typed.RateRows)
        plan.Changes.push_back({amount(row.Month), RateOf(row.Rate)});
    plan.Rule = typed.Rule;
    plan.FirstPaymentMonth = typed.FirstPaymentMonth;
    return plan;
}

// A file of the four plans with `edit` made to its JSON.
QByteArray Edited(const Edit& edit) {
    // Parses the freshly written file into a QJsonObject, lets `edit` change it, and serializes it
    // again, so every edited file starts from the same four valid plans.
    QJsonObject root = QJsonDocument::fromJson(WritePlanFile(FourPlans())).object();
    edit(root);
    return QJsonDocument(root).toJson();
}

// An edit of the second plan (固定10年).
Edit SecondPlan(const std::function<void(QJsonObject&)>& edit) {
    // QJsonArray and QJsonObject hand out copies, so the plan is taken out, edited, and written
    // back into the array and then the array into the root; without the write-backs the edit would
    // be lost.
    return [edit](QJsonObject& root) {
        QJsonArray plans = root["plans"].toArray();
        QJsonObject plan = plans[1].toObject();
        edit(plan);
        plans[1] = plan;
        root["plans"] = plans;
    };
}

// An undefined value removes the key, which is how the rows below make a field missing rather than
// wrong.
Edit SetPlanField(const QString& key, const QJsonValue& value) {
    return SecondPlan([key, value](QJsonObject& plan) {
        if (value.isUndefined())
            plan.remove(key);
        else
            plan[key] = value;
    });
}

// badFiles expects this name quoted at the start of every message that ReadPlanFile gives.
const QString FileName = QStringLiteral("比較.zomeruka.json");

} // namespace

class PlanFileTest : public QObject {
    Q_OBJECT

private slots:
    // Checks both equality of the typed texts and, through PlanOf, that those texts still produce
    // the comparison's figures.
    void readsBackWhatWasWritten() {
        const std::vector<PlanText> plans = FourPlans();
        const QByteArray bytes = WritePlanFile(plans);
        const auto read = ReadPlanFile(bytes, FileName);
        // get_if yields null when the variant holds the error message; the test then fails with
        // that message.
        const auto* reread = std::get_if<std::vector<PlanText>>(&read);
        if (reread == nullptr)
            QFAIL(qPrintable(std::get<QString>(read)));
        QVERIFY(*reread == plans);

        // The same figures: those of the loan library's comparison test.
        std::vector<loan::Plan> loans;
        for (const PlanText& plan : *reread)
            loans.push_back(PlanOf(plan));
        // 1048575 is passed to ComparePlans as a month count; the same number is the term limit
        // that the bad-file rows below enforce.
        const loan::PlanComparison compared = loan::ComparePlans(loans, 1048575);
        const loan::Amount totals[] = {47705759, 41282823, 39824290, 33157320};
        const std::int64_t payments[] = {427, 472, 386, 420};
        for (std::size_t i = 0; i < 4; ++i) {
            QCOMPARE(compared.Plans[i].Verdict, loan::PlanVerdict::Figured);
            QCOMPARE(compared.Plans[i].Totals.TotalPaid, totals[i]);
            QCOMPARE(compared.Plans[i].Totals.Payments, payments[i]);
        }
        // The variable plan's 427 payments start in April 2026; 426 more months, 35 years and 6
        // months, end in October 2061.
        QCOMPARE(compared.Plans[0].LastPaymentMonth, (loan::YearMonth{2061, 10}));
    }

    // Texts as typed, full-width, units and all, and no rows at all.
    void keepsTextsAsTyped() {
        // Full-width digits, 万円 and ％ must come back exactly as typed, since the file stores the
        // texts rather than parsed amounts.
        PlanText plan = Typed(QStringLiteral("プラン1"), QStringLiteral("３５００万円"),
                              QStringLiteral("０．５％"));
        plan.Repayment = QStringLiteral("  90,855 ");
        // An empty bonus text must stay empty rather than turn into "0".
        plan.FirstBonus = QString();
        // 87381 years and 3 months make 1,048,575 months, exactly the limit; one month more is
        // refused in badFiles_data.
        plan.TermYears = 87381;
        plan.TermMonths = 3;
        // Year 9999 and month 12 are the upper ends of the year and month ranges that
        // badFiles_data checks.
        plan.FirstPaymentMonth = loan::YearMonth{9999, 12};
        const auto read = ReadPlanFile(WritePlanFile({plan}), FileName);
        QVERIFY(std::holds_alternative<std::vector<PlanText>>(read));
        QVERIFY(std::get<std::vector<PlanText>>(read) == std::vector<PlanText>{plan});
    }

    void suggestedFileNames() {
        QCOMPARE(SuggestedPlanFileName("固定10年"), "固定10年.zomeruka.json");
        QCOMPARE(SuggestedPlanFileName("  "), "プラン.zomeruka.json");
        QCOMPARE(SuggestedPlanFileName("A/B\\C:D*E?F\"G<H>I|J\tK"),
                 "A_B_C_D_E_F_G_H_I_J_K.zomeruka.json");
    }

    // A file on disk: read as its bytes are, or a message of why it cannot be.
    void openingFiles() {
        // Writes the good file, the oversized file and the non-plan file into a temporary
        // directory, then opens each path and compares the result.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString good = dir.filePath("good.zomeruka.json");
        QFile file(good);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(WritePlanFile(FourPlans()));
        file.close();
        const auto opened = OpenPlanFile(good);
        QVERIFY(std::holds_alternative<std::vector<PlanText>>(opened));
        QVERIFY(std::get<std::vector<PlanText>>(opened) == FourPlans());

        QFile big(dir.filePath("big.zomeruka.json"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        // Resizing makes a file exactly one byte over MaxPlanFileBytes without writing its
        // contents.
        QVERIFY(big.resize(MaxPlanFileBytes + 1));
        big.close();
        const QString bad = dir.filePath("bad.zomeruka.json");
        QFile badFile(bad);
        QVERIFY(badFile.open(QIODevice::WriteOnly));
        // "[]" is valid JSON but not an object, so it must be refused as not a plan file rather
        // than as unreadable JSON.
        badFile.write("[]");
        badFile.close();

        const struct {
            QString path;
            QString message;
        } cases[] = {
            {dir.filePath("none.zomeruka.json"),
             "「none.zomeruka.json」を開けません。ファイルがありません。"},
            {dir.path(), "「" + QFileInfo(dir.path()).fileName() +
                             "」を開けません。ファイルではなくフォルダです。"},
            {big.fileName(),
             "「big.zomeruka.json」を開けません。ファイルが大きすぎます（64MiBまで）。"},
            {bad, "「bad.zomeruka.json」を開けません。プランのファイルではありません。"},
        };
        for (const auto& c : cases) {
            const auto read = OpenPlanFile(c.path);
            QVERIFY(std::holds_alternative<QString>(read));
            QCOMPARE(std::get<QString>(read), c.message);
        }
    }

    // row adds one case, plan prefixes a message with the second plan's number, name and field,
    // and root sets or removes one top-level key (undefined removes).
    void badFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const auto row = [](const char* name, const QByteArray& bytes, const QString& message) {
            QTest::newRow(name) << bytes << message;
        };
        const auto plan = [](const QString& field, const QString& what) {
            return QStringLiteral("2番目のプラン「固定10年」の「") + field + "」" + what;
        };
        const auto root = [](const QString& key, const QJsonValue& value) {
            return Edited([key, value](QJsonObject& object) {
                if (value.isUndefined())
                    object.remove(key);
                else
                    object[key] = value;
            });
        };
        // Seventeen empty objects: the count is refused before any plan's contents are looked at,
        // so the message is the count one, not a missing name.
        QJsonArray seventeen;
        for (int i = 0; i < 17; ++i)
            seventeen.append(QJsonObject());

        // The byte position counts from 1: 'z' is the 12th byte here, an empty file fails at byte
        // 1, and the 0xff byte is the 13th of its line.
        row("not JSON", "{\"format\": zomeruka", "JSONとして読めません（12バイト目）。");
        row("empty", "", "JSONとして読めません（1バイト目）。");
        row("not UTF-8", "{\"format\": \"\xff\"}", "JSONとして読めません（13バイト目）。");
        row("a list at the top", "[1, 2]", "プランのファイルではありません。");
        row("another program's JSON", root("format", "other"), "プランのファイルではありません。");
        // Version 2 is above the one version this reader supports, so the message names both.
        row("a newer version", root("version", 2),
            "新しい版のプログラムで書かれたファイルです（形式の版2。この版で開けるのは1までです）"
            "。");
        // The type is checked before the range, so the text "1" is refused as not an integer even
        // though its value would be in range.
        row("a version as text", root("version", "1"), "「形式の版」が整数ではありません。");
        row("version 0", root("version", 0), "「形式の版」は1から1までにしてください。");
        row("no plans", root("plans", QJsonValue::Undefined), "「プラン」がありません。");
        row("plans not a list", root("plans", "all"), "「プラン」がプランの並びではありません。");
        row("an empty list", root("plans", QJsonArray()),
            "「プラン」の数は1から16までにしてください。");
        row("17 plans", root("plans", seventeen), "「プラン」の数は1から16までにしてください。");
        // Plans are numbered from 1 in messages, so index 0 is reported as 1番目.
        row("a plan that is a number", root("plans", QJsonArray{1}),
            "1番目のプランがプランの形をしていません。");
        // Without a name, the name-related messages leave out the 「固定10年」 that plan() adds.
        row("no name", Edited(SetPlanField("name", QJsonValue::Undefined)),
            "2番目のプランの「名前」がありません。");
        row("an empty name", Edited(SetPlanField("name", "")), "2番目のプランの「名前」が空です。");
        row("a principal as a number", Edited(SetPlanField("principal", 30000000)),
            plan("元本", "が文字列ではありません。"));
        // 101 characters is one over the 100-character limit.
        row("a rate too long", Edited(SetPlanField("rate", QString(101, '1'))),
            plan("年利", "が長すぎます（100文字まで）。"));
        row("an unknown way to the repayment", Edited(SetPlanField("repaymentBy", "income")),
            plan(
                "返済額の決め方",
                "の\"income\"は知らない値です（\"repayment\"、\"term\"のどれかにしてください）。"));
        row("a term of 1.5 years", Edited(SetPlanField("termYears", 1.5)),
            plan("期間の年", "が整数ではありません。"));
        row("12 months", Edited(SetPlanField("termMonths", 12)),
            plan("期間の月", "は0から11までにしてください。"));
        // 87381 years and 4 months make 1,048,576 months, one over the limit.
        row("a term beyond the month limit", Edited(SecondPlan([](QJsonObject& p) {
                p["termYears"] = 87381;
                p["termMonths"] = 4;
            })),
            plan("期間", "が1048575ヶ月を超えます。"));
        row("a bonus in month 13", Edited(SetPlanField("secondBonusMonth", 13)),
            plan("ボーナス（2回目）の月", "は1から12までにしてください。"));
        row("an unknown method", Edited(SetPlanField("method", "bullet")),
            plan("返済方法", "の\"bullet\"は知らない値です（\"equalPayments\"、"
                             "\"equalPrincipal\"のどれかにしてください）。"));
        // An empty string is quoted as "" in the message, like any other unknown value.
        row("an unknown rate rule", Edited(SetPlanField("rateRule", "")),
            plan("金利変更の扱い", "の\"\"は知らない値です（\"keepRepayment\"、"
                                   "\"fiveYearRule\"、\"recompute\"のどれかにしてください）。"));
        row("rate changes not a list", Edited(SetPlanField("rateChanges", QJsonObject())),
            plan("金利変更", "が行の並びではありません。"));
        // Rate rows are numbered from 1 in messages, and the row number follows the field name.
        row("a rate row that is text", Edited(SetPlanField("rateChanges", QJsonArray{"61"})),
            "2番目のプラン「固定10年」の「金利変更」の1行目が月と年利の組ではありません。");
        row("a rate row without its rate",
            Edited(
                SetPlanField("rateChanges", QJsonArray{QJsonObject{{"month", "61"}, {"rate", "1"}},
                                                       QJsonObject{{"month", "121"}}})),
            "2番目のプラン「固定10年」の「金利変更」の2行目の「年利」がありません。");
        // firstPaymentMonth must be an object with year and month, or null; text such as "2026-04"
        // is neither.
        row("a first payment month as text", Edited(SetPlanField("firstPaymentMonth", "2026-04")),
            plan("返済開始年月", "が年と月の組でも null でもありません。"));
        row("a first payment in month 0",
            Edited(SetPlanField("firstPaymentMonth", QJsonObject{{"year", 2026}, {"month", 0}})),
            "2番目のプラン「固定10年」の「返済開始年月」の「月」は1から12までにしてください。");
        row("a first payment in year 10000",
            Edited(SetPlanField("firstPaymentMonth", QJsonObject{{"year", 10000}, {"month", 1}})),
            "2番目のプラン「固定10年」の「返済開始年月」の「年」は1から9999までにしてください。");
    }

    // Each bad file names the file, the plan and the field, and gives no plans.
    void badFiles() {
        // Each row's message is the part after the fixed prefix that names the file.
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const auto read = ReadPlanFile(bytes, FileName);
        QVERIFY(std::holds_alternative<QString>(read));
        QCOMPARE(std::get<QString>(read), "「比較.zomeruka.json」を開けません。" + message);
    }
};

// Runs the slots with a non-GUI application object, since nothing here opens a window.
QTEST_GUILESS_MAIN(PlanFileTest)
#include "PlanFileTest.moc"
