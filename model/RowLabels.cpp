#include "model/RowLabels.h"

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
