/*
 * Reads what a user typed into a planning window as yen, a rate, a whole number in a range, or a
 * percentage in thousandths. Each reader returns either a value or a message that names the field,
 * and each first turns full-width characters into ASCII and trims spaces. Yen accepts plain or
 * comma-grouped digits and 億/万 units, read exactly in a wide integer; anything else falls back to
 * the real-number reading of the main window. Rates are read as reals. GroupedYen writes amounts
 * with digit commas and is also used to quote the yen range in messages.
 */
#include "ui/planning/TypedNumbers.h"

#include "loan/arithmetic/Conversions.h"
#include "loan/arithmetic/FloatEnvironment.h"
#include "loan/arithmetic/FullWidth.h"
#include "toolkit/Text.h"

#include <QRegularExpression>

#include <limits>
#include <string>

using toolkit::ToQString;
using toolkit::ToUtf8;

namespace {

// The largest amount; yen outside ±Largest is refused with a message quoting both ends.
constexpr loan::Amount Largest = std::numeric_limits<loan::Amount>::max();

// Sums of units, exact.
__extension__ typedef __int128 Wide;

// A Typed result with no value and the message to show.
template <class T> Typed<T> Refused(QString problem) {
    return {std::nullopt, std::move(problem)};
}

// Full-width forms in ASCII, spaces around taken off.
QString Narrowed(const QString& text) {
    QString narrow = ToQString(loan::NarrowFullWidth(ToUtf8(text))).trimmed();
    narrow.replace(QChar(0xFF0C), QChar(',')); // full-width comma
    return narrow;
}

QString Empty(const QString& field) {
    return QStringLiteral("%1を入れてください。").arg(field);
}

QString NotANumber(const QString& field) {
    return QStringLiteral("%1は数字で入れてください。").arg(field);
}

QString YenRange(const QString& field) {
    return QStringLiteral("%1は%2から%3までにしてください。")
        .arg(field, GroupedYen(-Largest), GroupedYen(Largest));
}

QString NotWhole(const QString& field) {
    return QStringLiteral("%1は整数で入れてください。").arg(field);
}

// "1億2000万3000" and its parts; each part has digits, commas between groups.
std::optional<Wide> ReadUnits(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral("^(?:([0-9][0-9,]*)億)?(?:([0-9][0-9,]*)万)?([0-9][0-9,]*)?$"));
    const QRegularExpressionMatch match = form.match(text);
    // Every part of the pattern is optional, so the empty string matches and has to be refused
    // here.
    if (!match.hasMatch() || text.isEmpty())
        return std::nullopt;
    Wide total = 0;
    // The multipliers of the 億, 万 and plain parts, in capture order; for example, "1億2000万3000" is
    // 1 × 100000000 + 2000 × 10000 + 3000 = 120003000.
    const Wide units[] = {100000000, 10000, 1};
    for (int part = 1; part <= 3; ++part) {
        QString digits = match.captured(part);
        digits.remove(QChar(','));
        if (digits.isEmpty())
            continue;
        Wide value = 0;
        for (const QChar digit : digits) {
            value = value * 10 + (digit.unicode() - '0');
            // Stopping as soon as a part passes Largest keeps the later products in range; the
            // caller only checks whether the result passes Largest.
            if (value > Wide{Largest})
                return value; // beyond the range, whatever the unit
        }
        total += value * units[part - 1];
        if (total > Wide{Largest})
            return total;
    }
    return total;
}

} // namespace

Typed<loan::Amount> ReadYen(const QString& text, const QString& field) {
    QString narrow = Narrowed(text);
    if (narrow.isEmpty())
        return Refused<loan::Amount>(Empty(field));
    if (narrow.endsWith(QStringLiteral("円")))
        narrow.chop(1);
    // The sign is taken off before ReadUnits, whose pattern has none, and is put back on the value
    // afterwards; spaces after it are allowed, as in "- 5万".
    const bool negative = narrow.startsWith('-');
    const QString size = negative ? narrow.mid(1).trimmed() : narrow;
    if (const std::optional<Wide> units = ReadUnits(size)) {
        if (*units > Wide{Largest})
            return Refused<loan::Amount>(YenRange(field));
        const auto value = static_cast<loan::Amount>(*units);
        // Negating is in range, since the size is at most Largest.
        return {negative ? -value : value, {}};
    }
    // What the main window's fields read: a number, truncated to whole yen.
    loan::Real real = 0;
    try {
        real = loan::TextToReal(ToUtf8(narrow));
    } catch (...) {
        loan::ResetFloatEnvironment();
        return Refused<loan::Amount>(NotANumber(field));
    }
    try {
        const loan::Amount value = loan::RealToAmount(real);
        // If this throws, the amount is refused as out of range.
        loan::RaisePendingFloatFailure();
        return {value, {}};
    } catch (...) {
        loan::ResetFloatEnvironment();
    }
    return Refused<loan::Amount>(YenRange(field));
}

Typed<loan::FieldRate> ReadRate(const QString& text, const QString& field) {
    QString narrow = Narrowed(text);
    // The percent sign is removed before the empty test, so "%" alone is refused as empty.
    if (narrow.endsWith('%') || narrow.endsWith(QChar(0xFF05)))
        narrow.chop(1);
    if (narrow.trimmed().isEmpty())
        return Refused<loan::FieldRate>(Empty(field));
    loan::Real real = 0;
    try {
        real = loan::TextToReal(ToUtf8(narrow));
    } catch (...) {
        loan::ResetFloatEnvironment();
        return Refused<loan::FieldRate>(NotANumber(field));
    }
    try {
        // A rate that is rejected here or by the pending-failure check gets the range message
        // below.
        const loan::FieldRate rate = loan::FieldRateOf(real);
        loan::RaisePendingFloatFailure();
        return {rate, {}};
    } catch (...) {
        loan::ResetFloatEnvironment();
    }
    // Beyond what the month loop's single width holds.
    return Refused<loan::FieldRate>(
        QStringLiteral("%1は-3.4028235e38から3.4028235e38までにしてください。").arg(field));
}

Typed<std::int64_t> ReadWhole(const QString& text, const QString& field, std::int64_t lowest,
                              std::int64_t highest) {
    const QString narrow = Narrowed(text);
    const QString range = QStringLiteral("%1は%2から%3までの整数にしてください。")
                              .arg(field)
                              .arg(lowest)
                              .arg(highest);
    if (narrow.isEmpty())
        return Refused<std::int64_t>(Empty(field));
    // Digit commas as in "2,000,000", but not one between two digits of a
    // decimal ("1,5").
    static const QRegularExpression whole(
        QStringLiteral("^-?[0-9]{1,3}(?:,[0-9]{3})*$|^-?[0-9]+$"));
    if (!whole.match(narrow).hasMatch())
        return Refused<std::int64_t>(NotWhole(field));
    bool fits = false;
    // fits is false when the digits do not fit in a qlonglong, and that is refused with the range
    // message too.
    const qlonglong value = QString(narrow).remove(QChar(',')).toLongLong(&fits);
    if (!fits || value < lowest || value > highest)
        return Refused<std::int64_t>(range);
    return {value, {}};
}

Typed<std::int32_t> ReadPercentMilli(const QString& text, const QString& field) {
    QString narrow = Narrowed(text);
    if (narrow.endsWith('%') || narrow.endsWith(QChar(0xFF05)))
        narrow.chop(1);
    narrow = narrow.trimmed();
    if (narrow.isEmpty())
        return Refused<std::int32_t>(Empty(field));
    // Captures the sign, the whole digits and the decimals; "1." matches with no decimals and
    // reads as 1000.
    static const QRegularExpression form(QStringLiteral("^(-?)([0-9]+)(?:\\.([0-9]*))?$"));
    const QRegularExpressionMatch match = form.match(narrow);
    if (!match.hasMatch())
        return Refused<std::int32_t>(NotANumber(field));
    const QString range =
        QStringLiteral("%1は0以上100未満、小数点以下3桁までにしてください。").arg(field);
    const QString whole = match.captured(2);
    const QString decimals = match.captured(3);
    // A minus sign gets the range message rather than the not-a-number one; checking the lengths
    // first keeps toInt within range.
    if (!match.captured(1).isEmpty() || whole.size() > 3 || decimals.size() > 3)
        return Refused<std::int32_t>(range);
    // Decimals are padded to three digits: "1.5" gives 1 × 1000 + 500 = 1500, and "99.999" gives
    // 99999, the largest value accepted.
    const std::int32_t milli = whole.toInt() * 1000 + decimals.leftJustified(3, QChar('0')).toInt();
    if (milli >= 100000)
        return Refused<std::int32_t>(range);
    return {milli, {}};
}

QString GroupedYen(loan::Amount yen) {
    const std::string digits = loan::AmountToDecimalText(yen);
    // The minus sign, when present, is skipped so that no comma follows it.
    const std::size_t first = yen < 0 ? 1 : 0;
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit that has a multiple of three digits after it: "-1234567"
        // becomes "-1,234,567円".
        if (i > first && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return ToQString(grouped) + QStringLiteral("円");
}
