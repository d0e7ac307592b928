#include "loan/arithmetic/detail/DecimalReal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <vector>

namespace loan::detail {
namespace {

// Limits of the x87 double-extended format.
constexpr std::int64_t MaxExponent = 16383;      // of the leading significand bit
constexpr std::int64_t QuantumExponent = -16445; // the smallest denormal is 2^-16445
constexpr int SignificandBits = 64;

// A digit sequence never needs more digits than a halfway point between two
// extended values has (at most about 11,520 significant digits, the deepest
// denormal midpoints); the digits beyond can only tell "above" from "exactly".
constexpr std::size_t MaxSignificantDigits = 12000;

// Powers of ten that the 64-bit significand holds exactly (5^27 < 2^64).
constexpr int ExactPowers = 27;
constexpr std::array<Real, ExactPowers + 1> PowersOfTen = [] {
    std::array<Real, ExactPowers + 1> powers{};
    Real power = 1;
    for (auto& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

// A natural number of any size: 32-bit limbs, least significant first, no
// leading zero limbs. Just the operations the conversion needs.
class Natural {
public:
    explicit Natural(std::uint32_t value = 0) {
        if (value != 0)
            limbs_.push_back(value);
    }

    bool IsZero() const { return limbs_.empty(); }

    std::size_t BitLength() const {
        if (limbs_.empty())
            return 0;
        return 32 * (limbs_.size() - 1) + static_cast<std::size_t>(std::bit_width(limbs_.back()));
    }

    // this = this * factor + addend
    void MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (auto& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0)
            limbs_.push_back(static_cast<std::uint32_t>(carry));
    }

    void ShiftLeft(std::size_t bits) {
        if (limbs_.empty() || bits == 0)
            return;
        const std::size_t whole = bits / 32;
        const unsigned part = static_cast<unsigned>(bits % 32);
        if (part != 0) {
            std::uint32_t carry = 0;
            for (auto& limb : limbs_) {
                const std::uint32_t next = limb >> (32 - part);
                limb = (limb << part) | carry;
                carry = next;
            }
            if (carry != 0)
                limbs_.push_back(carry);
        }
        limbs_.insert(limbs_.begin(), whole, 0);
    }

    void ShiftRightOne() {
        std::uint32_t carry = 0;
        for (std::size_t i = limbs_.size(); i-- > 0;) {
            const std::uint32_t next = limbs_[i] << 31;
            limbs_[i] = (limbs_[i] >> 1) | carry;
            carry = next;
        }
        Trim();
    }

    bool Bit(std::size_t index) const {
        const std::size_t limb = index / 32;
        return limb < limbs_.size() && ((limbs_[limb] >> (index % 32)) & 1U) != 0;
    }

    void SetBit(std::size_t index) {
        const std::size_t limb = index / 32;
        if (limb >= limbs_.size())
            limbs_.resize(limb + 1, 0);
        limbs_[limb] |= std::uint32_t{1} << (index % 32);
    }

    // Whether any of the bits below `index` is set.
    bool AnyBitBelow(std::size_t index) const {
        const std::size_t whole = std::min(index / 32, limbs_.size());
        for (std::size_t i = 0; i < whole; ++i) {
            if (limbs_[i] != 0)
                return true;
        }
        const unsigned part = static_cast<unsigned>(index % 32);
        return whole < limbs_.size() && part != 0 &&
               (limbs_[whole] & ((std::uint32_t{1} << part) - 1)) != 0;
    }

    // The 64 bits from `offset` up; bits beyond the number are zero.
    std::uint64_t Bits64(std::size_t offset) const {
        std::uint64_t result = 0;
        for (unsigned i = 0; i < 64; ++i) {
            if (Bit(offset + i))
                result |= std::uint64_t{1} << i;
        }
        return result;
    }

    friend bool operator<(const Natural& a, const Natural& b) {
        if (a.limbs_.size() != b.limbs_.size())
            return a.limbs_.size() < b.limbs_.size();
        return std::lexicographical_compare(a.limbs_.rbegin(), a.limbs_.rend(), b.limbs_.rbegin(),
                                            b.limbs_.rend());
    }

    // this -= other; requires other <= this.
    void Subtract(const Natural& other) {
        std::uint64_t borrow = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            const std::uint64_t take = (i < other.limbs_.size() ? other.limbs_[i] : 0) + borrow;
            borrow = limbs_[i] < take ? 1 : 0;
            limbs_[i] =
                static_cast<std::uint32_t>((std::uint64_t{limbs_[i]} | (borrow << 32)) - take);
        }
        Trim();
    }

private:
    void Trim() {
        while (!limbs_.empty() && limbs_.back() == 0)
            limbs_.pop_back();
    }

    std::vector<std::uint32_t> limbs_;
};

Natural FromDigits(std::string_view digits) {
    Natural result;
    std::size_t i = 0;
    while (i < digits.size()) {
        // Nine digits at a time fit a limb.
        std::uint32_t chunk = 0;
        std::uint32_t scale = 1;
        for (int n = 0; n < 9 && i < digits.size(); ++n, ++i) {
            chunk = chunk * 10 + static_cast<std::uint32_t>(digits[i] - '0');
            scale *= 10;
        }
        result.MultiplyAdd(scale, chunk);
    }
    return result;
}

void MultiplyByPowerOfFive(Natural& value, std::int64_t exponent) {
    constexpr std::uint32_t FiveToThirteen = 1220703125;
    for (; exponent >= 13; exponent -= 13)
        value.MultiplyAdd(FiveToThirteen, 0);
    std::uint32_t rest = 1;
    for (; exponent > 0; --exponent)
        rest *= 5;
    value.MultiplyAdd(rest, 0);
}

// floor(dividend / divisor) for a quotient of few bits; the dividend becomes
// the remainder.
Natural SmallQuotient(Natural& dividend, Natural divisor) {
    Natural quotient;
    const std::size_t dividendBits = dividend.BitLength();
    const std::size_t divisorBits = divisor.BitLength();
    if (dividendBits < divisorBits)
        return quotient;
    std::size_t shift = dividendBits - divisorBits;
    divisor.ShiftLeft(shift);
    for (;;) {
        if (!(dividend < divisor)) {
            dividend.Subtract(divisor);
            quotient.SetBit(shift);
        }
        if (shift == 0)
            return quotient;
        divisor.ShiftRightOne();
        --shift;
    }
}

// Rounds (value + a hair more when `inexact`) × 2^exponent to the extended
// format, ties to even, denormals included. Nothing when it overflows.
std::optional<Real> RoundToReal(const Natural& value, std::int64_t exponent, bool inexact) {
    const auto bits = static_cast<std::int64_t>(value.BitLength());
    std::int64_t shift =
        std::max({bits - SignificandBits, QuantumExponent - exponent, std::int64_t{0}});
    const auto shiftBits = static_cast<std::size_t>(shift);
    std::uint64_t significand = value.Bits64(shiftBits);
    if (shift > 0) {
        const bool half = value.Bit(shiftBits - 1);
        const bool above = inexact || value.AnyBitBelow(shiftBits - 1);
        if (half && (above || (significand & 1U) != 0)) {
            ++significand;
            if (significand == 0) {
                significand = std::uint64_t{1} << 63;
                ++shift;
            }
        }
    }
    if (significand == 0)
        return Real{0};
    const std::int64_t scale = exponent + shift;
    if (scale + static_cast<std::int64_t>(std::bit_width(significand)) - 1 > MaxExponent)
        return std::nullopt;
    // Exact: the significand has at most 64 bits and the scale keeps it on
    // the format's grid.
    return std::ldexp(static_cast<Real>(significand), static_cast<int>(scale));
}

} // namespace

std::optional<Real> DecimalToReal(std::string_view digits, std::int64_t exponent10) {
    while (!digits.empty() && digits.front() == '0')
        digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == '0') {
        digits.remove_suffix(1);
        ++exponent10;
    }
    if (digits.empty())
        return Real{0};

    // The value lies in [10^(lead-1), 10^lead).
    const std::int64_t lead = static_cast<std::int64_t>(digits.size()) + exponent10;
    if (lead > 4933) // at least 10^4933, beyond the largest extended value (about 1.19e4932)
        return std::nullopt;
    if (lead <= -4951) // below 10^-4951, less than half the smallest denormal (about 3.6e-4951)
        return Real{0};

    if (digits.size() <= 19 && exponent10 >= -ExactPowers && exponent10 <= ExactPowers) {
        // Both operands are exact, so the one rounding of the product or
        // quotient gives the nearest value.
        std::uint64_t whole = 0;
        for (char c : digits)
            whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
        const Real power =
            PowersOfTen[static_cast<std::size_t>(exponent10 < 0 ? -exponent10 : exponent10)];
        return exponent10 < 0 ? static_cast<Real>(whole) / power : static_cast<Real>(whole) * power;
    }

    bool inexact = false;
    if (digits.size() > MaxSignificantDigits) {
        // The dropped tail is not all zeros: its last digit is not 0.
        exponent10 += static_cast<std::int64_t>(digits.size() - MaxSignificantDigits);
        digits = digits.substr(0, MaxSignificantDigits);
        inexact = true;
    }

    Natural value = FromDigits(digits);
    if (exponent10 >= 0) {
        // digits × 5^e × 2^e, exactly.
        MultiplyByPowerOfFive(value, exponent10);
        return RoundToReal(value, exponent10, inexact);
    }

    // digits / (5^s × 2^s): divide by 5^s with enough quotient bits for the
    // significand, a rounding bit and one to spare; the remainder only tells
    // whether anything was left over.
    const std::int64_t s = -exponent10;
    Natural divisor(1);
    MultiplyByPowerOfFive(divisor, s);
    const std::int64_t scale = static_cast<std::int64_t>(divisor.BitLength()) -
                               static_cast<std::int64_t>(value.BitLength()) + SignificandBits + 2;
    if (scale >= 0)
        value.ShiftLeft(static_cast<std::size_t>(scale));
    else
        divisor.ShiftLeft(static_cast<std::size_t>(-scale));
    Natural quotient = SmallQuotient(value, divisor);
    inexact = inexact || !value.IsZero();
    return RoundToReal(quotient, -s - scale, inexact);
}

} // namespace loan::detail
