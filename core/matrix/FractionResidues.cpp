/*
 * Reduces several fraction matrices modulo one shared word prime. The primes are tried in order,
 * and one that divides a denominator in one matrix is dropped for all of them, so the residues
 * handed back can be combined across matrices.
 */
#include "core/matrix/FractionResidues.h"

#include "core/matrix/Crt.h"
#include "core/matrix/ModularArith.h"

#include <cstddef>

namespace {

// The entries of m modulo p; false when p divides a denominator.
bool ResiduesOf(const FractionMatrix& m, std::uint64_t p, std::vector<std::uint64_t>& out) {
    using namespace modular;
    const std::vector<Fraction>& entries = m.Elements();
    out.resize(entries.size());
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const std::uint64_t den = Residue(entries[k].Den(), p);
        if (den == 0)
            return false;
        const std::uint64_t num = Residue(entries[k].Num(), p);
        // A fraction becomes num * den^-1: modulo 7, 3/2 gives 3 * 4 = 12, which is 5. Integer
        // entries skip the inversion.
        out[k] = den == 1 ? num : MulMod(num, InvMod(den, p), p);
    }
    return true;
}

} // namespace

std::optional<MatrixResidues>
ResiduesModuloAPrime(std::initializer_list<const FractionMatrix*> ms) {
    for (std::size_t i = 0; i < 4; ++i) {
        MatrixResidues r;
        r.prime = modular::WordPrime(i);
        r.of.resize(ms.size());
        bool usable = true;
        std::size_t k = 0;
        for (const FractionMatrix* m : ms)
            usable = usable && ResiduesOf(*m, r.prime, r.of[k++]);
        if (usable)
            return r;
    }
    return std::nullopt;
}
