#include "loan/ScheduleExport.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

namespace loan {

namespace {

constexpr std::string_view Yen = "円";
// The units after the first group, largest first; a text uses a suffix of them.
constexpr std::array<std::string_view, 4> Units{"京", "兆", "億", "万"};
constexpr std::string_view MonthWord = "ヶ月目(";
constexpr std::string_view YearWord = "年";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The decimal text AmountToDecimalText writes: "0", or an optional "-" and
// digits without a leading zero, within the Amount range. One pass: a long
// schedule is read back cell by cell.
std::optional<Amount> CanonicalDecimal(std::string_view text) {
    const bool negative = !text.empty() && text[0] == '-';
    const std::string_view digits = text.substr(negative ? 1 : 0);
    if (digits.empty() || digits.size() > 19 || (digits[0] == '0' && text.size() > 1)) {
        return std::nullopt;
    }
    // Gathered as a negative number, which reaches the smallest Amount.
    Amount value = 0;
    for (const char c : digits) {
        if (!IsDigit(c) || __builtin_mul_overflow(value, 10, &value) ||
            __builtin_sub_overflow(value, c - '0', &value)) {
            return std::nullopt;
        }
    }
    if (negative) {
        return value;
    }
    if (value == std::numeric_limits<Amount>::min()) {
        return std::nullopt;
    }
    return -value;
}

// The bytes of `word` that are not ASCII digits: none when it is 0. Less
// '0', a digit is 0 to 9: its high half is 0 and adding 6 leaves it below 16.
// A byte that is not a digit may carry into the byte above it when 6 is
// added, but it has failed the test already.
template <typename Word> Word NotDigits(Word word) {
    constexpr Word High = static_cast<Word>(0xF0F0F0F0F0F0F0F0);
    constexpr Word Zeros = static_cast<Word>(0x3030303030303030);
    constexpr Word Six = static_cast<Word>(0x0606060606060606);
    const Word values = word ^ Zeros;
    return static_cast<Word>((values | static_cast<Word>(values + Six)) & High);
}

template <typename Word> Word Load(const char* from) {
    Word word;
    std::memcpy(&word, from, sizeof word);
    return word;
}

template <typename Word> void Store(char* to, Word word) {
    std::memcpy(to, &word, sizeof word);
}

// Copies the `size` (1 to 18) characters at `from` to `to`; whether they are
// all digits. Whole words, the last one overlapping the one before, so that
// no byte outside the text is read and no loop runs over the characters.
bool CopyDigits(const char* from, std::size_t size, char* to) {
    if (size >= 8) {
        const auto first = Load<std::uint64_t>(from);
        const auto last = Load<std::uint64_t>(from + size - 8);
        Store(to, first);
        Store(to + size - 8, last);
        std::uint64_t notDigits = NotDigits(first) | NotDigits(last);
        if (size > 16) {
            const auto middle = Load<std::uint64_t>(from + 8);
            Store(to + 8, middle);
            notDigits |= NotDigits(middle);
        }
        return notDigits == 0;
    }
    if (size >= 4) {
        const auto first = Load<std::uint32_t>(from);
        const auto last = Load<std::uint32_t>(from + size - 4);
        Store(to, first);
        Store(to + size - 4, last);
        return (NotDigits(first) | NotDigits(last)) == 0;
    }
    bool digits = true;
    for (std::size_t i = 0; i < size; ++i) {
        digits = digits && IsDigit(from[i]);
        to[i] = from[i];
    }
    return digits;
}

// Copies `text` to `to` when it is a decimal that CanonicalDecimal reads and
// to_chars writes back byte for byte, and too short to leave the Amount range:
// "0", or an optional "-" and 1 to 18 digits without a leading zero. Gives the
// end of the copy, or nullptr (having written at most 19 characters) for any
// other text.
char* CopyShortCanonicalDecimal(std::string_view text, char* to) {
    const bool negative = !text.empty() && text[0] == '-';
    const std::string_view digits = text.substr(negative ? 1 : 0);
    if (digits.empty() || digits.size() > 18 || (digits[0] == '0' && text.size() > 1)) {
        return nullptr;
    }
    *to = '-';
    return CopyDigits(digits.data(), digits.size(), to + (negative ? 1 : 0)) ? to + text.size()
                                                                             : nullptr;
}

// Whether the unit `unit` stands at `at` of `text`; byte by byte, since
// this runs for every year-end cell of a long table.
bool IsUnitAt(std::string_view text, std::size_t at, std::size_t unit) {
    const std::string_view expected = Units[unit];
    return text.size() >= at + 3 && text[at] == expected[0] && text[at + 1] == expected[1] &&
           text[at + 2] == expected[2];
}

// CopyShortCanonicalDecimal for the myriad notation as AmountToJapaneseText
// writes it: "13万3928円" gives "133928", when that is at most 18 digits.
// Gives nullptr (having written at most 19 characters) for any other text;
// CellToAmount then decides. Year-end rows hold these: one row in twelve.
char* CopyShortMyriadDecimal(std::string_view text, char* to) {
    if (!text.ends_with(Yen)) {
        return nullptr;
    }
    text.remove_suffix(Yen.size());
    const std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    std::size_t lead = sign; // the leading group: the sign and digits before the first unit
    while (lead < text.size() && lead <= 4 && IsDigit(text[lead])) {
        ++lead;
    }
    std::size_t unit = 0;
    while (unit < Units.size() && !IsUnitAt(text, lead, unit)) {
        ++unit;
    }
    const std::size_t groups = Units.size() - unit; // each a unit and four digits
    const std::size_t digits = lead - sign + 4 * groups;
    if (groups == 0) {
        return lead == text.size() && lead <= 4 ? CopyShortCanonicalDecimal(text, to) : nullptr;
    }
    if (lead == 0 || lead > 4 || digits > 18 || text.size() != lead + groups * (3 + 4)) {
        return nullptr;
    }
    *to = '-';
    to += sign;
    for (std::size_t at = sign; at < lead; ++at) {
        *to++ = text[at];
    }
    std::uint32_t notDigits = 0;
    for (std::size_t at = lead; unit < Units.size(); ++unit, at += 3 + 4, to += 4) {
        if (!IsUnitAt(text, at, unit)) {
            return nullptr;
        }
        const auto group = Load<std::uint32_t>(text.data() + at + 3);
        notDigits |= NotDigits(group);
        Store(to, group);
    }
    // A leading zero: "0万1234円" and "-万0123円" are not what the notation writes.
    return notDigits == 0 && *(to - digits) != '0' ? to : nullptr;
}

// Row `row` (from 1) with its year and month of the year, no amounts.
ScheduleRow RowPlace(std::int64_t row) {
    ScheduleRow place;
    place.Row = row;
    place.MonthOfYear = static_cast<std::int32_t>((row - 1) % 12 + 1);
    place.Year = (row - 1) / 12 + 1;
    return place;
}

// Whether `label` is the one the calculation writes for `place`: "Nヶ月目(M)",
// or "Y年" when the month of the year is 12. A number has one canonical text,
// so comparing with it is reading the label back, without the parsing.
bool IsRowLabel(std::string_view label, const ScheduleRow& place) {
    char expected[64];
    char* at = expected;
    const auto append = [&](std::string_view text) {
        at = std::copy(text.begin(), text.end(), at);
    };
    if (place.MonthOfYear == 12) {
        at = std::to_chars(at, std::end(expected), place.Year).ptr;
        append(YearWord);
    } else {
        at = std::to_chars(at, std::end(expected), place.Row).ptr;
        append(MonthWord);
        at = std::to_chars(at, std::end(expected), place.MonthOfYear).ptr;
        append(")");
    }
    return label == std::string_view(expected, static_cast<std::size_t>(at - expected));
}

template <typename Integer> void AppendInteger(std::string& out, Integer value) {
    char buffer[24];
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), value);
    out.append(buffer, result.ptr);
}

// Products of a value index and a pixel count; wider than any index times any width.
__extension__ typedef __int128 WideInt;

bool AddChecked(Amount& sum, Amount value) {
    return !__builtin_add_overflow(sum, value, &sum);
}

} // namespace

std::optional<Amount> JapaneseTextToAmount(std::string_view text) {
    if (text.size() <= Yen.size() || !text.ends_with(Yen)) {
        return std::nullopt;
    }
    text.remove_suffix(Yen.size());
    // Find where the units begin: the first unit character of the text.
    std::size_t unit = 0;
    std::size_t at = text.npos;
    for (; unit < Units.size(); ++unit) {
        at = text.find(Units[unit]);
        if (at != text.npos) {
            break;
        }
    }
    std::string decimal;
    if (at == text.npos) {
        if (text.size() > 4) {
            return std::nullopt;
        }
        decimal = text;
    } else {
        // A leading group of one to four characters, then every smaller unit
        // in turn, each after exactly four digits.
        if (at == 0 || at > 4) {
            return std::nullopt;
        }
        decimal = text.substr(0, at);
        std::string_view rest = text.substr(at + Units[unit].size());
        for (++unit; unit < Units.size(); ++unit) {
            if (rest.size() < 4 + Units[unit].size() ||
                rest.substr(4, Units[unit].size()) != Units[unit]) {
                return std::nullopt;
            }
            decimal.append(rest.substr(0, 4));
            rest.remove_prefix(4 + Units[unit].size());
        }
        if (rest.size() != 4 || !std::all_of(rest.begin(), rest.end(), IsDigit)) {
            return std::nullopt;
        }
        decimal.append(rest);
        if (!std::all_of(decimal.begin() + 1, decimal.end(), IsDigit)) {
            return std::nullopt;
        }
    }
    return CanonicalDecimal(decimal);
}

std::optional<Amount> CellToAmount(std::string_view text) {
    return text.ends_with(Yen) ? JapaneseTextToAmount(text) : CanonicalDecimal(text);
}

std::optional<ScheduleRow> TableRowToSchedule(std::int64_t row, const TableRowCells& cells) {
    if (row < 1) {
        return std::nullopt;
    }
    ScheduleRow result = RowPlace(row);
    if (!IsRowLabel(cells[0], result)) {
        return std::nullopt;
    }
    Amount* const fields[] = {&result.BalanceBefore, &result.BalanceWithInterest, &result.Interest,
                              &result.TotalInterest, &result.Payment};
    for (std::size_t i = 0; i < 5; ++i) {
        const std::optional<Amount> value = CellToAmount(cells[i + 1]);
        if (!value) {
            return std::nullopt;
        }
        *fields[i] = *value;
    }
    return result;
}

void ScheduleTotals::Add(const ScheduleRow& row, Amount repayment) {
    ++Payments;
    Last = row;
    TotalInterest = row.TotalInterest;
    Amount bonus = 0;
    if (row.Payment > repayment && __builtin_sub_overflow(row.Payment, repayment, &bonus)) {
        Overflowed = true;
    }
    if (!AddChecked(TotalPaid, row.Payment) || !AddChecked(BonusPaid, bonus)) {
        Overflowed = true;
    }
}

std::string TermText(std::int64_t months) {
    std::string text;
    AppendInteger(text, months / 12);
    text += "年";
    AppendInteger(text, months % 12);
    text += "ヶ月";
    return text;
}

std::string PaymentsAndTermText(std::int64_t payments) {
    std::string text;
    AppendInteger(text, payments);
    return text + "回 (" + TermText(payments) + ")";
}

std::string LastPaymentText(const ScheduleRow& last) {
    std::string text;
    AppendInteger(text, last.Row);
    text += "ヶ月目 (";
    AppendInteger(text, last.Year);
    text += "年目の";
    AppendInteger(text, last.MonthOfYear);
    text += "ヶ月目)";
    return text;
}

std::string ScheduleEndText(ScheduleEnd end) {
    switch (end) {
    case ScheduleEnd::Finished:
        return {};
    case ScheduleEnd::Interrupted:
        return "中断しました";
    case ScheduleEnd::TableLimit:
        return "表の行数の上限に達したため、ここで打ち切られています";
    case ScheduleEnd::Incomplete:
        return "返済の途中までです (計算中、または計算が止まりました)";
    }
    return {};
}

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == text.npos) {
        return std::string(text);
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    quoted += '"';
    return quoted;
}

void AppendCsvLine(std::string& out, std::span<const std::string_view> fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        out += CsvField(fields[i]);
    }
    out += "\r\n";
}

void AppendCsvHeader(std::string& out) {
    static constexpr std::array<std::string_view, 8> Titles{
        "回", "年", "月", "元本", "元本+金利", "金利", "金利合計", "支払"};
    AppendCsvLine(out, Titles);
}

void AppendCsvRow(std::string& out, const ScheduleRow& row) {
    // Numbers need no quoting. The line is put together in place and appended
    // once: this runs once per month of a long schedule.
    // Eight numbers of at most 20 characters, each with the character after it,
    // and the LF; to_chars is given no room for that character and the LF.
    char line[8 * 21 + 1 + 2];
    char* at = line;
    const auto field = [&](std::int64_t value, char after) {
        at = std::to_chars(at, std::end(line) - 2, value).ptr;
        *at++ = after;
    };
    field(row.Row, ',');
    field(row.Year, ',');
    field(row.MonthOfYear, ',');
    field(row.BalanceBefore, ',');
    field(row.BalanceWithInterest, ',');
    field(row.Interest, ',');
    field(row.TotalInterest, ',');
    field(row.Payment, '\r');
    *at++ = '\n';
    out.append(line, at);
}

bool AppendCsvTableRow(std::string& out, std::int64_t row, const TableRowCells& cells) {
    return row >= 1 && CsvTableLines(row).Append(out, cells);
}

namespace {

// The low `count` bytes of a word.
constexpr std::uint64_t LowBytes(std::size_t count) {
    return count >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * count)) - 1;
}

// Up to 8 bytes of `text` as one word, the first in the lowest byte.
constexpr std::uint64_t WordOf(std::string_view text) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < text.size() && i < 8; ++i) {
        word |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
    }
    return word;
}

// The first 8 bytes of "ヶ月目(", and for each month the last 4 bytes of a
// label "Nヶ月目(M)": what follows those 8 bytes, overlapping them when M has
// two digits.
constexpr std::uint64_t MonthWordHead = WordOf(MonthWord);
constexpr std::array<std::uint32_t, 13> MonthLabelTails = [] {
    std::array<std::uint32_t, 13> tails{};
    for (int month = 1; month <= 12; ++month) {
        const char digit = static_cast<char>('0' + month % 10);
        const char tail[4] = {month < 10 ? MonthWord[8] : MonthWord[9],
                              month < 10 ? MonthWord[9] : '1', digit, ')'};
        tails[static_cast<std::size_t>(month)] =
            static_cast<std::uint32_t>(WordOf(std::string_view(tail, 4)));
    }
    return tails;
}();

// The decimal text of `value` (1 to 10^8 - 1) in one word, its first digit in
// the lowest byte and zero bytes after it.
void ToShortDecimal(std::int64_t value, std::uint64_t& text, std::size_t& size) {
    char digits[8] = {};
    size = static_cast<std::size_t>(std::to_chars(digits, digits + 8, value).ptr - digits);
    std::memcpy(&text, digits, sizeof text);
}

// Adds one to such a text, in registers: the nines at its end become zeros
// and the digit before them grows by one; all nines become "1" and zeros.
// The caller keeps the number below 10^8.
void CountUp(std::uint64_t& text, std::size_t& size) {
    constexpr std::uint64_t Nines = 0x3939393939393939;
    constexpr std::uint64_t Zeros = 0x3030303030303030;
    // The bytes that are not '9', moved up so that the last digit is the top byte.
    const std::uint64_t notNines = ((text ^ Nines) & LowBytes(size)) << (8 * (8 - size));
    if (notNines == 0) {
        text = (Zeros & LowBytes(size + 1)) + 1;
        ++size;
        return;
    }
    const auto nines = static_cast<std::size_t>(__builtin_clzll(notNines)) / 8;
    const std::size_t grows = size - 1 - nines;
    const std::uint64_t tail = LowBytes(size) & ~LowBytes(grows + 1);
    text = ((text & ~tail) | (Zeros & tail)) + (std::uint64_t{1} << (8 * grows));
}

} // namespace

CsvTableLines::CsvTableLines(std::int64_t first) : row_(first) {
    const ScheduleRow place = RowPlace(first);
    monthOfYear_ = place.MonthOfYear;
    if (row_ < ShortRows) {
        ToShortDecimal(row_, rowText_, rowSize_);
        ToShortDecimal(place.Year, yearText_, yearSize_);
    }
}

char* CsvTableLines::WriteShortStart(char* to, std::string_view label) const {
    const std::size_t monthSize = monthOfYear_ < 10 ? 1 : 2;
    if (monthOfYear_ == 12) {
        // One row in twelve: put together and compared as bytes.
        char expected[16];
        Store(expected, yearText_);
        std::memcpy(expected + yearSize_, YearWord.data(), YearWord.size());
        if (label != std::string_view(expected, yearSize_ + YearWord.size())) {
            return nullptr;
        }
    } else {
        // Compared in three words, each read from the label within its bounds:
        // the row's digits, the first 8 bytes of "ヶ月目(", the last 4 bytes.
        const std::size_t size = rowSize_ + MonthWord.size() + monthSize + 1;
        if (label.size() != size) {
            return nullptr;
        }
        const char* const text = label.data();
        const bool same = (Load<std::uint64_t>(text) & LowBytes(rowSize_)) == rowText_ &&
                          Load<std::uint64_t>(text + rowSize_) == MonthWordHead &&
                          Load<std::uint32_t>(text + size - 4) ==
                              MonthLabelTails[static_cast<std::size_t>(monthOfYear_)];
        if (!same) {
            return nullptr;
        }
    }
    Store(to, rowText_);
    char* at = to + rowSize_;
    *at++ = ',';
    Store(at, yearText_);
    at += yearSize_;
    *at++ = ',';
    if (monthSize == 2) {
        *at++ = '1';
    }
    *at++ = static_cast<char>('0' + monthOfYear_ % 10);
    return at;
}

char* CsvTableLines::WriteStart(char* to, std::string_view label) const {
    const ScheduleRow place = RowPlace(row_);
    if (!IsRowLabel(label, place)) {
        return nullptr;
    }
    char* const end = to + MaxLine;
    char* at = std::to_chars(to, end, place.Row).ptr;
    *at++ = ',';
    at = std::to_chars(at, end, place.Year).ptr;
    *at++ = ',';
    return std::to_chars(at, end, place.MonthOfYear).ptr;
}

char* CsvTableLines::Write(char* to, const TableRowCells& cells) {
    char* at = row_ < ShortRows ? WriteShortStart(to, cells[0]) : WriteStart(to, cells[0]);
    if (at == nullptr) {
        return nullptr;
    }
    // The calculation writes a year-end row in myriad notation and the others
    // in decimals: one choice for the row, not one per cell. A cell that its
    // fast path does not take is read in full.
    const bool yearEnd = monthOfYear_ == 12;
    for (std::size_t i = 1; i < cells.size(); ++i) {
        *at++ = ',';
        const std::string_view cell = cells[i];
        if (char* const copied =
                yearEnd ? CopyShortMyriadDecimal(cell, at) : CopyShortCanonicalDecimal(cell, at)) {
            at = copied;
            continue;
        }
        const std::optional<Amount> value = CellToAmount(cell);
        if (!value) {
            return nullptr;
        }
        at = std::to_chars(at, to + MaxLine - 2, *value).ptr;
    }
    *at++ = '\r';
    *at++ = '\n';

    ++row_;
    monthOfYear_ = yearEnd ? 1 : monthOfYear_ + 1;
    if (row_ < ShortRows) {
        CountUp(rowText_, rowSize_);
        if (yearEnd) {
            CountUp(yearText_, yearSize_);
        }
    }
    return at;
}

bool CsvTableLines::Append(std::string& out, const TableRowCells& cells) {
    char line[MaxLine];
    char* const end = Write(line, cells);
    if (end == nullptr) {
        return false;
    }
    out.append(line, end);
    return true;
}

int ColumnOf(std::int64_t index, std::int64_t count, int columns) {
    return static_cast<int>(static_cast<WideInt>(index) * columns / count);
}

std::vector<ColumnRange> ColumnRanges(std::span<const std::int64_t> values, int columns) {
    std::vector<ColumnRange> ranges(static_cast<std::size_t>(std::max(columns, 1)));
    const auto count = static_cast<std::int64_t>(values.size());
    if (count == 0) {
        return ranges;
    }
    const int width = static_cast<int>(ranges.size());
    std::int64_t begin = 0;
    for (int column = 0; column < width && begin < count; ++column) {
        // The first index of the next column: the least i with i * width / count > column.
        const auto end = static_cast<std::int64_t>(std::min<WideInt>(
            count, (static_cast<WideInt>(column + 1) * count + width - 1) / width));
        if (end <= begin) {
            continue;
        }
        ColumnRange& range = ranges[static_cast<std::size_t>(column)];
        const auto first = values.begin() + begin;
        const auto last = values.begin() + end;
        const auto [low, high] = std::minmax_element(first, last);
        range = {*low, *high, *first, *(last - 1), false};
        begin = end;
    }
    return ranges;
}

} // namespace loan
