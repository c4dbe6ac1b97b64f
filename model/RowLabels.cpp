/*
 * Builds the short row notation by joining text: the longer forms are put together from the
 * shorter ones, and OperationLabels picks the form that fits an operation's kind and stores it
 * under the row changed. Scalars are joined as they are, without being parsed.
 */
#include "model/RowLabels.h"

#include "core/matrix/WorkedSteps.h"
#include "model/ElemMatrix.h"

#include <cstddef>

std::string RowRef(int row) {
    return "R" + std::to_string(row);
}

std::string ScaledLabel(const std::string& scalar, int row) {
    return scalar + RowRef(row);
}

std::string AddedLabel(int target, const std::string& scalar, int source) {
    const bool signed_ = scalar.find('-') != std::string::npos;
    return RowRef(target) + (signed_ ? "" : "+") + scalar + RowRef(source);
}

std::string CombinedLabel(const std::string& targetScalar, int target,
                          const std::string& sourceScalar, int source) {
    const std::string added = AddedLabel(target, sourceScalar, source);
    return targetScalar == "1" ? added : targetScalar + added;
}

std::vector<std::string> OperationLabels(const std::vector<RowOperation>& operations, int rows) {
    std::vector<std::string> labels(static_cast<std::size_t>(rows), kNoLabel);
    // Operations count rows from 1, the vector from 0. The index is not checked, so a row must lie
    // in 1..rows.
    const auto at = [&labels](int row) -> std::string& {
        return labels[static_cast<std::size_t>(row - 1)];
    };
    // Goes in list order, so a later operation on the same row replaces its label.
    for (const RowOperation& op : operations) {
        switch (op.kind) {
        case RowOperation::Kind::Interchange:
            // With target 1 and source 3, row 1 reads "R3" and row 3 reads "R1": each names the
            // row it was exchanged with.
            at(op.target) = RowRef(op.source);
            at(op.source) = RowRef(op.target);
            break;
        case RowOperation::Kind::Scale:
            at(op.target) = ScaledLabel(op.targetScalar.ToText(), op.target);
            break;
        case RowOperation::Kind::Replace:
            at(op.target) = CombinedLabel(op.targetScalar.ToText(), op.target,
                                          op.sourceScalar.ToText(), op.source);
            break;
        }
    }
    return labels;
}
