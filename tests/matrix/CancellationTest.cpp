// Cancelling a computation: the token a thread installs makes every kernel
// of the operation commands throw Cancelled at its next check, and nothing
// else does.
#include "MatrixTestSupport.h"

#include "matrix/Cancellation.h"
#include "matrix/CertifiedEchelon.h"
#include "matrix/FractionFree.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using matrix_test::ByName;
using matrix_test::M;

// Scopes nest: the inner one replaces the outer token for this thread and its destructor puts the
// outer one back. The two tokens differ in state, so each check tells which one is in force.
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
            // The exception is caught inside the thread because one that leaves a thread's
            // function ends the process. The result goes out through the flag, which is read after
            // join, when the other thread can no longer write it.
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
        // The scope must refer to the token itself and not to a copy of its state, or a
        // cancellation during a running computation would go unnoticed.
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

// The token is set before the kernel starts, so a kernel that makes no check at all runs to its
// end and fails the test. The second run shows that the exception came from the token and not from
// the input.
TEST_P(KernelCancellation, ThrowsWithTheTokenSetAndRunsWithout) {
    const KernelCase& c = GetParam();
    FractionMatrix m = M(c.matrix);
    CancelToken token;
    token.Cancel();
    {
        const CancelScope scope(token);
        EXPECT_THROW(c.run(m), Cancelled);
    }
    // A fresh matrix, because a kernel that works in place may have left the first one half
    // changed when it threw.
    FractionMatrix again = M(c.matrix);
    EXPECT_NO_THROW(c.run(again));
}

// The determinant is 31/2 up to sign, so Invert and the nonsingular adjoint have a valid input in
// the run without a token.
const std::string kSquare = "2 1 0 3; 1 -1 2 0; 0 3 1/2 1; 1 0 1 2";
// Rank 6 of 7: the adjoint's rank-deficient route.
const std::string kSingular = "1 2 3 4 5 6 7; 2 4 6 8 10 12 14; 1 0 0 0 0 0 1; 0 1 0 0 0 1 0;"
                              "0 0 1 0 1 0 0; 0 0 0 1 0 0 0; 3 1 4 1 5 9 2";
// The third row is the sum of the first two, and the first column is zero until the last row, so
// the reductions meet both a dependent row and a missing first pivot.
const std::string kWide = "0 2 4 1/3 5; 0 1 2 1 1; 0 3 6 4/3 6; 1 1 1 1 1";
const std::string kLongSquare =
    kLong + " 1 -" + kLong + "; 7 " + kLong + "/11 3; -" + kLong + " 2 " + kLong;

// Must stay below the strings it copies: objects at namespace scope in one file are initialised in
// the order of their definitions. Results are cast to void where the call returns a value that the
// test doesn't need.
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
    {"Product", kSquare, [](FractionMatrix& m) { (void)Product(m, m); }},
    {"ProductLongEntries", kLongSquare, [](FractionMatrix& m) { (void)Product(m, m); }},
    {"Sum", kSquare, [](FractionMatrix& m) { (void)Sum(m, m); }},
    {"Difference", kSquare, [](FractionMatrix& m) { (void)Difference(m, m); }},
    {"MultiplyBy", kSquare, [](FractionMatrix& m) { m.MultiplyBy(matrix_test::F("-2/3")); }},
    {"Pivot", kSquare, [](FractionMatrix& m) { m.Pivot(2, 3); }},
};

INSTANTIATE_TEST_SUITE_P(Kernels, KernelCancellation, ::testing::ValuesIn(kKernels), ByName());

} // namespace
