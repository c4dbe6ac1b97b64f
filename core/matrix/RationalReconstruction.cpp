/*
 * Follows Euclid's remainders of m and z down to numBound, then checks the cofactor against
 * denBound and normalises the fraction.
 */
#include "core/matrix/RationalReconstruction.h"

#include <utility>

namespace rational_reconstruction {

std::optional<Reconstructed> Reconstruct(const BigInt& z, const BigInt& m, const BigInt& numBound,
                                         const BigInt& denBound) {
    // Invariant: r_i = t_i z (mod m), from (m, 0) and (z, 1).
    BigInt r0 = m, r1 = z, t0(0), t1(1), q, r;
    // With m = 101, z = 34 and both bounds 7, the remainders 34, 33, 1 have cofactors 1, -2, 3,
    // giving 1 / 3.
    while (CompareMagnitudes(r1, numBound) > 0) {
        DivideWithRemainder(r0, r1, q, r);
        BigInt qt = Multiply(q, t1);
        qt.Negate();
        BigInt t2 = Add(t0, qt);
        r0 = std::move(r1);
        r1 = std::move(r);
        t0 = std::move(t1);
        t1 = std::move(t2);
    }
    if (t1.IsZero() || CompareMagnitudes(t1, denBound) > 0)
        return std::nullopt;
    const BigInt g = Gcd(r1, t1);
    Reconstructed f{DivideExactly(r1, g), DivideExactly(t1, g)};
    // Cofactors alternate in sign, so a negative one passes its sign to the numerator.
    if (f.denominator.Sign() < 0) {
        f.denominator.Negate();
        f.numerator.Negate();
    }
    return f;
}

} // namespace rational_reconstruction
