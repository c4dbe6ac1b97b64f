// The texts written beside the rows a row operation changed, in the
// notation used by hand: "R3" (an interchange), "2/4R1" (a row scaled),
// "R2-3/2R1" (a multiple of a row added), "3R2-2R1" (a combined operation).
// Scalars are texts: as typed for the dialogs' commands, the text of a
// Fraction for computed ones.
#pragma once

#include <string>
#include <vector>

struct RowOperation;

// "R" and the 1-based row number.
std::string RowRef(int row);
// Row `row` scaled by the scalar: "2/4R1".
std::string ScaledLabel(const std::string& scalar, int row);
// Row `target` plus scalar times row `source`: "R2+3R1", "R2-3/2R1". The
// "+" is left out when the scalar brings a minus sign of its own.
std::string AddedLabel(int target, const std::string& scalar, int source);
// Row `target` taken `targetScalar` times plus `sourceScalar` times row
// `source`: "3R2-2R1". A target scalar of "1" is not written, so the label
// is then the one of the added multiple.
std::string CombinedLabel(const std::string& targetScalar, int target,
                          const std::string& sourceScalar, int source);
// The labels a matrix gets from row operations applied together: one per
// row of a matrix of `rows` rows, kNoLabel where no operation changed it.
// An interchange labels both its rows.
std::vector<std::string> OperationLabels(const std::vector<RowOperation>& operations, int rows);
