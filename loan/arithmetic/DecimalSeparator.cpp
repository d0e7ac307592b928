/*
 * Holds the one decimal separator in an atomic that starts as '.', read and replaced with relaxed
 * ordering, which orders no other memory access.
 */
#include "loan/arithmetic/DecimalSeparator.h"

#include <atomic>

namespace loan {
namespace {

std::atomic<char32_t> decimalSeparator{U'.'};

} // namespace

char32_t DecimalSeparator() noexcept {
    return decimalSeparator.load(std::memory_order_relaxed);
}

void SetDecimalSeparator(char32_t separator) noexcept {
    decimalSeparator.store(separator, std::memory_order_relaxed);
}

} // namespace loan
