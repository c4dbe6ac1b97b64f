// The row update at the heart of every elimination modulo a word prime:
// row -= f * pivotRow over a range of columns. On processors with AVX2 and
// FMA (when the vector level in force, core/arith/VectorLevel.h, allows it)
// it works on four residues at once in double precision, which the
// primes' size below 2^50 allows; elsewhere it runs one residue at a time.
#pragma once

#include <cstddef>
#include <cstdint>

namespace modular {

// row[j] = (row[j] - f * pivotRow[j]) mod p for j in [from, to), with every
// residue and f below p < 2^50.
void SubtractMultiple(std::uint64_t* row, const std::uint64_t* pivotRow, std::uint64_t f,
                      std::size_t from, std::size_t to, std::uint64_t p);

// The same through the one-at-a-time path whatever the processor, for the
// tests that compare the two.
void SubtractMultipleScalar(std::uint64_t* row, const std::uint64_t* pivotRow, std::uint64_t f,
                            std::size_t from, std::size_t to, std::uint64_t p);

} // namespace modular
