// Exact arithmetic: BigInt products, squares and gcds of large operands,
// the product's methods side by side around their thresholds, an exact
// harmonic number, and reading a long decimal.
#include "BenchData.h"

#include "core/arith/BigIntKernels.h"
#include "core/arith/NumberText.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

struct Operands {
    BigInt a, b;
};

Operands LoadOperands(int digits) {
    auto lines = ReadBenchLines("bigint_" + std::to_string(digits) + ".txt");
    return {BigInt(lines.at(0)), BigInt(lines.at(1))};
}

void BM_BigIntMultiply(benchmark::State& state) {
    const Operands op = LoadOperands(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Multiply(op.a, op.b));
}
BENCHMARK(BM_BigIntMultiply)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

void BM_BigIntSquare(benchmark::State& state) {
    const Operands op = LoadOperands(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Multiply(op.a, op.a));
}
BENCHMARK(BM_BigIntSquare)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The product of two factors of range(0) limbs by one method: 0 the
// schoolbook, 1 Karatsuba (from its threshold), 2 the transforms. For
// placing the thresholds.
void BM_ProductMethod(benchmark::State& state) {
    namespace k = bigint_kernels;
    constexpr std::size_t kNever = std::size_t(1) << 40;
    const k::MulThresholds methods[] = {{kNever, kNever}, {k::kKaratsubaThreshold, kNever}, {4, 2}};
    const auto n = static_cast<std::size_t>(state.range(0));
    std::mt19937_64 rng(n);
    k::Limbs a(n), b(n);
    for (std::size_t i = 0; i < n; ++i) {
        a[i] = static_cast<k::Limb>(rng() % k::kBase);
        b[i] = static_cast<k::Limb>(rng() % k::kBase);
    }
    a[n - 1] = b[n - 1] = 1;
    const k::MulThresholds method = methods[state.range(1)];
    for (auto _ : state)
        benchmark::DoNotOptimize(k::MulWithThresholds(a, b, method));
}
BENCHMARK(BM_ProductMethod)
    ->ArgsProduct({{64, 128, 160, 192, 256, 512, 1112}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);

void BM_BigIntGcd(benchmark::State& state) {
    const Operands op = LoadOperands(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Gcd(op.a, op.b));
}
BENCHMARK(BM_BigIntGcd)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

// A gcd whose answer is large: both operands share a factor of half their
// length, so Euclid runs through the whole length before it stops.
void BM_BigIntGcdCommonFactor(benchmark::State& state) {
    const Operands op = LoadOperands(static_cast<int>(state.range(0)));
    const BigInt half(op.a.ToText().substr(0, op.a.ToText().size() / 2));
    const BigInt x = Multiply(op.a, half), y = Multiply(op.b, half);
    for (auto _ : state)
        benchmark::DoNotOptimize(Gcd(x, y));
}
BENCHMARK(BM_BigIntGcdCommonFactor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Many gcds of mid-size numbers with one shared operand, as when an inverse
// puts its entries adj_ij / det in lowest terms: 64 numbers of `digits`
// digits, cut from the long operands, each with the same divisor.
void BM_BigIntGcdSharedOperand(benchmark::State& state) {
    const auto digits = static_cast<std::size_t>(state.range(0));
    const Operands op = LoadOperands(100000);
    const std::string a = op.a.ToText(), b = op.b.ToText();
    const BigInt shared(b.substr(0, digits));
    std::vector<BigInt> entries;
    for (std::size_t i = 0; i < 64; ++i)
        entries.emplace_back(a.substr(i * digits, digits));
    for (auto _ : state)
        for (const BigInt& e : entries)
            benchmark::DoNotOptimize(Gcd(e, shared));
}
BENCHMARK(BM_BigIntGcdSharedOperand)->Arg(60)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

// H_n = 1 + 1/2 + ... + 1/n as an exact fraction.
void BM_HarmonicNumber(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Fraction h;
        for (int k = 1; k <= n; ++k)
            h = Add(h, Fraction(BigInt(1), BigInt(k)));
        benchmark::DoNotOptimize(h);
    }
}
BENCHMARK(BM_HarmonicNumber)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_ParseLongDecimal(benchmark::State& state) {
    const auto lines = ReadBenchLines("bigint_1000.txt");
    const std::string& digits = lines.at(0);
    std::string text = "-";
    text.append(digits, 0, 400).append(".").append(digits, 400);
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseFraction(text));
}
BENCHMARK(BM_ParseLongDecimal)->Unit(benchmark::kMicrosecond);

} // namespace
