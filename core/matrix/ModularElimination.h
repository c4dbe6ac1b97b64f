// Elimination over the integers modulo a word-size prime p: the determinant
// and the adjugate of an n x n matrix of residues given row-major. The
// adjugate's entries are polynomials in the matrix entries, so the adjugate
// of the residues is the residue of the adjugate for every p, whatever the
// rank modulo p: no prime can be unlucky for it.
#pragma once

#include <cstdint>
#include <vector>

namespace modular {

// det(a) mod p; a is used as working space.
std::uint64_t DeterminantInPlace(std::vector<std::uint64_t>& a, int n, std::uint64_t p);

// adj(a) mod p into `adjugate` (n x n, row-major); returns det(a) mod p.
// Rank n: det * a^-1. Rank n - 1: mu * x * y^T with a x = 0, y^T a = 0 and
// mu fixed by one cofactor. Lower rank: zero.
std::uint64_t Adjugate(const std::vector<std::uint64_t>& a, int n, std::uint64_t p,
                       std::vector<std::uint64_t>& adjugate);

} // namespace modular
