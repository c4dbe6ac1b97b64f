// A command as the user meets it: the computation on the 99 x 99 inputs,
// the relayout that follows and the repaint of the window, offscreen.
#include "BenchData.h"
#include "core/matrix/FractionMatrix.h"
#include "model/VorlenDoc.h"
#include "seams/MessageBox.h"
#include "ui/view/VorlenView.h"

#include <QPixmap>
#include <benchmark/benchmark.h>

namespace {

using Command = void (CVorlenDoc::*)();

struct Input {
    const char* file;
    int type;
};

void RunCommand(benchmark::State& state, const Input& input, Command command) {
    // The determinant answers in a message box and the adjoint may ask;
    // both are answered at once.
    const MessageBoxHandler previous = SetMessageBoxHandler([](const std::string&, unsigned type) {
        return (type & kMessageBoxButtons) == MB_OK ? IDOK : IDYES;
    });
    const FractionMatrix m = ReadBenchMatrix(input.file);
    CVorlenDoc doc;
    CVorlenView view{doc};
    view.resize(1280, 800);
    view.OnInitialUpdate();
    for (auto _ : state) {
        state.PauseTiming();
        doc.ClearAll();
        doc.AppendMatrix(m, input.type, 0);
        view.OnUpdate();
        state.ResumeTiming();
        (doc.*command)();
        benchmark::DoNotOptimize(view.viewport()->grab());
    }
    SetMessageBoxHandler(previous);
}

const Input kSquare{"int_99.txt", Normal};
const Input kAugmented{"intaug_99.txt", Augmented};

BENCHMARK_CAPTURE(RunCommand, Determinant, kSquare, &CVorlenDoc::OnDeterminant);
BENCHMARK_CAPTURE(RunCommand, Inverse, kSquare, &CVorlenDoc::OnInverse);
BENCHMARK_CAPTURE(RunCommand, Adjoint, kSquare, &CVorlenDoc::OnAdjoint);
BENCHMARK_CAPTURE(RunCommand, Rref, kSquare, &CVorlenDoc::OnRref);
BENCHMARK_CAPTURE(RunCommand, RrefAugmented, kAugmented, &CVorlenDoc::OnRref);
BENCHMARK_CAPTURE(RunCommand, UpperTriangular, kSquare, &CVorlenDoc::OnUpperTriangular);
BENCHMARK_CAPTURE(RunCommand, Transpose, kSquare, &CVorlenDoc::OnTranspose);

// The worked reduction of a system, every step appended, laid out and
// painted (the 40 x 41 one appends more than a hundred matrices and is
// answered Yes).
const Input kSystem10{"intaug_10.txt", Augmented};
const Input kSystem40{"intaug_40.txt", Augmented};
BENCHMARK_CAPTURE(RunCommand, RrefBySteps10, kSystem10, &CVorlenDoc::OnRrefBySteps)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunCommand, RrefBySteps40, kSystem40, &CVorlenDoc::OnRrefBySteps)
    ->Unit(benchmark::kMillisecond);

} // namespace
