#pragma once

#include <exception>
#include <string>
#include <utility>

namespace loan {

// The error family of the program. Every error carries a UTF-8 message that
// the window shows to the user as it stands (the top-level display may append
// a full stop). what() gives the same message, so tools that only know
// std::exception still print it.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}

    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// A text that is not a number of the expected form.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A floating-point invalid operation, raised late (see PendingFloatFailure).
class EInvalidOp : public Exception {
public:
    using Exception::Exception;
};

// Which of a month's amounts left the 64-bit range, where the arithmetic
// knows it.
enum class OverflowedAmount {
    Unnamed,
    Interest,            // the month's interest
    BalanceWithInterest, // the balance with the month's interest (and any unpaid)
    TotalInterest,       // the interest of the months so far
    Payment,             // the month's repayment with its bonus
    Balance,             // the balance after the payment
};

// A floating-point overflow raised late, or an amount that leaves the 64-bit
// range. The message is the same whichever amount it was; Which() tells them
// apart for a window that names it.
class EOverflow : public Exception {
public:
    explicit EOverflow(std::string message, OverflowedAmount which = OverflowedAmount::Unnamed)
        : Exception(std::move(message)), which_(which) {}

    OverflowedAmount Which() const noexcept { return which_; }

private:
    OverflowedAmount which_;
};

} // namespace loan
