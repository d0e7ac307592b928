#pragma once

// The plan comparison's file: the plans exactly as typed, in JSON with a
// format version. Uses Qt Core only (QJsonDocument), so that the fuzzer can
// build it without the widgets.

#include "loan/planning/PlanComparison.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

// The version this program writes, and the newest it opens.
inline constexpr int PlanFileVersion = 1;

// A rate-change row as typed.
struct PlanRateRowText {
    QString Month;
    QString Rate;

    bool operator==(const PlanRateRowText&) const = default;
};

// One plan as typed in the comparison window: amounts and rates are the
// texts of their fields, untouched, so that a file reopens to what was typed.
struct PlanText {
    QString Name;
    QString Principal;
    QString Rate;
    bool ByTerm = false; // the repayment is the term dialog's answer for the term
    QString Repayment;   // the monthly repayment's text (kept when ByTerm)
    int TermYears = 35;
    int TermMonths = 0;
    QString FirstBonus;
    int FirstBonusMonth = 7;
    QString SecondBonus;
    int SecondBonusMonth = 12;
    loan::PlanMethod Method = loan::PlanMethod::EqualPayments;
    loan::RateRule Rule = loan::RateRule::KeepRepayment;
    std::vector<PlanRateRowText> RateRows;
    std::optional<loan::YearMonth> FirstPaymentMonth;

    bool operator==(const PlanText&) const = default;
};

// The bounds a file's plans are held to.
inline constexpr int MaxPlans = 16;
inline constexpr qsizetype MaxFieldLength = 100;
// The table's month limit bounds the term and the rate-change rows.
inline constexpr qsizetype PlanMonthLimit = 1048575;
inline constexpr int MaxTermYears = PlanMonthLimit / 12;
inline constexpr int LowestYear = 1;
inline constexpr int HighestYear = 9999;

// `plans` as the file's UTF-8 bytes, version PlanFileVersion.
QByteArray WritePlanFile(const std::vector<PlanText>& plans);

// The plans of a file's `bytes`, or the Japanese message that says what is
// wrong with it: which file (`fileName`, as shown to the user), which plan
// and which field. Every field is checked before any plan is given, so a
// caller that keeps its plans on a message changes nothing. Keys that this
// version does not know are ignored; a newer format says so by its version.
// Never throws.
std::variant<std::vector<PlanText>, QString> ReadPlanFile(const QByteArray& bytes,
                                                          const QString& fileName);

// `planName` as the start of a file name: each character that a file name
// may not hold on Windows or Linux (\ / : * ? " < > | and control characters)
// made "_", and "プラン" for a name that is empty or only spaces.
QString PlanNameForFile(const QString& planName);

// The name the save dialog suggests for a file of plans: PlanNameForFile
// followed by ".zomeruka.json".
QString SuggestedPlanFileName(const QString& planName);

// The largest plan file OpenPlanFile reads.
inline constexpr qint64 MaxPlanFileBytes = 64 * 1024 * 1024;

// The plans of the file at `path`, or the Japanese message of ReadPlanFile
// (the file named by its name without the folder), or one that says why the
// file cannot be read: missing, a folder, not readable, larger than
// MaxPlanFileBytes. Never throws.
std::variant<std::vector<PlanText>, QString> OpenPlanFile(const QString& path);
