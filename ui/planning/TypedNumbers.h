#pragma once

// What the planning windows' fields take, as a Japanese user types it:
// full-width digits, digit commas, a trailing 円, 万 and 億 units, and a
// trailing % or ％ after a rate. Each reader gives the value, or a message
// in Japanese that names the field and says what is wrong.

#include "loan/Types.h"
#include "loan/planning/BorrowingCapacity.h"

#include <QString>

#include <cstdint>
#include <optional>

template <class T> struct Typed {
    std::optional<T> Value;
    QString Problem; // set when Value is not
};

// A whole-yen amount: "3500万", "1億2000万円", "35,000,000", "－500", or
// anything the main window's amount fields read (a number, truncated to
// whole yen). Empty, another text or a value beyond the yen range is refused.
Typed<loan::Amount> ReadYen(const QString& text, const QString& field);

// A rate read as the main window's rate field reads it (text to extended
// precision, narrowed to single for the month loop and to double for the
// minimum payment), after a trailing % or ％ is taken off.
Typed<loan::FieldRate> ReadRate(const QString& text, const QString& field);

// A whole number from `lowest` to `highest`; the refusal gives the range.
Typed<std::int64_t> ReadWhole(const QString& text, const QString& field, std::int64_t lowest,
                              std::int64_t highest);

// A percentage of 0 or more, below 100, with at most three decimals, read
// exactly: "2.2" or "2.2%" is 2200 thousandths of a percent.
Typed<std::int32_t> ReadPercentMilli(const QString& text, const QString& field);

// "133,333,333円": digit groups of three, for the exact yen beside the
// myriad notation (YenText).
QString GroupedYen(loan::Amount yen);
