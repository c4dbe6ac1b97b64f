// How the tape reads aloud and how its texts are shown to a screen reader:
// numbers with the true minus sign ("−3/4") and in words ("minus 3
// quarters"), row labels typeset ("R2 − 3/2 R1") and in words ("R2 minus 3
// halves R1"), and the sentence that names a matrix of the tape ("Matrix 5
// of 5, 3 by 4, R2 minus 3 halves R1"). UTF-8 throughout.
#pragma once

#include <string>
#include <string_view>

class ElemMatrix;

// A number's text as shown, with U+2212 for its minus sign: "-3/4" reads
// "−3/4", "5" stays "5", "-0.75" reads "−0.75".
std::string ShownNumber(std::string_view text);

// A number's text in words. A fraction names its denominator: "1/2" is "1
// half", "-3/4" is "minus 3 quarters", "5/7" is "5 sevenths", "7/24" is "7
// twenty-fourths"; denominators from 2 to 100 have a word, larger ones are
// read "3 over 101". Integers and decimals are left to the reader's own
// reading of digits, a minus sign said as "minus".
std::string SpokenNumber(std::string_view text);

// A row label, a caption or any short text of the tape, typeset: binary
// "+" and "-" stand between spaces (the minus as U+2212), a sign before a
// number or row is U+2212 with no space, and a scalar stands apart from the
// row it multiplies: "R2-3/2R1" is "R2 − 3/2 R1", "-1/2R1" is "−1/2 R1".
std::string ShownLabel(std::string_view text);

// The same text in words: "R2-3/2R1" is "R2 minus 3 halves R1", "3R2-2R1"
// is "3 R2 minus 2 R1", "-R2" is "minus R2", "R1 ↔ R3" is "R1 interchanged
// with R3", "Aᵀ" is "A transposed", "A⁻¹" is "A inverse". Words and
// punctuation other than these pass unchanged.
std::string SpokenLabel(std::string_view text);

// The name of matrix `index` (0-based) of a tape of `count`: its place,
// its type unless Normal, and its size: "Matrix 2 of 5, Augmented 3 by 4".
std::string MatrixSummary(int index, int count, const ElemMatrix& m);

// What is said of the matrix: its summary, then the spoken labels of the
// rows that carry one, or its spoken caption when no row does: "Matrix 5
// of 5, 3 by 4, R2 minus 3 halves R1". A matrix with neither is its
// summary alone.
std::string MatrixAnnouncement(int index, int count, const ElemMatrix& m);

// The name of a matrix type as said: "Augmented", "Split", "Tableau";
// empty for Normal and for a type this program does not know.
std::string TypeName(int type);
