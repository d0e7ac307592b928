#pragma once

namespace loan {

// The failure that RealToAmount, RealToSingle or RealToDouble left behind on
// this thread, to be raised by the next floating-point step.
enum class FloatFailure { None, InvalidOp, Overflow };

// What is pending on this thread now.
FloatFailure PendingFloatFailure() noexcept;

// A floating-point step's first act: throws EInvalidOp ("不正な浮動小数点数演算命令")
// or EOverflow ("浮動小数点数のオーバーフロー") for a pending failure and empties it;
// does nothing when none is pending.
void RaisePendingFloatFailure();

// Sets the x87 control word to 64-bit precision, round to nearest, and empties
// PendingFloatFailure. Called at start-up and wherever an error is handled.
void ResetFloatEnvironment() noexcept;

// Sets the x87 control word to 64-bit precision, round to nearest, every
// exception masked; leaves the status flags and PendingFloatFailure as they
// are. The first act of every calculation (TextToReal, MonthlyInterest and
// each run of the month loop): a new Windows thread starts at 53 bits, and a
// DLL loaded into the process later (a printer driver, an input method) may
// change the control word, which would move results by a yen.
void UseExtendedPrecision() noexcept;

} // namespace loan
