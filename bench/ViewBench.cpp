// Laying out and painting the tape, offscreen: a long tape of small
// fraction matrices, and one large matrix.
#include "core/matrix/FractionMatrix.h"
#include "model/VorlenDoc.h"
#include "ui/view/VorlenView.h"

#include <QApplication>
#include <QPixmap>
#include <benchmark/benchmark.h>

namespace {

// Times laying out and painting a tape in a view of fixed size, and holds the main function that
// runs the benchmarks. Each benchmark builds its tape outside the timed loop, then repeats one
// view call on it. Entries come from formulas with no random part, so runs are comparable.
FractionMatrix SmallFractions(int seed) {
    FractionMatrix m(4, 4);
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
            m.Set(i, j,
                  Fraction(BigInt((seed * 7 + i * 5 + j * 3) % 19 - 9),
                           BigInt(1 + (seed + i * j) % 7)));
    return m;
}

// The view refers to the document, so doc is declared first: it is built before the view and
// destroyed after it.
struct Tape {
    CVorlenDoc doc;
    CVorlenView view{doc};
    explicit Tape(int matrices, int size) {
        view.resize(1280, 800);
        for (int k = 0; k < matrices; ++k) {
            FractionMatrix m = size == 4 ? SmallFractions(k) : FractionMatrix(size, size);
            // Larger sizes use one formula without k; denominators run from 1 to 5, never zero.
            // Entry (1, 1) is (48 % 19 - 9) / (1 + 2 % 5) = 1/3.
            if (size != 4)
                for (int i = 1; i <= size; ++i)
                    for (int j = 1; j <= size; ++j)
                        m.Set(
                            i, j,
                            Fraction(BigInt((i * 31 + j * 17) % 19 - 9), BigInt(1 + (i + j) % 5)));
            doc.AppendMatrix(m, Normal, 0);
        }
        view.OnInitialUpdate();
    }
};

void BM_LayoutTape(benchmark::State& state) {
    Tape tape(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        tape.view.OnUpdate();
}
BENCHMARK(BM_LayoutTape)
    ->Args({100, 4})
    ->Args({1000, 4})
    ->Args({1, 99})
    ->Unit(benchmark::kMillisecond);

void BM_PaintTape(benchmark::State& state) {
    Tape tape(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(tape.view.viewport()->grab());
}
BENCHMARK(BM_PaintTape)
    ->Args({100, 4})
    ->Args({1000, 4})
    ->Args({1, 99})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Must run before QApplication is constructed, which reads the variable. A platform already
    // chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
