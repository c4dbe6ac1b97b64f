// Matrices pasted as Python, NumPy, SymPy or MATLAB text: bracketed lists
// and tuples, and the calls that make a matrix.
#pragma once

#include "model/PastedRows.h"

#include <optional>
#include <string_view>

// The rows of `text` when it is written as one of these, after an optional
// "name =" and with an optional ';' at the end; nullopt when it is not
// (plain rows, or an entry such as "Rational(1, 3)" on its own):
// - a list of rows, [[1, 2], [3, 4]] (rows may be tuples, (1, 2)), and
//   NumPy's printed [[1 2]\n [3 4]];
// - [1, 2, 3], a single row, and MATLAB's [1 2; 3 4];
// - array(...), asarray(...) and matrix(...) of NumPy around one of these,
//   keyword arguments ignored: a flat list stays a row;
// - Matrix(...), ImmutableMatrix(...), SparseMatrix(...) and SymPy's other
//   matrix classes, read as SymPy does: around a list of rows; around a flat
//   list, which is a column; or Matrix(rows, columns, [flat list]);
// - eye(n), eye(r, c), zeros(n), zeros(r, c), ones(n), ones(r, c) (also with
//   NumPy's shape, zeros((r, c))) and diag(a, b, ...).
// A module in front of a name ("np.array", "sympy.Matrix") is allowed. A
// call of any other name is refused with a message that names it, and so
// are sizes beyond the program's limits, before anything is made.
std::optional<RowTexts> PythonRows(std::string_view text);
