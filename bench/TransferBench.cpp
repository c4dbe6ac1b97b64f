// Matrices in and out as text: Paste Matrix of the largest matrix there is,
// 99 x 99 entries of 20-digit fractions, and Copy Tape as LaTeX of a tape
// of 100 labelled matrices.
#include "core/matrix/FractionMatrix.h"
#include "model/ElemMatrix.h"
#include "model/LatexTape.h"
#include "model/MatrixReader.h"
#include "model/MatrixWriter.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

std::string Digits(std::mt19937_64& rng, int n) {
    std::string d(1, static_cast<char>('1' + rng() % 9));
    for (int i = 1; i < n; ++i)
        d += static_cast<char>('0' + rng() % 10);
    return d;
}

// rows x cols entries p/q, p and q of `digits` digits, about half negative.
FractionMatrix FractionEntries(std::mt19937_64& rng, int rows, int cols, int digits) {
    FractionMatrix m(rows, cols);
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= cols; ++j) {
            const Fraction v(BigInt(Digits(rng, digits)), BigInt(Digits(rng, digits)));
            m.Set(i, j, rng() % 2 ? v : v.Negated());
        }
    return m;
}

// The clipboard's text as a spreadsheet would give it, read and turned into
// the matrix the tape keeps.
void BM_PasteMatrix(benchmark::State& state) {
    std::mt19937_64 rng{2026};
    const int n = static_cast<int>(state.range(0));
    const std::string text = MatrixAsText(ElemMatrix(FractionEntries(rng, n, n, 20), Normal, 0));
    for (auto _ : state) {
        MatrixReading reading = ReadMatrixText(text);
        benchmark::DoNotOptimize(ElemMatrix(reading.matrix, Normal, 0));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PasteMatrix)->Arg(10)->Arg(99)->Unit(benchmark::kMillisecond);

// 100 matrices of 10 x 11 (Augmented) 20-digit fractions, each with a row
// operation's labels beside two rows.
void BM_CopyTapeAsLatex(benchmark::State& state) {
    std::mt19937_64 rng{2027};
    std::vector<ElemMatrix> tape;
    for (int k = 0; k < state.range(0); ++k) {
        ElemMatrix m(FractionEntries(rng, 10, 11, 20), Augmented, 1);
        m.labels[1] = "R2-3/2R1";
        m.labels[4] = "5/7R5";
        tape.push_back(std::move(m));
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string latex = TapeAsLatex(tape);
        bytes = latex.size();
        benchmark::DoNotOptimize(latex.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CopyTapeAsLatex)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
