#include "loan/FloatEnvironment.h"

#include "loan/detail/Arithmetic.h"

#include <cstdint>

namespace loan {

FloatFailure PendingFloatFailure() noexcept {
    return detail::pendingFailure;
}

void RaisePendingFloatFailure() {
    detail::RaiseIfPending();
}

void ResetFloatEnvironment() noexcept {
#if defined(__x86_64__) || defined(__i386__)
    // All exceptions masked (failures are detected in software), 64-bit
    // significand, round to nearest; stale status flags cleared.
    const std::uint16_t controlWord = 0x037F;
    __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(controlWord));
#else
#error "the loan arithmetic needs the x87 floating-point unit"
#endif
    detail::pendingFailure = FloatFailure::None;
}

} // namespace loan
