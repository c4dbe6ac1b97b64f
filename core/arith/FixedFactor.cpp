/*
 * Adds two products of magnitudes, where one factor of each is prepared once for reuse.
 * Construction keeps the factor's magnitude and, when the sizes allow, its forward transform. The
 * sum then needs one inverse transform, or falls back to two separate multiplications.
 */
#include "core/arith/FixedFactor.h"

#include "core/arith/BigIntNtt.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

BigInt Magnitude(BigInt x) {
    if (x.Sign() < 0)
        x.Negate();
    return x;
}

// The magnitude of the product of a and b's magnitude.
BigInt MulMagnitudes(const BigInt& a, const BigInt& b) {
    return Magnitude(Multiply(a, b));
}

} // namespace

FixedFactor::FixedFactor(const BigInt& b, std::size_t longestOther, std::size_t transformFrom)
    : m_value(Magnitude(b)) {
    const auto w = m_value.Words();
    // The length limit is tested here because NttFactor throws above it; a null transform selects
    // the fallback.
    if (!m_value.IsZero() && w.size() >= transformFrom && longestOther >= transformFrom &&
        w.size() + longestOther <= bigint_kernels::kNttMaxLimbs)
        m_transform =
            std::make_unique<const bigint_kernels::NttFactor>(w.data(), w.size(), longestOther);
}

// Defaulted here, where NttFactor is complete, as unique_ptr needs to delete it.
FixedFactor::FixedFactor(FixedFactor&&) noexcept = default;
FixedFactor& FixedFactor::operator=(FixedFactor&&) noexcept = default;
FixedFactor::~FixedFactor() = default;

BigInt MulAddMagnitudes(const BigInt& a1, const FixedFactor& b1, const BigInt& a2,
                        const FixedFactor& b2) {
    const auto w1 = a1.Words(), w2 = a2.Words();
    const bigint_kernels::NttFactor* t1 = b1.m_transform.get();
    const bigint_kernels::NttFactor* t2 = b2.m_transform.get();
    // A zero factor leaves the other product; short factors or factors
    // prepared apart take Multiply.
    if (t1 == nullptr || t2 == nullptr || t1->Length() != t2->Length() ||
        w1.size() > t1->LongestOther() || w2.size() > t2->LongestOther() || a1.IsZero() ||
        a2.IsZero())
        return AddMagnitudes(MulMagnitudes(a1, b1.m_value), MulMagnitudes(a2, b2.m_value));
    // The extra limb takes the carry of the sum: products of 3 + 5 and 4 + 5 limbs give n = 10.
    const std::size_t n = std::max(w1.size() + t1->Size(), w2.size() + t2->Size()) + 1;
    thread_local std::vector<std::uint32_t> out;
    out.resize(n);
    bigint_kernels::MulAddNtt(w1.data(), w1.size(), *t1, w2.data(), w2.size(), *t2, out.data(), n);
    return BigInt::FromWordsLowFirst(1, out);
}
