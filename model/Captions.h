// The captions a matrix of the tape keeps: how it was made, in the words of
// the command that appended it ("RREF", "Aᵀ", "recalled from B"). UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace caption {

inline constexpr const char* kTranspose = "Aᵀ";
inline constexpr const char* kInverse = "A⁻¹";
inline constexpr const char* kAdjoint = "adj A";
inline constexpr const char* kRref = "RREF";
inline constexpr const char* kUpperTriangular = "upper triangular form";
inline constexpr const char* kSum = "A + B";
inline constexpr const char* kDifference = "A − B";
inline constexpr const char* kProduct = "AB";
inline constexpr const char* kEntered = "entered";
inline constexpr const char* kRevised = "revised";
inline constexpr const char* kPasted = "pasted";
inline constexpr const char* kEdited = "edited";
inline constexpr const char* kWithIdentity = "[A | I]";
inline constexpr const char* kNextStep = "next step of RREF";
inline constexpr const char* kDuplicated = "duplicated";

// The whole matrix times the scalar as typed: "3A", "-1/2A".
std::string Scaled(const std::string& scalarText);
// A recall from memory slot 1 to 4: "recalled from A" .. "recalled from D".
std::string Recalled(int slot);
// Rows a and b exchanged: "R1 ↔ R3".
std::string Interchanged(int a, int b);
// A Gauss-Jordan pivot on (row, column): "pivot on (1, 2)".
std::string Pivoted(int row, int column);
// A row operation named by the labels of the rows it changed, in row order
// and apart from kNoLabel: "R2-3R1", "R2-3R1, R3+R1".
std::string RowOperation(const std::vector<std::string>& labels);
// Step k (from 1) of a worked-step command: "step 3 of RREF by Steps".
std::string Step(std::size_t k, const std::string& command);
// How a matrix with this caption stands to the matrix before it on the tape:
// RowEquivalent when a command reduced that matrix (RREF, the upper
// triangular form), Derived when a command computed it from that matrix
// alone (the transpose, the inverse, the adjoint, [A | I], a scalar
// multiple), and Unrelated otherwise: a matrix entered, pasted, recalled,
// revised, duplicated or edited by hand, a sum, difference or product of
// two matrices, and any caption this program does not write.
enum class Origin { Unrelated, RowEquivalent, Derived };
Origin OriginOf(const std::string& caption);
// What an in-place edit of one element makes of a caption: ", edited" is
// added once; a caption that already says the values were typed by hand
// ("entered", "revised", an edited one) stays, and an unknown (empty) one
// becomes "edited".
std::string Edited(const std::string& caption);

} // namespace caption
