// x * m ± y * n in one pass over both operands: the numerator of a sum of
// fractions when one denominator is a single word, without the products and
// the sum as three separate numbers.
#include "core/arith/KernelPrimitives.h"

#include <algorithm>
#include <cassert>
#include <type_traits>
#include <utility>

namespace bigint_kernels {

namespace {

// out = x * m + y * n. Each column's products P_i = x_i m + y_i n are below
// 2 B^2 (B the base) and are split, independently of one another, into
// l_i + h0_i B + h1_i B^2 with l_i, h0_i < B and h1_i <= 1. Limb i of the
// result then gathers l_i + h0_(i-1) + h1_(i-2) and the carry, at most 2B,
// so the only chain from one limb to the next is an addition and two
// comparisons; the divisions by the base overlap across columns.
template <bool kUnitM, bool kUnitN>
void AddCombinationLoop(const Limb* x, std::size_t nx, std::uint64_t m, const Limb* y,
                        std::size_t ny, std::uint64_t n, Limbs& out) {
    const std::size_t len = std::max(nx, ny), common = std::min(nx, ny);
    out.resize(len + 2);
    Limb* o = out.data();
    std::uint64_t carry = 0, h0Prev = 0, h1Prev = 0, h1PrevPrev = 0;
    auto column = [&](std::size_t i, std::uint64_t products) {
        const std::uint64_t h = products / kBase, l = products - h * kBase;
        const std::uint64_t h1 = h >= kBase, h0 = h - h1 * kBase;
        const std::uint64_t sum = l + h0Prev + h1PrevPrev + carry;
        carry = std::uint64_t(sum >= kBase) + std::uint64_t(sum >= 2 * std::uint64_t(kBase));
        o[i] = Limb(sum - carry * kBase);
        h1PrevPrev = h1Prev;
        h1Prev = h1;
        h0Prev = h0;
    };
    auto times = [](std::uint64_t v, std::uint64_t factor, auto unit) {
        return decltype(unit)::value ? v : v * factor;
    };
    using UnitM = std::bool_constant<kUnitM>;
    using UnitN = std::bool_constant<kUnitN>;
    for (std::size_t i = 0; i < common; ++i)
        column(i, times(x[i], m, UnitM{}) + times(y[i], n, UnitN{}));
    for (std::size_t i = common; i < nx; ++i)
        column(i, times(x[i], m, UnitM{}));
    for (std::size_t i = common; i < ny; ++i)
        column(i, times(y[i], n, UnitN{}));
    column(len, 0);
    column(len + 1, 0);
    assert(carry == 0 && h0Prev == 0 && h1Prev == 0 && h1PrevPrev == 0);
    Trim(out);
}

// x + y. Limb i of the sum is x_i + y_i, less the base when that reaches
// it, plus the carry out of column i - 1; that carry depends on the
// column's own limbs only unless its sum is the largest limb and a carry
// comes in, so every column is formed independently of the others (the
// compiler vectorises the loop), and a carry that ripples on (rare, but
// all-9s numbers have them) sends the sum through the column-by-column
// addition.
void AddPlain(const Limb* x, std::size_t nx, const Limb* y, std::size_t ny, Limbs& out) {
    if (nx < ny) {
        std::swap(x, y);
        std::swap(nx, ny);
    }
    out.resize(nx + 1);
    Limb* o = out.data();
    Limb ripples = 0;
    if (ny != 0) {
        const Limb sum = x[0] + y[0];
        o[0] = sum >= kBase ? sum - kBase : sum;
    }
    for (std::size_t i = 1; i < ny; ++i) {
        const Limb sum = x[i] + y[i], below = x[i - 1] + y[i - 1];
        const Limb v = (sum >= kBase ? sum - kBase : sum) + (below >= kBase ? 1 : 0);
        ripples |= v == kBase ? 1 : 0;
        o[i] = v;
    }
    Limb carryOut = ny != 0 && x[ny - 1] + y[ny - 1] >= kBase;
    if (ripples != 0) {
        carryOut = 0;
        for (std::size_t i = 0; i < ny; ++i) {
            const Limb sum = x[i] + y[i] + carryOut;
            carryOut = sum >= kBase;
            o[i] = carryOut ? sum - kBase : sum;
        }
    }
    std::copy(x + ny, x + nx, o + ny);
    o[nx] = 0;
    AddInto(o + ny, nx + 1 - ny, &carryOut, 1);
    Trim(out);
}

void AddCombination(const Limb* x, std::size_t nx, std::uint64_t m, const Limb* y, std::size_t ny,
                    std::uint64_t n, Limbs& out) {
    // A factor of 1 drops its products; the sum of two plain operands is an
    // addition, as in a harmonic sum's steps.
    if (m == 1 && n == 1)
        AddPlain(x, nx, y, ny, out);
    else if (m == 1)
        AddCombinationLoop<true, false>(x, nx, m, y, ny, n, out);
    else if (n == 1)
        AddCombinationLoop<false, true>(x, nx, m, y, ny, n, out);
    else
        AddCombinationLoop<false, false>(x, nx, m, y, ny, n, out);
}

// The same for x * m - y * n: columns between -10^18 and 10^18 + 10^9, the
// carry taken as the floor of the column over the base. A negative total
// leaves a borrow out of the top, and the magnitude is then found by
// subtracting the limbs from the borrowed power of the base.
bool SubtractCombination(const Limb* x, std::size_t nx, std::uint64_t m, const Limb* y,
                         std::size_t ny, std::uint64_t n, Limbs& out) {
    const std::size_t len = std::max(nx, ny);
    out.resize(len + 2);
    Limb* o = out.data();
    const auto base = std::int64_t(kBase);
    std::int64_t carry = 0;
    for (std::size_t i = 0; i < len; ++i) {
        const std::uint64_t xi = i < nx ? x[i] : 0, yi = i < ny ? y[i] : 0;
        const std::int64_t v = std::int64_t(xi * m) - std::int64_t(yi * n) + carry;
        std::int64_t q = v / base, r = v - q * base;
        if (r < 0) {
            r += base;
            --q;
        }
        o[i] = Limb(r);
        carry = q;
    }
    if (carry >= 0) {
        o[len] = Limb(carry % base);
        o[len + 1] = Limb(carry / base);
        Trim(out);
        return false;
    }
    // The value is carry * B^len + L with 0 <= L < B^len and carry < 0: its
    // magnitude is (-carry) * B^len - L.
    Limb borrow = 0;
    for (std::size_t i = 0; i < len; ++i) {
        const std::int64_t d = -std::int64_t(o[i]) - borrow;
        borrow = d < 0;
        o[i] = Limb(borrow ? d + base : d);
    }
    const std::int64_t top = -carry - borrow;
    assert(top >= 0 && top < base);
    o[len] = Limb(top);
    o[len + 1] = 0;
    Trim(out);
    return true;
}

} // namespace

bool CombineLimbs(const Limb* x, std::size_t nx, std::uint64_t m, const Limb* y, std::size_t ny,
                  std::uint64_t n, bool subtract, Limbs& out) {
    assert(m < kBase && n < kBase);
    if (!subtract) {
        AddCombination(x, nx, m, y, ny, n, out);
        return false;
    }
    return SubtractCombination(x, nx, m, y, ny, n, out);
}

} // namespace bigint_kernels
