// Matrix reductions on the fixed inputs of bench/data: integer matrices with
// entries in [-9, 9], their augmentations with the identity, singular
// matrices for the cofactor route of the adjoint, and fraction products.
#include "BenchData.h"

#include "matrix/FractionMatrix.h"

#include <benchmark/benchmark.h>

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

void BM_UpperTriangular(benchmark::State& state) {
    const FractionMatrix m = ReadBenchMatrix(Name("int", state));
    for (auto _ : state) {
        FractionMatrix w = m;
        w.UpperTriangular();
        benchmark::DoNotOptimize(w);
    }
}
BENCHMARK(BM_UpperTriangular)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);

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

void BM_Product(benchmark::State& state) {
    const FractionMatrix a = ReadBenchMatrix(Name("matmulA", state));
    const FractionMatrix b = ReadBenchMatrix(Name("matmulB", state));
    for (auto _ : state)
        benchmark::DoNotOptimize(Product(a, b));
}
BENCHMARK(BM_Product)->Arg(10)->Arg(40)->Arg(99)->Unit(benchmark::kMillisecond);

} // namespace
