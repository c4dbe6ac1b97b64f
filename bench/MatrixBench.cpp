// Matrix reductions on the fixed inputs of bench/data: integer matrices with
// entries in [-9, 9], their augmentations with the identity, singular
// matrices for the cofactor route of the adjoint, and fraction products.
#include "BenchData.h"

#include "core/matrix/BareissTriangular.h"
#include "core/matrix/CommonDenominator.h"
#include "core/matrix/Crt.h"
#include "core/matrix/FractionMatrix.h"
#include "core/matrix/Multimodular.h"
#include "core/matrix/SolveSystem.h"
#include "core/matrix/StepCheck.h"
#include "core/matrix/StepSearch.h"

#include <benchmark/benchmark.h>

#include <limits>
#include <random>

namespace {

std::string Name(const char* stem, const benchmark::State& state) {
    return std::string(stem) + "_" + std::to_string(state.range(0)) + ".txt";
}

void BM_Determinant(benchmark::State& state) {
    const FractionMatrix m = ReadBenchMatrix(Name("int", state));
    for (auto _ : state)
        benchmark::DoNotOptimize(m.Determinant());
}
BENCHMARK(BM_Determinant)->Arg(10)->Arg(20)->Arg(40)->Arg(99)->Unit(benchmark::kMillisecond);

// The two routes of the determinant side by side, to place the size from
// which the lifting is used: argument 1 is 1 for the lifting, 0 for every
// prime's determinant.
void BM_DeterminantRoute(benchmark::State& state) {
    const FractionMatrix m = ReadBenchMatrix(Name("int", state));
    const int dixonFrom = state.range(1) ? 1 : std::numeric_limits<int>::max();
    for (auto _ : state)
        benchmark::DoNotOptimize(multimodular::Determinant(m.Elements(), m.Rows(), dixonFrom));
}
BENCHMARK(BM_DeterminantRoute)
    ->ArgsProduct({{5, 10, 20, 40}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

void BM_Invert(benchmark::State& state) {
    const FractionMatrix m = ReadBenchMatrix(Name("int", state));
    for (auto _ : state) {
        FractionMatrix w = m;
        w.Invert();
        benchmark::DoNotOptimize(w);
    }
}
BENCHMARK(BM_Invert)->Arg(10)->Arg(20)->Arg(40)->Arg(99)->Unit(benchmark::kMillisecond);

void BM_ReduceRowEchelon(benchmark::State& state) {
    const FractionMatrix m = ReadBenchMatrix(Name("int", state));
    for (auto _ : state) {
        FractionMatrix w = m;
        w.ReduceRowEchelon();
        benchmark::DoNotOptimize(w);
    }
}
BENCHMARK(BM_ReduceRowEchelon)->Arg(10)->Arg(20)->Arg(40)->Arg(99)->Unit(benchmark::kMillisecond);

// RREF of [A | I], the route of the inverse.
void BM_ReduceRowEchelonAugmented(benchmark::State& state) {
    const FractionMatrix m = ReadBenchMatrix(Name("intaug", state));
    for (auto _ : state) {
        FractionMatrix w = m;
        w.ReduceRowEchelon();
        benchmark::DoNotOptimize(w);
    }
}
BENCHMARK(BM_ReduceRowEchelonAugmented)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Arg(99)
    ->Unit(benchmark::kMillisecond);

// RREF of a rank-deficient matrix: int_N with its last row replaced by the
// sum of its first two, so rank N - 1 and a column without pivot.
void BM_ReduceRowEchelonRankDeficient(benchmark::State& state) {
    FractionMatrix m = ReadBenchMatrix(Name("int", state));
    for (int j = 1; j <= m.Cols(); ++j)
        m.Set(m.Rows(), j, Add(m.At(1, j), m.At(2, j)));
    for (auto _ : state) {
        FractionMatrix w = m;
        w.ReduceRowEchelon();
        benchmark::DoNotOptimize(w);
    }
}
BENCHMARK(BM_ReduceRowEchelonRankDeficient)->Arg(40)->Arg(99)->Unit(benchmark::kMillisecond);

// Solve System of a rank-deficient augmented system: int_N with its last row
// the sum of its first two, its last column the right-hand side, so one
// free unknown and a direction to write out besides the reduction.
void BM_SolveLinearSystem(benchmark::State& state) {
    FractionMatrix m = ReadBenchMatrix(Name("int", state));
    for (int j = 1; j <= m.Cols(); ++j)
        m.Set(m.Rows(), j, Add(m.At(1, j), m.At(2, j)));
    for (auto _ : state)
        benchmark::DoNotOptimize(SolveLinearSystem(m, true));
}
BENCHMARK(BM_SolveLinearSystem)->Arg(10)->Arg(40)->Arg(99)->Unit(benchmark::kMillisecond);

void BM_UpperTriangular(benchmark::State& state) {
    const FractionMatrix m = ReadBenchMatrix(Name("int", state));
    for (auto _ : state) {
        FractionMatrix w = m;
        w.UpperTriangular();
        benchmark::DoNotOptimize(w);
    }
}
BENCHMARK(BM_UpperTriangular)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Arg(99)
    ->Unit(benchmark::kMillisecond);

// The integer elimination the primes replace, for comparison.
void BM_UpperTriangularBareiss(benchmark::State& state) {
    const FractionMatrix m = ReadBenchMatrix(Name("int", state));
    for (auto _ : state) {
        int interchanges = 0;
        benchmark::DoNotOptimize(
            bareiss::UpperTriangular(m.Elements(), m.Rows(), m.Cols(), &interchanges));
    }
}
BENCHMARK(BM_UpperTriangularBareiss)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Arg(99)
    ->Unit(benchmark::kMillisecond);

// The adjoint of a singular matrix: the transposed matrix of cofactors.
void BM_AdjointSingular(benchmark::State& state) {
    const FractionMatrix m = ReadBenchMatrix(Name("sing", state));
    for (auto _ : state) {
        FractionMatrix w = m;
        w.Adjoint([] { return true; });
        benchmark::DoNotOptimize(w);
    }
}
BENCHMARK(BM_AdjointSingular)->Arg(7)->Arg(8)->Arg(12)->Arg(20)->Unit(benchmark::kMillisecond);

// Random digits from a fixed seed: a number of exactly `digits` digits.
std::string Digits(std::mt19937_64& rng, int digits) {
    std::string s(1, static_cast<char>('1' + rng() % 9));
    while (static_cast<int>(s.size()) < digits)
        s += static_cast<char>('0' + rng() % 10);
    return s;
}

// The determinant of an N x N matrix of 30-digit integers of either sign.
void BM_DeterminantLongIntegers(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::mt19937_64 rng(20261215);
    FractionMatrix m(n, n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            m.Set(i, j, Fraction(BigInt((rng() % 2 ? "-" : "") + Digits(rng, 30)), BigInt(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(m.Determinant());
}
BENCHMARK(BM_DeterminantLongIntegers)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);

// The inverse of an N x N matrix of fractions with 30-digit numerators and
// denominators.
void BM_InvertLongFractions(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::mt19937_64 rng(20261216);
    FractionMatrix m(n, n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            m.Set(i, j,
                  Fraction(BigInt((rng() % 2 ? "-" : "") + Digits(rng, 30)),
                           BigInt(Digits(rng, 30))));
    for (auto _ : state) {
        FractionMatrix w = m;
        w.Invert();
        benchmark::DoNotOptimize(w);
    }
}
BENCHMARK(BM_InvertLongFractions)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

// 9 801 numerators over one denominator a few digits longer, as the inverse
// of int_N has them (11, 23, 53 and 170 digits for N = 10, 20, 40, 99): the
// batch reduction (second argument 0) or one gcd per entry (1).
void BM_OverDenominator(benchmark::State& state) {
    const int digits = static_cast<int>(state.range(0));
    std::mt19937_64 rng(20261216);
    const BigInt s(Digits(rng, digits + 5));
    std::vector<BigInt> numerators;
    for (int e = 0; e < 99 * 99; ++e)
        numerators.emplace_back((rng() % 2 ? "-" : "") + Digits(rng, digits));
    for (auto _ : state)
        benchmark::DoNotOptimize(state.range(1) == 0
                                     ? common_denominator::OverDenominator(numerators, s)
                                     : common_denominator::OverDenominatorByEntry(numerators, s));
}
BENCHMARK(BM_OverDenominator)
    ->ArgsProduct({{11, 23, 53, 170}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// Rebuilding 100 values from their residues modulo k word primes (argument
// 0), by Garner's mixed radix form (argument 1 = 0) or up the product tree
// (1), the set-up of the tables included once per 100 values.
void BM_CrtRebuild(benchmark::State& state) {
    const auto k = static_cast<std::size_t>(state.range(0));
    const bool tree = state.range(1) == 1;
    std::mt19937_64 rng(20261219);
    constexpr std::size_t kValues = 100;
    std::vector<std::uint64_t> residues(kValues * k);
    for (std::size_t i = 0; i < residues.size(); ++i)
        residues[i] = rng() % modular::WordPrime(i % k);
    for (auto _ : state) {
        const modular::Crt crt(k, tree ? 1 : std::numeric_limits<std::size_t>::max());
        for (std::size_t v = 0; v < kValues; ++v)
            benchmark::DoNotOptimize(crt.Reconstruct(&residues[v * k]));
    }
}
BENCHMARK(BM_CrtRebuild)
    ->ArgsProduct({{12, 24, 32, 48, 64, 96, 200, 800}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// The tree's rebuilding of 100 values modulo 800 primes (set-up included)
// with node products transformed from the given word count up; the largest
// transforms none. Measures FixedFactor::kTransformFrom.
void BM_FixedProducts(benchmark::State& state) {
    constexpr std::size_t k = 800, kValues = 100;
    const auto from = static_cast<std::size_t>(state.range(0));
    std::mt19937_64 rng(20261219);
    std::vector<std::uint64_t> residues(kValues * k);
    for (std::size_t i = 0; i < residues.size(); ++i)
        residues[i] = rng() % modular::WordPrime(i % k);
    for (auto _ : state) {
        const modular::Crt crt(k, 1, from);
        for (std::size_t v = 0; v < kValues; ++v)
            benchmark::DoNotOptimize(crt.Reconstruct(&residues[v * k]));
    }
}
BENCHMARK(BM_FixedProducts)
    ->Arg(8)
    ->Arg(16)
    ->Arg(24)
    ->Arg(32)
    ->Arg(48)
    ->Arg(64)
    ->Arg(96)
    ->Arg(128)
    ->Arg(256)
    ->Arg(1 << 30)
    ->Unit(benchmark::kMicrosecond);

void BM_Product(benchmark::State& state) {
    const FractionMatrix a = ReadBenchMatrix(Name("matmulA", state));
    const FractionMatrix b = ReadBenchMatrix(Name("matmulB", state));
    for (auto _ : state)
        benchmark::DoNotOptimize(Product(a, b));
}
BENCHMARK(BM_Product)->Arg(10)->Arg(40)->Arg(99)->Unit(benchmark::kMillisecond);

} // namespace

// Check Step on two 99 x 99 matrices of fractions with 20-digit numerators
// and denominators: the newest one step away (argument 0), four steps away
// (argument 1), which needs the row-equivalence test, one step clearing
// column 1 with row 1 (argument 2), the same with one entry wrong (3), and
// rows 50 to 99 cleared with row 49, so that rows 1 to 48 are tried as the
// pivot row first (4).
void BM_CheckStep(benchmark::State& state) {
    std::mt19937_64 rng(20261216);
    FractionMatrix previous(99, 99);
    for (int i = 1; i <= 99; ++i)
        for (int j = 1; j <= 99; ++j)
            previous.Set(i, j,
                         Fraction(BigInt((rng() % 2 ? "-" : "") + Digits(rng, 20)),
                                  BigInt(Digits(rng, 20))));
    FractionMatrix next = previous;
    const auto clear = [&](int pivot, int from) {
        for (int i = from; i <= 99; ++i)
            if (i != pivot)
                next.AddMultipleOfRow(i, Divide(previous.At(i, 1), previous.At(pivot, 1)).Negated(),
                                      pivot);
    };
    switch (state.range(0)) {
    case 0:
        next.AddMultipleOfRow(2, Fraction(-3), 1);
        break;
    case 1:
        next.AddMultipleOfRow(2, Fraction(-3), 1);
        next.InterchangeRows(5, 9);
        next.MultiplyRow(7, Fraction(BigInt(3), BigInt(7)));
        next.AddMultipleOfRow(40, Fraction(5), 80);
        break;
    case 3:
        clear(1, 1);
        next.Set(60, 7, Add(next.At(60, 7), Fraction(1)));
        break;
    case 4:
        clear(49, 50);
        break;
    default:
        clear(1, 1);
        break;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckStep(previous, next));
}
// The search for one step of several operations alone, on the same kind of
// matrices with rows 1 to 49 alike, rows 50 to 98 each plus row 1 and row 99
// made row 1, which no step gives: each of rows 1 to 49 is worth trying as
// the pivot row and fails on the same row. (Check Step goes on to reduce
// this singular matrix.)
void BM_StepSearchRepeatedRows(benchmark::State& state) {
    std::mt19937_64 rng(20261216);
    FractionMatrix previous(99, 99);
    for (int i = 1; i <= 99; ++i)
        for (int j = 1; j <= 99; ++j)
            previous.Set(i > 49 ? i : 1, j,
                         Fraction(BigInt((rng() % 2 ? "-" : "") + Digits(rng, 20)),
                                  BigInt(Digits(rng, 20))));
    for (int i = 2; i <= 49; ++i)
        for (int j = 1; j <= 99; ++j)
            previous.Set(i, j, previous.At(1, j));
    FractionMatrix next = previous;
    std::vector<int> changed;
    for (int i = 50; i <= 99; ++i) {
        changed.push_back(i);
        if (i < 99)
            next.AddMultipleOfRow(i, Fraction(1), 1);
    }
    for (int j = 1; j <= 99; ++j)
        next.Set(99, j, previous.At(1, j));
    for (auto _ : state)
        benchmark::DoNotOptimize(SearchStep(previous, next, changed));
}
BENCHMARK(BM_StepSearchRepeatedRows)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_CheckStep)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
