// A BigInt factor that takes part in many products, prepared once.
//
// Long products go through number-theoretic transforms; a factor used in
// many of them keeps its transform, so each product transforms only the
// other factor and the result. Two products with prepared factors of the
// same length share one inverse transform when their sum is wanted.
#pragma once

#include "core/arith/BigInt.h"

#include <cstddef>
#include <memory>

namespace bigint_kernels {
class NttFactor;
}

class FixedFactor {
public:
    // From this many words of the shorter factor up, a product with a
    // prepared factor goes through its transform. Measured by
    // BM_FixedProducts.
    static constexpr std::size_t kTransformFrom = 48;

    // |b|, prepared for products with factors of up to longestOther words;
    // transformed when both reach transformFrom words (the tests pass a
    // small one).
    FixedFactor(const BigInt& b, std::size_t longestOther,
                std::size_t transformFrom = kTransformFrom);
    FixedFactor(FixedFactor&&) noexcept;
    FixedFactor& operator=(FixedFactor&&) noexcept;
    ~FixedFactor();

    // |b|.
    const BigInt& Value() const { return m_value; }
    bool Transformed() const { return m_transform != nullptr; }

    // |a1| |b1| + |a2| |b2|, the same value whatever the preparation: through
    // the transforms when both are transformed at one length and the a's are
    // within their longest other factors, else by Multiply.
    friend BigInt MulAddMagnitudes(const BigInt& a1, const FixedFactor& b1, const BigInt& a2,
                                   const FixedFactor& b2);

private:
    BigInt m_value;
    std::unique_ptr<const bigint_kernels::NttFactor> m_transform;
};
