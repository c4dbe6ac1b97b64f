// One keystroke of in-place editing, offscreen: the view shown in a
// 1024 x 768 window over a tape of 100 matrices of 4 x 4 fractions, an
// element under edit, and each iteration one typed character through the
// view's handler (which stores the element and lays the tape out) followed
// by a synchronous repaint. The keys alternate between '7' and Backspace, so
// the element's text stays the same length.
#include "core/arith/NumberText.h"
#include "core/matrix/FractionMatrix.h"
#include "model/VorlenDoc.h"
#include "ui/view/VorlenView.h"

#include <QApplication>
#include <array>
#include <benchmark/benchmark.h>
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

// matrix: 0 for the oldest, 1 for the newest. The element edited is the
// second of the second row.
void BM_EditKeystroke(benchmark::State& state) {
    CVorlenDoc doc;
    CVorlenView view(doc);
    view.resize(1024, 768);
    for (int k = 0; k < 100; ++k)
        doc.AppendMatrix(Fractions(k), Normal, 0);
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

    bool typed = false;
    for (auto _ : state) {
        typed = !typed;
        view.OnChar(typed ? '7' : kBackspace);
        view.viewport()->repaint();
    }
    QCoreApplication::processEvents();
    if (typed)
        view.OnChar(kBackspace);
    if (doc.m_matrices[matrix].elems[5].ToText() != before)
        state.SkipWithError("typing and Backspace did not restore the element");
    state.SetLabel(before);
}
BENCHMARK(BM_EditKeystroke)->ArgName("newest")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
