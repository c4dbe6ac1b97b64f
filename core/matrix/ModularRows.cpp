#include "core/matrix/ModularRows.h"

#include "core/arith/VectorLevel.h"
#include "core/matrix/ModularArith.h"

#ifdef VORLEN_X86_VECTORS
#include <immintrin.h>
#endif

namespace modular {

void SubtractMultipleScalar(std::uint64_t* row, const std::uint64_t* pivotRow, std::uint64_t f,
                            std::size_t from, std::size_t to, std::uint64_t p) {
    const ShoupFactor sf = MakeShoup(f, p);
    for (std::size_t j = from; j < to; ++j)
        row[j] = SubMod(row[j], MulShoup(pivotRow[j], sf, p), p);
}

#ifdef VORLEN_X86_VECTORS

namespace {

// Integers below 2^52 move between the two registers' views by way of the
// exponent of 2^52: its bit pattern with the integer in the mantissa is the
// double 2^52 + x.
__attribute__((target("avx2,fma"))) inline __m256d ToDouble(__m256i x, __m256i bias,
                                                            __m256d biasValue) {
    return _mm256_sub_pd(_mm256_castsi256_pd(_mm256_or_si256(x, bias)), biasValue);
}

__attribute__((target("avx2,fma"))) inline __m256i ToInteger(__m256d x, __m256i bias,
                                                             __m256d biasValue) {
    return _mm256_xor_si256(_mm256_castpd_si256(_mm256_add_pd(x, biasValue)), bias);
}

// f * b mod p for f, b < p < 2^50: the product is split exactly into
// h + l by FMA, the quotient estimated from h is at most one off (its error
// is below 2^50 * 3 * 2^-53 < 1), and h - q p + l is then an exact integer
// in [-p, 2p) that one correction each way brings into [0, p).
__attribute__((target("avx2,fma"))) void SubtractMultipleAvx2(std::uint64_t* row,
                                                              const std::uint64_t* pivotRow,
                                                              std::uint64_t f, std::size_t from,
                                                              std::size_t to, std::uint64_t p) {
    const __m256i bias = _mm256_set1_epi64x(0x4330000000000000LL);
    const __m256d biasValue = _mm256_set1_pd(4503599627370496.0); // 2^52
    const double pd = static_cast<double>(p);
    const __m256d vf = _mm256_set1_pd(static_cast<double>(f)), vp = _mm256_set1_pd(pd);
    const __m256d vinv = _mm256_set1_pd(1.0 / pd), zero = _mm256_setzero_pd();
    std::size_t j = from;
    for (; j + 4 <= to; j += 4) {
        const __m256d b = ToDouble(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pivotRow + j)), bias, biasValue);
        const __m256d h = _mm256_mul_pd(vf, b);
        const __m256d l = _mm256_fmsub_pd(vf, b, h);
        const __m256d q = _mm256_floor_pd(_mm256_mul_pd(h, vinv));
        __m256d r = _mm256_add_pd(_mm256_fnmadd_pd(q, vp, h), l);
        r = _mm256_add_pd(r, _mm256_and_pd(_mm256_cmp_pd(r, zero, _CMP_LT_OQ), vp));
        r = _mm256_sub_pd(r, _mm256_and_pd(_mm256_cmp_pd(r, vp, _CMP_GE_OQ), vp));
        auto* out = reinterpret_cast<__m256i*>(row + j);
        __m256d x = _mm256_sub_pd(ToDouble(_mm256_loadu_si256(out), bias, biasValue), r);
        x = _mm256_add_pd(x, _mm256_and_pd(_mm256_cmp_pd(x, zero, _CMP_LT_OQ), vp));
        _mm256_storeu_si256(out, ToInteger(x, bias, biasValue));
    }
    SubtractMultipleScalar(row, pivotRow, f, j, to, p);
}

} // namespace

void SubtractMultiple(std::uint64_t* row, const std::uint64_t* pivotRow, std::uint64_t f,
                      std::size_t from, std::size_t to, std::uint64_t p) {
    if (vector_level::LevelInForce() >= vector_level::VectorLevel::Avx2)
        SubtractMultipleAvx2(row, pivotRow, f, from, to, p);
    else
        SubtractMultipleScalar(row, pivotRow, f, from, to, p);
}

#else

void SubtractMultiple(std::uint64_t* row, const std::uint64_t* pivotRow, std::uint64_t f,
                      std::size_t from, std::size_t to, std::uint64_t p) {
    SubtractMultipleScalar(row, pivotRow, f, from, to, p);
}

#endif

} // namespace modular
