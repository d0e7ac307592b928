#include "loan/arithmetic/FloatEnvironment.h"

#include "loan/arithmetic/detail/Arithmetic.h"

#include <cstdint>

namespace loan {

FloatFailure PendingFloatFailure() noexcept {
    return detail::pendingFailure;
}

void RaisePendingFloatFailure() {
    detail::RaiseIfPending();
}

namespace {

#if !defined(__x86_64__) && !defined(__i386__)
#error "the loan arithmetic needs the x87 floating-point unit"
#endif

// All exceptions masked (failures are detected in software), 64-bit
// significand, round to nearest.
constexpr std::uint16_t ControlWord = 0x037F;

} // namespace

void ResetFloatEnvironment() noexcept {
    // Stale status flags cleared too.
    __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(ControlWord));
    detail::pendingFailure = FloatFailure::None;
}

void UseExtendedPrecision() noexcept {
    __asm__ volatile("fldcw %0" : : "m"(ControlWord));
}

} // namespace loan
