/*
 * Throws the inline steps' errors; the pending failure is emptied before the throw, so the next
 * step cannot raise it again.
 */
#include "loan/arithmetic/detail/Arithmetic.h"

#include "loan/Errors.h"

namespace loan {

void detail::RaiseFloatFailure(FloatFailure failure) {
    pendingFailure = FloatFailure::None;
    if (failure == FloatFailure::Overflow)
        throw EOverflow("浮動小数点数のオーバーフロー");
    throw EInvalidOp("不正な浮動小数点数演算命令");
}

void detail::ThrowOutOfRange(OverflowedAmount which) {
    throw EOverflow("金額が計算できる範囲を超えました", which);
}

} // namespace loan
