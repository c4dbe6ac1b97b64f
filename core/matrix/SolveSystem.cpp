#include "core/matrix/SolveSystem.h"

#include "core/matrix/CancelToken.h"

#include <cstddef>

namespace {

std::size_t Index(int oneBased) {
    return static_cast<std::size_t>(oneBased - 1);
}

} // namespace

SystemSolution SolveLinearSystem(const FractionMatrix& m, bool augmented) {
    SystemSolution s;
    s.reduced = m;
    s.reduced.ReduceRowEchelon();
    const FractionMatrix& r = s.reduced;
    s.unknowns = augmented ? m.Cols() - 1 : m.Cols();

    // In reduced form row i's pivot is its first nonzero element; the rows
    // with pivots come first, so the first row without a pivot among the
    // unknowns ends them.
    std::vector<int> pivotOfRow; // the pivot column of rows 1 .. rank
    for (int i = 1; i <= r.Rows(); ++i) {
        CheckCancelled();
        int lead = 0;
        for (int c = 1; c <= r.Cols() && lead == 0; ++c)
            if (!r.At(i, c).IsZero())
                lead = c;
        if (lead == 0)
            break;
        if (lead > s.unknowns) {
            // 0 = nonzero: only the right-hand side column is left.
            s.inconsistentRow = i;
            break;
        }
        pivotOfRow.push_back(lead);
    }
    s.rank = static_cast<int>(pivotOfRow.size());
    s.pivotColumns = pivotOfRow;
    for (int c = 1, next = 0; c <= s.unknowns; ++c) {
        if (next < s.rank && pivotOfRow[static_cast<std::size_t>(next)] == c)
            ++next;
        else
            s.freeColumns.push_back(c);
    }

    const auto rhs = [&](int row) { return augmented ? r.At(row, r.Cols()) : Fraction(); };
    if (s.Consistent()) {
        s.particular.assign(static_cast<std::size_t>(s.unknowns), Fraction());
        for (int i = 1; i <= s.rank; ++i)
            s.particular[Index(pivotOfRow[Index(i)])] = rhs(i);
    }
    // Free unknown f set to 1 moves pivot unknown p of row i by -r(i, f).
    for (int f : s.freeColumns) {
        CheckCancelled();
        std::vector<Fraction> v(static_cast<std::size_t>(s.unknowns), Fraction());
        v[Index(f)] = Fraction(1);
        for (int i = 1; i <= s.rank; ++i)
            v[Index(pivotOfRow[Index(i)])] = r.At(i, f).Negated();
        s.directions.push_back(std::move(v));
    }
    return s;
}
