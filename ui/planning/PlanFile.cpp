/*
 * Converts plan lists to and from a JSON plan file. Writing turns each PlanText into an object of
 * typed-text fields, integers and choice ids, wrapped with a format marker and a version. Reading
 * parses the bytes, checks the marker and version, then reads each plan through Fields, which
 * throws a worded Refusal at the first missing, mistyped or out-of-range field; ReadPlanFile
 * catches it, and bad_alloc, and returns the message led by the file's name, so no exception
 * leaves the reader. OpenPlanFile checks the path, permission and size before handing the bytes
 * on.
 */
#include "ui/planning/PlanFile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <cmath>
#include <new>
#include <utility>

namespace {

// What tells a plan file from any other JSON.
constexpr char FormatName[] = "zomeruka-plans";

// These ids are both written and matched when read, so changing one makes files written with the
// old id unreadable.
constexpr char MethodEqualPayments[] = "equalPayments";
constexpr char MethodEqualPrincipal[] = "equalPrincipal";
constexpr char ByRepayment[] = "repayment";
constexpr char ByTerm[] = "term";

// The rules a file can name; the reader knows the ones listed here.
constexpr loan::RateRule KnownRules[] = {loan::RateRule::KeepRepayment,
                                         loan::RateRule::FiveYearRule, loan::RateRule::Recompute};

// Each rule's id in the file; the reader builds its list of accepted names from this through
// KnownRules, so the ids must stay distinct. The empty return is reached only for a value outside
// the enum.
QString RuleId(loan::RateRule rule) {
    switch (rule) {
    case loan::RateRule::KeepRepayment:
        return QStringLiteral("keepRepayment");
    case loan::RateRule::FiveYearRule:
        return QStringLiteral("fiveYearRule");
    case loan::RateRule::Recompute:
        return QStringLiteral("recompute");
    }
    return {};
}

QString MethodId(loan::PlanMethod method) {
    switch (method) {
    case loan::PlanMethod::EqualPayments:
        return QLatin1String(MethodEqualPayments);
    case loan::PlanMethod::EqualPrincipal:
        return QLatin1String(MethodEqualPrincipal);
    }
    return {};
}

// The amounts and rate stay as the typed text; only the term, bonus months and first payment month
// are numbers. A missing first payment month is written as null, which ReadFirstPaymentMonth reads
// back as none. Rate rows are written as given, blank ones included.
QJsonObject PlanObject(const PlanText& plan) {
    QJsonArray rows;
    for (const PlanRateRowText& row : plan.RateRows)
        rows.append(QJsonObject{{"month", row.Month}, {"rate", row.Rate}});
    QJsonValue firstPayment = QJsonValue::Null;
    if (plan.FirstPaymentMonth)
        firstPayment = QJsonObject{{"year", plan.FirstPaymentMonth->Year},
                                   {"month", plan.FirstPaymentMonth->Month}};
    return QJsonObject{
        {"name", plan.Name},
        {"principal", plan.Principal},
        {"rate", plan.Rate},
        {"repaymentBy", QLatin1String(plan.ByTerm ? ByTerm : ByRepayment)},
        {"repayment", plan.Repayment},
        {"termYears", plan.TermYears},
        {"termMonths", plan.TermMonths},
        {"firstBonus", plan.FirstBonus},
        {"firstBonusMonth", plan.FirstBonusMonth},
        {"secondBonus", plan.SecondBonus},
        {"secondBonusMonth", plan.SecondBonusMonth},
        {"method", MethodId(plan.Method)},
        {"rateRule", RuleId(plan.Rule)},
        {"rateChanges", rows},
        {"firstPaymentMonth", firstPayment},
    };
}

// What is wrong with a file, already worded; thrown within the reader only.
struct Refusal {
    // The whole sentence, place and field included, ready to follow the "cannot open" lead.
    QString Message;
};

// Reads one JSON object's fields, each checked for presence, type and range,
// and words what is wrong with the place (`where`: the plan, the row) and
// the field's Japanese name.
class Fields {
public:
    // Only a reference to the object is kept, so it must outlive the Fields; the row and
    // year-month readers hold their own QJsonObject for this.
    Fields(const QJsonObject& object, QString where) : object_(object), where_(std::move(where)) {}

    // Length counts QString units. Only the plan's name passes mayBeEmpty false.
    QString Text(const char* key, const QString& field, bool mayBeEmpty = true) const {
        const QJsonValue value = Present(key, field);
        if (!value.isString())
            Refuse(field, QStringLiteral("が文字列ではありません。"));
        const QString text = value.toString();
        if (text.size() > MaxFieldLength)
            Refuse(field, QStringLiteral("が長すぎます（%1文字まで）。").arg(MaxFieldLength));
        if (!mayBeEmpty && text.isEmpty())
            Refuse(field, QStringLiteral("が空です。"));
        return text;
    }

    int Integer(const char* key, const QString& field, int lowest, int highest) const {
        const QJsonValue value = Present(key, field);
        const double number = value.toDouble();
        if (!value.isDouble() || std::trunc(number) != number)
            Refuse(field, QStringLiteral("が整数ではありません。"));
        if (!(number >= lowest && number <= highest))
            Refuse(field,
                   QStringLiteral("は%1から%2までにしてください。").arg(lowest).arg(highest));
        return static_cast<int>(number);
    }

    // One of `names`: the index of the one the file holds.
    template <std::size_t N>
    std::size_t Choice(const char* key, const QString& field, const QString (&names)[N]) const {
        // An empty string is refused as an unknown value, not as empty.
        const QString text = Text(key, field);
        for (std::size_t i = 0; i < N; ++i) {
            if (text == names[i])
                return i;
        }
        QStringList quoted;
        for (const QString& name : names)
            quoted << QStringLiteral("\"%1\"").arg(name);
        // For `names` "repayment" and "term" the list reads "\"repayment\"、\"term\""; Refuse never
        // returns, so no value follows.
        Refuse(field, QStringLiteral("の\"%1\"は知らない値です（%2のどれかにしてください）。")
                          .arg(text, quoted.join(QStringLiteral("、"))));
    }

    // Only presence is checked; the caller tests the type.
    QJsonValue Value(const char* key, const QString& field) const { return Present(key, field); }

    // For example, where "1番目のプラン「A」の", field "元本" and what "がありません。" give
    // "1番目のプラン「A」の「元本」がありません。".
    [[noreturn]] void Refuse(const QString& field, const QString& what) const {
        throw Refusal{where_ + QStringLiteral("「") + field + QStringLiteral("」") + what};
    }

private:
    // Only an absent key is refused; a JSON null counts as present, which is how firstPaymentMonth
    // says there is none.
    QJsonValue Present(const char* key, const QString& field) const {
        const QJsonValue value = object_.value(QLatin1String(key));
        if (value.isUndefined())
            Refuse(field, QStringLiteral("がありません。"));
        return value;
    }

    const QJsonObject& object_;
    QString where_;
};

// Null means no first payment month; an object must hold a year in LowestYear to HighestYear and a
// month in 1 to 12, and its refusals name 「返済開始年月」.
std::optional<loan::YearMonth> ReadFirstPaymentMonth(const Fields& fields, const QString& where) {
    const QString field = QStringLiteral("返済開始年月");
    const QJsonValue value = fields.Value("firstPaymentMonth", field);
    if (value.isNull())
        return std::nullopt;
    if (!value.isObject())
        fields.Refuse(field, QStringLiteral("が年と月の組でも null でもありません。"));
    const QJsonObject object = value.toObject();
    const Fields yearMonth(object, where + QStringLiteral("「返済開始年月」の"));
    return loan::YearMonth{yearMonth.Integer("year", QStringLiteral("年"), LowestYear, HighestYear),
                           yearMonth.Integer("month", QStringLiteral("月"), 1, 12)};
}

// The row count is checked before reserve, so a huge array is refused without reserving for it.
// The month and rate stay unparsed text, and empty text is accepted.
std::vector<PlanRateRowText> ReadRateRows(const Fields& fields, const QString& where) {
    const QString field = QStringLiteral("金利変更");
    const QJsonValue value = fields.Value("rateChanges", field);
    if (!value.isArray())
        fields.Refuse(field, QStringLiteral("が行の並びではありません。"));
    const QJsonArray array = value.toArray();
    if (array.size() > PlanMonthLimit)
        fields.Refuse(field, QStringLiteral("の行が多すぎます（%1行まで）。").arg(PlanMonthLimit));
    std::vector<PlanRateRowText> rows;
    rows.reserve(static_cast<std::size_t>(array.size()));
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QString rowWhere = where + QStringLiteral("「金利変更」の%1行目").arg(i + 1);
        if (!array[i].isObject())
            throw Refusal{rowWhere + QStringLiteral("が月と年利の組ではありません。")};
        const QJsonObject object = array[i].toObject();
        const Fields row(object, rowWhere + QStringLiteral("の"));
        rows.push_back(
            {row.Text("month", QStringLiteral("月")), row.Text("rate", QStringLiteral("年利"))});
    }
    return rows;
}

// The name is read first, and may not be empty, so every later refusal can name the plan: index 0
// named "A" gives "1番目のプラン「A」の".
PlanText ReadPlan(const QJsonValue& value, qsizetype index) {
    QString where = QStringLiteral("%1番目のプラン").arg(index + 1);
    if (!value.isObject())
        throw Refusal{where + QStringLiteral("がプランの形をしていません。")};
    const QJsonObject object = value.toObject();
    const QString name =
        Fields(object, where + QStringLiteral("の")).Text("name", QStringLiteral("名前"), false);
    where += QStringLiteral("「") + name + QStringLiteral("」の");
    const Fields fields(object, where);

    PlanText plan;
    plan.Name = name;
    plan.Principal = fields.Text("principal", QStringLiteral("元本"));
    plan.Rate = fields.Text("rate", QStringLiteral("年利"));
    const QString by[] = {QLatin1String(ByRepayment), QLatin1String(ByTerm)};
    // Index 1 of `by` is the term basis.
    plan.ByTerm = fields.Choice("repaymentBy", QStringLiteral("返済額の決め方"), by) == 1;
    plan.Repayment = fields.Text("repayment", QStringLiteral("返済額"));
    plan.TermYears = fields.Integer("termYears", QStringLiteral("期間の年"), 0, MaxTermYears);
    plan.TermMonths = fields.Integer("termMonths", QStringLiteral("期間の月"), 0, 11);
    // Each box passes its own range, yet their total can still exceed PlanMonthLimit; the sum is
    // taken in 64 bits.
    if (static_cast<std::int64_t>(plan.TermYears) * 12 + plan.TermMonths > PlanMonthLimit)
        fields.Refuse(QStringLiteral("期間"),
                      QStringLiteral("が%1ヶ月を超えます。").arg(PlanMonthLimit));
    plan.FirstBonus = fields.Text("firstBonus", QStringLiteral("ボーナス（1回目）"));
    plan.FirstBonusMonth =
        fields.Integer("firstBonusMonth", QStringLiteral("ボーナス（1回目）の月"), 1, 12);
    plan.SecondBonus = fields.Text("secondBonus", QStringLiteral("ボーナス（2回目）"));
    plan.SecondBonusMonth =
        fields.Integer("secondBonusMonth", QStringLiteral("ボーナス（2回目）の月"), 1, 12);
    const QString methods[] = {MethodId(loan::PlanMethod::EqualPayments),
                               MethodId(loan::PlanMethod::EqualPrincipal)};
    plan.Method = fields.Choice("method", QStringLiteral("返済方法"), methods) == 0
                      ? loan::PlanMethod::EqualPayments
                      : loan::PlanMethod::EqualPrincipal;
    // Built from KnownRules in its order, so the index Choice returns picks the matching rule.
    QString rules[std::size(KnownRules)];
    for (std::size_t i = 0; i < std::size(KnownRules); ++i)
        rules[i] = RuleId(KnownRules[i]);
    plan.Rule = KnownRules[fields.Choice("rateRule", QStringLiteral("金利変更の扱い"), rules)];
    // Fields are read in this order and the first refusal ends the reading, so the order decides
    // which problem is reported.
    plan.RateRows = ReadRateRows(fields, where);
    plan.FirstPaymentMonth = ReadFirstPaymentMonth(fields, where);
    return plan;
}

std::vector<PlanText> ReadPlans(const QByteArray& bytes) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        throw Refusal{QStringLiteral("JSONとして読めません（%1バイト目）。").arg(error.offset + 1)};
    // object() gives an empty object for an array, so arrays and any JSON without the marker fall
    // to the "not a plan file" refusal.
    const QJsonObject root = document.object();
    if (!document.isObject() || root.value(QLatin1String("format")) != QLatin1String(FormatName))
        throw Refusal{QStringLiteral("プランのファイルではありません。")};
    const Fields fields(root, QString());
    const QJsonValue version = fields.Value("version", QStringLiteral("形式の版"));
    // A version above PlanFileVersion gets its own message; anything else must then be an integer
    // from 1 to PlanFileVersion.
    if (version.isDouble() && version.toDouble() > PlanFileVersion)
        throw Refusal{QStringLiteral("新しい版のプログラムで書かれたファイルです（形式の版%1。"
                                     "この版で開けるのは%2までです）。")
                          .arg(version.toDouble())
                          .arg(PlanFileVersion)};
    fields.Integer("version", QStringLiteral("形式の版"), 1, PlanFileVersion);

    const QJsonValue plansValue = fields.Value("plans", QStringLiteral("プラン"));
    if (!plansValue.isArray())
        fields.Refuse(QStringLiteral("プラン"), QStringLiteral("がプランの並びではありません。"));
    const QJsonArray array = plansValue.toArray();
    // An empty list is refused as firmly as one over MaxPlans.
    if (array.isEmpty() || array.size() > MaxPlans)
        fields.Refuse(QStringLiteral("プラン"),
                      QStringLiteral("の数は1から%1までにしてください。").arg(MaxPlans));
    std::vector<PlanText> plans;
    for (qsizetype i = 0; i < array.size(); ++i)
        plans.push_back(ReadPlan(array[i], i));
    return plans;
}

} // namespace

// The marker and version written here are what ReadPlans demands first.
QByteArray WritePlanFile(const std::vector<PlanText>& plans) {
    QJsonArray array;
    for (const PlanText& plan : plans)
        array.append(PlanObject(plan));
    const QJsonObject root{
        {"format", QLatin1String(FormatName)}, {"version", PlanFileVersion}, {"plans", array}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::variant<std::vector<PlanText>, QString> ReadPlanFile(const QByteArray& bytes,
                                                          const QString& fileName) {
    const QString opening = QStringLiteral("「%1」を開けません。").arg(fileName);
    try {
        return ReadPlans(bytes);
    } catch (const Refusal& refusal) {
        return opening + refusal.Message;
    } catch (const std::bad_alloc&) {
        return opening + QStringLiteral("ファイルが大きすぎます。");
    }
}

QString PlanNameForFile(const QString& planName) {
    QString name = planName.trimmed();
    if (name.isEmpty())
        name = QStringLiteral("プラン");
    for (QChar& c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("\\/:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    return name;
}

QString SuggestedPlanFileName(const QString& planName) {
    return PlanNameForFile(planName) + QStringLiteral(".zomeruka.json");
}

// Checked in order: existence, folder, opening, size; any failure to open is worded as missing
// read permission.
std::variant<std::vector<PlanText>, QString> OpenPlanFile(const QString& path) {
    const QFileInfo info(path);
    const QString opening = QStringLiteral("「%1」を開けません。").arg(info.fileName());
    if (!info.exists())
        return opening + QStringLiteral("ファイルがありません。");
    if (info.isDir())
        return opening + QStringLiteral("ファイルではなくフォルダです。");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return opening + QStringLiteral("ファイルを読む権限がありません。");
    if (file.size() > MaxPlanFileBytes)
        return opening + QStringLiteral("ファイルが大きすぎます（%1MiBまで）。")
                             .arg(MaxPlanFileBytes / (1024 * 1024));
    // Reading one byte past the limit catches a file that grew after the size check.
    const QByteArray bytes = file.read(MaxPlanFileBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > MaxPlanFileBytes)
        return opening + QStringLiteral("読んでいる途中で失敗しました。");
    return ReadPlanFile(bytes, info.fileName());
}
