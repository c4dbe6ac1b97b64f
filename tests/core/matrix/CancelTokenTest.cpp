// Cancelling a computation: the token a thread installs makes every kernel
// of the operation commands throw Cancelled at its next check, and nothing
// else does. The same token carries how far the long kernels have come.
#include "support/MatrixTestSupport.h"

#include "core/matrix/BareissTriangular.h"
#include "core/matrix/CancelToken.h"
#include "core/matrix/CertifiedEchelon.h"
#include "core/matrix/FractionFree.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using matrix_test::ByName;
using matrix_test::M;

TEST(CancelScope, ChecksOnlyTheTokenOfItsOwnThreadWhileItLasts) {
    EXPECT_NO_THROW(CheckCancelled()) << "no token installed";
    CancelToken idle, cancelled;
    cancelled.Cancel();
    {
        const CancelScope outer(idle);
        EXPECT_NO_THROW(CheckCancelled());
        {
            const CancelScope inner(cancelled);
            EXPECT_THROW(CheckCancelled(), Cancelled);
            // Another thread has no token of its own.
            bool threw = false;
            std::thread other([&threw] {
                try {
                    CheckCancelled();
                } catch (const Cancelled&) {
                    threw = true;
                }
            });
            other.join();
            EXPECT_FALSE(threw);
        }
        EXPECT_NO_THROW(CheckCancelled()) << "the outer token is back";
        idle.Cancel();
        EXPECT_THROW(CheckCancelled(), Cancelled) << "a token set after it was installed";
    }
    EXPECT_NO_THROW(CheckCancelled()) << "no token after the scopes";
}

// A 30-digit entry: the products and eliminations leave the word paths.
const std::string kLong = "123456789012345678901234567890";

struct KernelCase {
    std::string name;
    std::string matrix;
    std::function<void(FractionMatrix&)> run;
};

class KernelCancellation : public ::testing::TestWithParam<KernelCase> {};

TEST_P(KernelCancellation, ThrowsWithTheTokenSetAndRunsWithout) {
    const KernelCase& c = GetParam();
    FractionMatrix m = M(c.matrix);
    CancelToken token;
    token.Cancel();
    {
        const CancelScope scope(token);
        EXPECT_THROW(c.run(m), Cancelled);
    }
    FractionMatrix again = M(c.matrix);
    EXPECT_NO_THROW(c.run(again));
}

const std::string kSquare = "2 1 0 3; 1 -1 2 0; 0 3 1/2 1; 1 0 1 2";
// Rank 6 of 7: the adjoint's rank-deficient route.
const std::string kSingular = "1 2 3 4 5 6 7; 2 4 6 8 10 12 14; 1 0 0 0 0 0 1; 0 1 0 0 0 1 0;"
                              "0 0 1 0 1 0 0; 0 0 0 1 0 0 0; 3 1 4 1 5 9 2";
const std::string kWide = "0 2 4 1/3 5; 0 1 2 1 1; 0 3 6 4/3 6; 1 1 1 1 1";
// Large enough for the upper triangular form to go through the primes.
const std::string kEightByNine = "0 2 4 1/3 5 1 0 2 1; 0 1 2 1 1 3 1 0 2; 0 3 6 4/3 6 1 1 1 1;"
                                 "1 1 1 1 1 2 3 4 5; 2 0 1 0 3 0 1 0 7; 5 4 3 2 1 0 1 2 3;"
                                 "1 -1 1 -1 1 -1 1 -1 1; 9 8 7 6 5 4 3 2 1";
const std::string kLongSquare =
    kLong + " 1 -" + kLong + "; 7 " + kLong + "/11 3; -" + kLong + " 2 " + kLong;

const KernelCase kKernels[] = {
    {"Determinant", kSquare, [](FractionMatrix& m) { (void)m.Determinant(); }},
    {"DeterminantLongEntries", kLongSquare, [](FractionMatrix& m) { (void)m.Determinant(); }},
    {"Invert", kSquare, [](FractionMatrix& m) { m.Invert(); }},
    {"AdjointNonsingular", kSquare, [](FractionMatrix& m) { m.Adjoint(nullptr); }},
    {"AdjointRankDeficient", kSingular, [](FractionMatrix& m) { m.Adjoint(nullptr); }},
    {"ReduceRowEchelon", kWide, [](FractionMatrix& m) { m.ReduceRowEchelon(); }},
    {"CertifiedEchelon", kWide,
     [](FractionMatrix& m) {
         (void)certified_echelon::ReducedRowEchelon(m.Elements(), m.Rows(), m.Cols());
     }},
    {"FractionFreeEchelon", kWide,
     [](FractionMatrix& m) {
         (void)fraction_free::ReducedRowEchelon(m.Elements(), m.Rows(), m.Cols());
     }},
    {"FractionFreeDeterminant", kSquare,
     [](FractionMatrix& m) { (void)fraction_free::Determinant(m.Elements(), m.Rows()); }},
    {"UpperTriangular", kWide, [](FractionMatrix& m) { m.UpperTriangular(); }},
    {"UpperTriangularThroughPrimes", kEightByNine, [](FractionMatrix& m) { m.UpperTriangular(); }},
    {"Product", kSquare, [](FractionMatrix& m) { (void)Product(m, m); }},
    {"ProductLongEntries", kLongSquare, [](FractionMatrix& m) { (void)Product(m, m); }},
    {"Sum", kSquare, [](FractionMatrix& m) { (void)Sum(m, m); }},
    {"Difference", kSquare, [](FractionMatrix& m) { (void)Difference(m, m); }},
    {"MultiplyBy", kSquare, [](FractionMatrix& m) { m.MultiplyBy(matrix_test::F("-2/3")); }},
    {"Pivot", kSquare, [](FractionMatrix& m) { m.Pivot(2, 3); }},
};

INSTANTIATE_TEST_SUITE_P(Kernels, KernelCancellation, ::testing::ValuesIn(kKernels), ByName());

TEST(ReportProgress, ReachesOnlyTheTokenOfItsOwnThread) {
    ReportProgress(ProgressUnit::Column, 1, 2); // no token: nothing happens
    CancelToken token;
    EXPECT_EQ(token.GetProgress(), Progress{}) << "nothing reported yet";
    {
        const CancelScope scope(token);
        ReportProgress(ProgressUnit::Column, 11, 99);
        EXPECT_EQ(token.GetProgress(), (Progress{ProgressUnit::Column, 11, 99}));
        std::thread other([] { ReportProgress(ProgressUnit::Prime, 5, 6); });
        other.join();
        EXPECT_EQ(token.GetProgress(), (Progress{ProgressUnit::Column, 11, 99}));
        ReportProgress(ProgressUnit::Prime, 40, 40);
        EXPECT_EQ(token.GetProgress(), (Progress{ProgressUnit::Prime, 40, 40}));
        // Counts past what the token holds stay in order: done never
        // exceeds total.
        ReportProgress(ProgressUnit::Prime, std::size_t{1} << 40, std::size_t{1} << 30);
        const Progress huge = token.GetProgress();
        EXPECT_EQ(huge.unit, ProgressUnit::Prime);
        EXPECT_GT(huge.total, 1000000u);
        EXPECT_EQ(huge.done, huge.total);
    }
    ReportProgress(ProgressUnit::Column, 1, 2);
    EXPECT_EQ(token.GetProgress().unit, ProgressUnit::Prime) << "the scope has ended";
}

// A rows x cols matrix of 30-digit fractions from a fixed seed: long
// enough that a watcher sees the steps go by.
std::string LongFractions(int rows, int cols) {
    std::mt19937_64 rng(2026);
    std::string text;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < cols; ++j) {
            text += j > 0 ? " " : (i > 0 ? "; " : "");
            text += std::to_string(rng() % 1000000007) + kLong.substr(0, 20) + "/" +
                    std::to_string(1 + rng() % 999983);
        }
    }
    return text;
}

struct ProgressCase {
    friend void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::function<void(const FractionMatrix&)> run;
    bool square;
    ProgressUnit unit;
    // The steps the kernel counts; 0: as many as it finds it needs.
    std::uint32_t steps;
};

class KernelProgress : public ::testing::TestWithParam<ProgressCase> {};

// Another thread watches the token while the kernel runs: within each
// unit the steps only go forward, over one total, and the last report is
// every step done.
TEST_P(KernelProgress, GoesForwardAndEndsWithEveryStepDone) {
    const ProgressCase& c = GetParam();
    // Square for the determinant and the inverse; two columns more for the
    // echelon forms, whose certified route then has free columns to check.
    const FractionMatrix m = M(LongFractions(14, c.square ? 14 : 16));
    CancelToken token;
    std::atomic<bool> finished{false};
    std::vector<Progress> seen;
    std::thread watcher([&] {
        while (!finished.load()) {
            const Progress p = token.GetProgress();
            if (seen.empty() || !(seen.back() == p))
                seen.push_back(p);
            std::this_thread::yield();
        }
    });
    {
        const CancelScope scope(token);
        c.run(m);
    }
    finished.store(true);
    watcher.join();
    const Progress last = token.GetProgress();
    EXPECT_EQ(last.unit, c.unit);
    EXPECT_GT(last.total, 0u);
    EXPECT_EQ(last.done, last.total);
    if (c.steps > 0) {
        EXPECT_EQ(last.total, c.steps);
    }
    for (std::size_t i = 1; i < seen.size(); ++i) {
        if (seen[i].unit != seen[i - 1].unit || seen[i - 1].unit == ProgressUnit::None)
            continue;
        EXPECT_EQ(seen[i].total, seen[i - 1].total) << "step " << i;
        EXPECT_GE(seen[i].done, seen[i - 1].done) << "step " << i;
    }
    for (const Progress& p : seen)
        EXPECT_LE(p.done, p.total);
}

const ProgressCase kProgressCases[] = {
    {"Determinant", [](const FractionMatrix& m) { (void)m.Determinant(); }, true,
     ProgressUnit::Prime, 0},
    {"Inverse",
     [](const FractionMatrix& m) {
         FractionMatrix copy = m;
         copy.Invert();
     },
     true, ProgressUnit::Prime, 0},
    {"FractionFreeDeterminant",
     [](const FractionMatrix& m) { (void)fraction_free::Determinant(m.Elements(), m.Rows()); },
     true, ProgressUnit::Column, 14},
    {"CertifiedEchelon",
     [](const FractionMatrix& m) {
         (void)certified_echelon::ReducedRowEchelon(m.Elements(), m.Rows(), m.Cols());
     },
     false, ProgressUnit::Prime, 0},
    {"FractionFreeEchelon",
     [](const FractionMatrix& m) {
         (void)fraction_free::ReducedRowEchelon(m.Elements(), m.Rows(), m.Cols());
     },
     false, ProgressUnit::Column, 16},
    {"UpperTriangular",
     [](const FractionMatrix& m) {
         FractionMatrix copy = m;
         copy.UpperTriangular();
     },
     false, ProgressUnit::Prime, 0},
    {"IntegerUpperTriangular",
     [](const FractionMatrix& m) {
         int interchanges = 0;
         (void)bareiss::UpperTriangular(m.Elements(), m.Rows(), m.Cols(), &interchanges);
     },
     false, ProgressUnit::Column, 16},
};

INSTANTIATE_TEST_SUITE_P(Kernels, KernelProgress, ::testing::ValuesIn(kProgressCases), ByName());

} // namespace
