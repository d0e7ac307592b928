#include "loan/text/RateChangeCsv.h"

#include "loan/arithmetic/Conversions.h"
#include "loan/text/CalendarText.h"
#include "loan/text/Csv.h"
#include "loan/text/TermText.h"

namespace loan {
namespace {

// Takes the line end off what AppendCsvHeader or AppendCsvRow wrote, so the
// columns of the changed loan follow on the same line.
void DropLineEnd(std::string& out) {
    if (out.ends_with("\r\n"))
        out.resize(out.size() - 2);
}

} // namespace

void AppendRateChangeCsvHeader(std::string& out, bool unpaid, bool dated) {
    if (dated) {
        out += CalendarMonthTitle;
        out += ',';
    }
    AppendCsvHeader(out);
    DropLineEnd(out);
    out += ',';
    out += RateTitle;
    if (unpaid) {
        out += ',';
        out += UnpaidTitle;
    }
    out += "\r\n";
}

void AppendRateChangeCsvRow(std::string& out, const RateChangeMonth& month, bool unpaid,
                            std::optional<YearMonth> firstPaymentMonth) {
    if (firstPaymentMonth) {
        out += YearMonthText(CalendarMonthOf(*firstPaymentMonth, month.Row.Row));
        out += ',';
    }
    AppendCsvRow(out, month.Row);
    DropLineEnd(out);
    out += ',';
    out += RateText(month.AnnualRate);
    if (unpaid) {
        out += ',';
        out += AmountToDecimalText(month.Unpaid);
    }
    out += "\r\n";
}

} // namespace loan
