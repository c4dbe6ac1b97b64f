/*
 * Clears denominators one row at a time, keeping each row's multiplier and their product so that
 * the scaling can be undone.
 */
#include "core/matrix/ScaledRows.h"

#include "core/matrix/CancelToken.h"

#include <cstddef>
#include <utility>

ScaledRows ScaleRowsToIntegers(const std::vector<Fraction>& elements, int rows, int cols) {
    const auto nr = static_cast<std::size_t>(rows), nc = static_cast<std::size_t>(cols);
    ScaledRows s;
    s.a.reserve(nr * nc);
    s.scale = BigInt(1);
    for (std::size_t i = 0; i < nr; ++i) {
        CheckCancelled();
        const Fraction* row = elements.data() + i * nc;
        BigInt lcm(1);
        for (std::size_t j = 0; j < nc; ++j) {
            const BigInt& d = row[j].Den();
            // Only the factors of d that lcm lacks are multiplied in: denominators 4 and 6 give 4,
            // then 4 * (6 / 2) = 12.
            if (!d.IsOneMagnitude())
                lcm = Multiply(lcm, DivideMagnitudes(d, Gcd(lcm, d)));
        }
        for (std::size_t j = 0; j < nc; ++j)
            s.a.push_back(lcm.IsOneMagnitude()
                              ? row[j].Num()
                              : Multiply(row[j].Num(), DivideMagnitudes(lcm, row[j].Den())));
        // Must come before the next line, which moves lcm away.
        s.scale = Multiply(s.scale, lcm);
        s.rowLcm.push_back(std::move(lcm));
    }
    return s;
}
