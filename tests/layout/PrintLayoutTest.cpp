// Where the tape goes on paper: the page measures read from a printable
// area in millimetres, the tape's measures, and the division into pages.
#include "layout/PrintLayout.h"
#include "support/TapeTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace view_test;
using namespace printing;

// A tape of 2-column matrices with these row counts.
std::vector<ElemMatrix> TapeOfRows(const std::vector<int>& rows) {
    std::vector<ElemMatrix> tape;
    for (int r : rows)
        tape.emplace_back(FractionMatrix(r, 2), Normal, 0);
    return tape;
}

TEST(PrintLayout, PageSizeIsWholeMillimetresInHundredthsOfAnInch) {
    const struct {
        double widthMm, heightMm;
        int H, V;
    } cases[] = {
        {254, 254, 1000, 1000}, {216, 279, 850, 1098},     {210, 297, 826, 1169},
        {204, 254, 803, 1000},  {215.9, 279.4, 850, 1098}, {253.6, 0.4, 1000, 0},
        {0, 0, 0, 0},           {-3, 25.4, 0, 98},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.widthMm << " x " << c.heightMm);
        const PageSize page = PageSizeFromMillimetres(c.widthMm, c.heightMm);
        EXPECT_EQ(page.H, c.H);
        EXPECT_EQ(page.V, c.V);
    }
}

TEST(PrintLayout, TapeIsMeasuredByItsWidestAndTallestMatrix) {
    std::vector<ElemMatrix> tape;
    EXPECT_EQ(MeasureTape(tape).W, 0);
    EXPECT_EQ(MeasureTape(tape).R, 0);
    tape.push_back(Matrix("1 2 3; 4 5 6"));  // 2 rows, narrow elements
    tape.push_back(Matrix(Digits(30)));      // 1 row, W = 8 x 30 + 20
    tape.push_back(Matrix("1; 2; 3; 4; 5")); // 5 rows
    const TapeSize size = MeasureTape(tape);
    EXPECT_EQ(size.W, 260);
    EXPECT_EQ(size.R, 170);
}

struct PaginationCase {
    friend void PrintTo(const PaginationCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::vector<int> rows;
    int V;
    std::vector<int> starts;
};

class Pagination : public ::testing::TestWithParam<PaginationCase> {};

TEST_P(Pagination, SplitsTheTapeWithoutCuttingAMatrix) {
    const PaginationCase& c = GetParam();
    EXPECT_EQ(Paginate(TapeOfRows(c.rows), c.V), c.starts);
}

// Heights count from 30 and each matrix adds 34 per row and 23; a matrix
// whose count reaches V opens the next page, whose count starts again at
// 34 x rows + 53.
INSTANTIATE_TEST_SUITE_P(
    Tapes, Pagination,
    ::testing::Values(
        PaginationCase{"EmptyTapeHasOneEmptyPage", {}, 1000, {0, 0}},
        // 30 -> 155 -> 280 -> 405
        PaginationCase{"ThreeThreeRowMatricesOnOnePage", {3, 3, 3}, 1000, {0, 3}},
        PaginationCase{"CountJustBelowTheHeightStays", {3, 3, 3}, 406, {0, 3}},
        PaginationCase{"CountReachingTheHeightMoves", {3, 3, 3}, 405, {0, 2, 3}},
        // ... 905 -> 1030: the eighth opens page 2.
        PaginationCase{"EighthMatrixOpensPageTwo", {3, 3, 3, 3, 3, 3, 3, 3}, 1000, {0, 7, 8}},
        // 155, 280 | 155, 280 | 155: each new page counts from 155.
        PaginationCase{"CountRestartsOnTheNewPage", {3, 3, 3, 3, 3}, 300, {0, 2, 4, 5}},
        // 223, 280 | 121 (2 rows: 68 + 53)
        PaginationCase{"MixedHeights", {5, 1, 2}, 300, {0, 2, 3}},
        PaginationCase{"OneMatrixPerPage", {20, 20, 20}, 800, {0, 1, 2, 3}},
        // A matrix too tall for any page (refused before paginating) would
        // stand alone: no page is ever left empty.
        PaginationCase{"TooTallStandsAlone", {1, 40, 1}, 500, {0, 1, 2, 3}},
        PaginationCase{"TooTallFirst", {40, 1}, 500, {0, 1, 2}}),
    ByName());

// The size checks refuse a matrix taller than V - 55 before the tape is
// divided; every tape that passes them gets full pages that each fit, and
// no empty page.
TEST(Pagination, EveryTapeThatPassesTheSizeCheckFitsItsPages) {
    std::mt19937 random(12);
    const int runs = 2000 * test_support::Multiplier();
    for (int run = 0; run < runs; ++run) {
        const int V = std::uniform_int_distribution<>(90, 2500)(random);
        const int maxRows = (V - 55) / 34;
        if (maxRows < 1)
            continue;
        std::vector<int> rows(std::uniform_int_distribution<>(0, 40)(random));
        for (int& r : rows)
            r = std::uniform_int_distribution<>(1, std::min(maxRows, 30))(random);
        const std::vector<ElemMatrix> tape = TapeOfRows(rows);
        ASSERT_LE(MeasureTape(tape).R, V - kHeightMargin);

        const std::vector<int> starts = Paginate(tape, V);
        SCOPED_TRACE(testing::Message() << "V " << V << ", " << rows.size() << " matrices");
        ASSERT_GE(starts.size(), 2u);
        ASSERT_EQ(starts.front(), 0);
        ASSERT_EQ(starts.back(), static_cast<int>(rows.size()));
        for (std::size_t p = 1; p < starts.size(); ++p) {
            if (!rows.empty()) {
                ASSERT_LT(starts[p - 1], starts[p]) << "page " << p << " is empty";
            }
            int height = kPageStartY;
            for (int i = starts[p - 1]; i < starts[p]; ++i)
                height += 34 * rows[static_cast<std::size_t>(i)] + kMatrixGap;
            ASSERT_LT(height, V) << "page " << p << " overflows";
            if (p + 1 < starts.size()) {
                ASSERT_GE(height + 34 * rows[static_cast<std::size_t>(starts[p])] + kMatrixGap, V)
                    << "the first matrix of page " << p + 1 << " would have fitted on page " << p;
            }
        }
    }
}

} // namespace
