// A page of typeset matrices as pdftoppm renders it (greyscale PGM), and
// what the LaTeX tests read from its ink: the brackets of each matrix, and
// the horizontal bands of ink between them and in the labels beside them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace doc_test {

// A vertical span of pixel rows, both ends included.
struct Band {
    int top = 0;
    int bottom = 0;
    double Centre() const { return (top + bottom) / 2.0; }
};

inline std::ostream& operator<<(std::ostream& os, const std::vector<Band>& bands) {
    for (const Band& b : bands)
        os << "[" << b.top << ", " << b.bottom << "] ";
    return os;
}

// A bracketed matrix on the page: the columns strictly between its brackets
// (less those of the bars inside it) and the rows its brackets span; its
// labels, if any, stand right of `right` within the same rows.
struct BracketedMatrix {
    int left = 0;       // the last column of the '['
    int right = 0;      // the first column of the ']'
    int rightOuter = 0; // the last column of the ']'
    Band rows;
    std::vector<int> barColumns;
};

class RenderedPage {
public:
    // A binary PGM as pdftoppm -gray writes it; nullopt when it is not one.
    static std::optional<RenderedPage> Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::string magic;
        int maxValue = 0;
        RenderedPage page;
        if (!(in >> magic >> page.m_width >> page.m_height >> maxValue) || magic != "P5" ||
            maxValue != 255 || page.m_width <= 0 || page.m_height <= 0)
            return std::nullopt;
        in.get(); // the single blank after the header
        page.m_grey.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (page.m_grey.size() != static_cast<std::size_t>(page.m_width) * page.m_height)
            return std::nullopt;
        return page;
    }

    bool Ink(int x, int y) const {
        return x >= 0 && y >= 0 && x < m_width && y < m_height &&
               static_cast<unsigned char>(m_grey[static_cast<std::size_t>(y) * m_width + x]) < 128;
    }
    int Width() const { return m_width; }

    // The matrices between a '[' and a ']' at least `minHeight` pixels
    // high, top to bottom. A bracket is a vertical stroke with ticks at both
    // ends, to the right for '[' and to the left for ']'; a stroke without
    // ticks is a bar between columns.
    std::vector<BracketedMatrix> Matrices(int minHeight) const {
        const std::vector<Stroke> strokes = Strokes(minHeight);
        std::vector<BracketedMatrix> found;
        for (const Stroke& open : strokes) {
            if (TickSide(open) != 1)
                continue;
            const Stroke* close = nullptr;
            for (const Stroke& s : strokes)
                if (s.x0 > open.x1 && TickSide(s) == -1 && Near(s.rows, open.rows) &&
                    (close == nullptr || s.x0 < close->x0))
                    close = &s;
            if (close == nullptr)
                continue;
            BracketedMatrix m{open.x1, close->x0, close->x1, open.rows, {}};
            for (const Stroke& s : strokes)
                if (s.x0 > open.x1 && s.x1 < close->x0 && TickSide(s) == 0)
                    for (int x = s.x0; x <= s.x1; ++x)
                        m.barColumns.push_back(x);
            found.push_back(std::move(m));
        }
        return found;
    }

    // The bands of ink in columns [x0, x1] (less `skip`) and rows `rows`;
    // gaps narrower than `minGap` pixels are closed, so that a fraction's
    // numerator, bar and denominator make one band.
    std::vector<Band> Bands(int x0, int x1, Band rows, int minGap,
                            const std::vector<int>& skip = {}) const {
        std::vector<Band> bands;
        int lastInk = -1;
        for (int y = rows.top; y <= rows.bottom; ++y) {
            bool ink = false;
            for (int x = x0; x <= x1 && !ink; ++x)
                ink = Ink(x, y) && std::find(skip.begin(), skip.end(), x) == skip.end();
            if (!ink)
                continue;
            if (lastInk >= 0 && y - lastInk - 1 < minGap)
                bands.back().bottom = y;
            else
                bands.push_back(Band{y, y});
            lastInk = y;
        }
        return bands;
    }

private:
    // A run of adjacent columns each holding the same vertical run of ink.
    struct Stroke {
        int x0 = 0, x1 = 0;
        Band rows;
    };

    static bool Near(Band a, Band b) {
        return std::abs(a.top - b.top) <= 2 && std::abs(a.bottom - b.bottom) <= 2;
    }

    std::vector<Stroke> Strokes(int minHeight) const {
        std::vector<Stroke> strokes;
        for (int x = 0; x < m_width; ++x)
            for (int y = 0; y < m_height;) {
                if (!Ink(x, y)) {
                    ++y;
                    continue;
                }
                const int top = y;
                while (Ink(x, y))
                    ++y;
                if (y - top < minHeight)
                    continue;
                const Band run{top, y - 1};
                auto joined = std::find_if(strokes.begin(), strokes.end(), [&](const Stroke& s) {
                    return s.x1 == x - 1 && Near(s.rows, run);
                });
                if (joined != strokes.end())
                    joined->x1 = x;
                else
                    strokes.push_back(Stroke{x, x, run});
            }
        return strokes;
    }

    // 1 when the stroke has ticks to its right at both ends, -1 to its
    // left, 0 for none.
    int TickSide(const Stroke& s) const {
        const auto ticked = [&](int x) {
            return (Ink(x, s.rows.top) || Ink(x, s.rows.top + 1)) &&
                   (Ink(x, s.rows.bottom) || Ink(x, s.rows.bottom - 1));
        };
        if (ticked(s.x1 + 3))
            return 1;
        if (ticked(s.x0 - 3))
            return -1;
        return 0;
    }

    int m_width = 0;
    int m_height = 0;
    std::string m_grey;
};

} // namespace doc_test
