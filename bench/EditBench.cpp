// One keystroke of in-place editing, offscreen: the view shown in a
// 1024 x 768 window over a tape of 100 matrices of 4 x 4 fractions, an
// element under edit, and each iteration one typed character through the
// view's handler (which stores the element and lays the tape out) followed
// by a synchronous repaint. The keys alternate between '7' and Backspace, so
// the element's text stays the same length. With autosave on, the window's
// autosave keeps a recovery copy at its shortest interval (0.1 s), and the
// events are handled after each key in both cases, so that its timers run
// among the keystrokes as they do for the user: the keystrokes that take
// the copy of the tape pay for it here.
#include "app/Autosave.h"
#include "core/arith/NumberText.h"
#include "core/matrix/FractionMatrix.h"
#include "edit/EditState.h"
#include "model/Archive.h"
#include "model/VorlenDoc.h"
#include "ui/view/VorlenView.h"

#include <QApplication>
#include <QTemporaryDir>
#include <array>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

constexpr std::array<const char*, 20> kFractions{
    "-17/23", "5/9",   "31/7",  "-2/11", "13/4",  "-8/15",  "19/6", "-3/29",  "41/13", "-7/12",
    "11/17",  "-23/5", "29/31", "-1/19", "37/10", "-43/21", "2/3",  "-53/27", "47/8",  "-5/37"};

// Matrix `seed`: the fractions above, taken from a different place each time.
FractionMatrix Fractions(int seed) {
    FractionMatrix m(4, 4);
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
            m.Set(i, j,
                  ParseFraction(kFractions[static_cast<std::size_t>(seed * 3 + i * 4 + j) %
                                           kFractions.size()]));
    return m;
}

constexpr unsigned kBackspace = 8;

// The tape of 100 matrices.
void FillTape(CVorlenDoc& doc) {
    for (int k = 0; k < 100; ++k)
        doc.AppendMatrix(Fractions(k), Normal, 0);
}

// newest: 0 for the oldest matrix, 1 for the newest. The element edited is
// the second of the second row. autosave: 1 for on.
void BM_EditKeystroke(benchmark::State& state) {
    CVorlenDoc doc;
    CVorlenView view(doc);
    view.resize(1024, 768);
    FillTape(doc);
    QTemporaryDir recovery;
    std::unique_ptr<CAutosave> autosave;
    if (state.range(1) != 0)
        autosave = std::make_unique<CAutosave>(
            doc, recovery.path(), AutosaveSetting{true, std::chrono::milliseconds(100)});
    view.OnInitialUpdate();
    view.show();
    QCoreApplication::processEvents();
    view.viewport()->repaint();

    const std::size_t matrix = state.range(0) == 0 ? 0 : doc.m_matrices.size() - 1;
    const Elem& e = doc.m_matrices[matrix].elems[5];
    const std::string before = e.ToText();
    const ElemBox& box = *view.Layout().Box(static_cast<int>(matrix), 5);
    const QPoint scroll = view.GetDeviceScrollPosition();
    view.OnLButtonDown(CPoint{box.x - scroll.x(), box.y - scroll.y()});
    view.OnLButtonDblClk();
    if (!view.IsEditing()) {
        state.SkipWithError("the double-click did not start editing");
        return;
    }
    // The double-click selected the whole text: the keys go after it, so
    // that '7' and Backspace leave it as it was.
    view.OnKeyDown(VK_END, false);

    bool typed = false;
    for (auto _ : state) {
        typed = !typed;
        view.OnChar(typed ? '7' : kBackspace);
        view.viewport()->repaint();
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    if (typed)
        view.OnChar(kBackspace);
    if (doc.m_matrices[matrix].elems[5].ToText() != before)
        state.SkipWithError("typing and Backspace did not restore the element");
    state.SetLabel(autosave ? before + ", " + std::to_string(autosave->Posts()) + " copies"
                            : before);
}
BENCHMARK(BM_EditKeystroke)
    ->ArgNames({"newest", "autosave"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond);

// What autosave does on the window's thread when it takes a copy: the
// document of 100 matrices turned into the bytes of its file.
void BM_AutosaveSnapshot(benchmark::State& state) {
    CVorlenDoc doc;
    FillTape(doc);
    std::size_t size = 0;
    for (auto _ : state) {
        Archive ar;
        doc.Serialize(ar);
        size = ar.Bytes().size();
        benchmark::DoNotOptimize(size);
    }
    state.SetLabel(std::to_string(size) + " bytes");
}
BENCHMARK(BM_AutosaveSnapshot)->Unit(benchmark::kMicrosecond);

} // namespace
