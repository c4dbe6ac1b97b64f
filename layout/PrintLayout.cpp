#include "layout/PrintLayout.h"

#include "layout/DrawingConstants.h"

#include <algorithm>
#include <cmath>

namespace printing {

TapeSize MeasureTape(const std::vector<ElemMatrix>& tape) {
    TapeSize size;
    for (const ElemMatrix& m : tape) {
        size.W = std::max(size.W, LayOutColumns(m).totalWidth);
        size.R = std::max(size.R, drawing::kRowPitch * m.rows);
    }
    return size;
}

PageSize PageSizeFromMillimetres(double widthMm, double heightMm) {
    // Whole millimetres, as a printer reports its printable size, then
    // hundredths of an inch.
    const auto hundredths = [](double mm) {
        const long wholeMm = std::lround(std::max(0.0, mm));
        return static_cast<int>(wholeMm * 1000 / 254);
    };
    return PageSize{hundredths(heightMm), hundredths(widthMm)};
}

std::vector<int> Paginate(const std::vector<ElemMatrix>& tape, int V) {
    // Page 1, empty so far.
    std::vector<int> starts{0, 0};
    int y = kPageStartY;
    for (std::size_t j = 0; j < tape.size(); ++j) {
        const int height = drawing::kRowPitch * tape[j].rows;
        y += height + kMatrixGap;
        const bool pageHasMatrices = starts.back() > starts[starts.size() - 2];
        if (y >= V && pageHasMatrices) {
            // Matrix j opens a new page. (A page never stays empty: a
            // matrix too tall for any page, which the size checks refuse
            // before this, would stand alone on one.)
            starts.push_back(starts.back());
            y = height + kPageStartY + kMatrixGap;
        }
        starts.back() = static_cast<int>(j) + 1;
    }
    return starts;
}

std::vector<PagePlace> PlacePage(const std::vector<ElemMatrix>& tape,
                                 const std::vector<int>& starts, int page, int centreX) {
    std::vector<PagePlace> places;
    const int n = static_cast<int>(tape.size());
    const int pages = static_cast<int>(starts.size()) - 1;
    if (n == 0 || page < 1 || page > pages)
        return places;
    const int first = std::max(0, starts[static_cast<std::size_t>(page - 1)]);
    const int end = std::min(n, starts[static_cast<std::size_t>(page)]);
    int y = kFirstRowY;
    for (int i = first; i < end; ++i) {
        const ElemMatrix& m = tape[static_cast<std::size_t>(i)];
        places.push_back({i, PlaceMatrix(m, centreX, y, YDirection::Up, false)});
        PlaceCaption(m, 2 * centreX - kWidthMargin, places.back().place);
        y -= drawing::kRowPitch * m.rows + kMatrixGap;
    }
    return places;
}

} // namespace printing
