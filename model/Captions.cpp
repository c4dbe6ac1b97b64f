/*
 * Builds the caption texts of matrices and reads them back. The builders assemble what they are
 * given without checking it. Edited and OriginOf judge a finished caption by its exact text or its
 * ending, so a change of wording in a builder can change their answers.
 */
#include "model/Captions.h"

#include "core/arith/NumberText.h"

#include "model/ElemMatrix.h"
#include "model/RowLabels.h"

#include <string_view>

namespace caption {

namespace {

constexpr const char* kEditedSuffix = ", edited";

} // namespace

std::string Scaled(const std::string& scalarText) {
    return scalarText + "A";
}

std::string Recalled(int slot) {
    return std::string("recalled from ") + static_cast<char>('A' + slot - 1);
}

std::string Interchanged(int a, int b) {
    return RowRef(a) + " ↔ " + RowRef(b);
}

std::string Pivoted(int row, int column) {
    return "pivot on (" + std::to_string(row) + ", " + std::to_string(column) + ")";
}

std::string RowOperation(const std::vector<std::string>& labels) {
    std::string text;
    for (const std::string& label : labels) {
        if (label == kNoLabel)
            continue;
        // Tests the text so far, not the position, so skipped leading rows leave no stray comma.
        if (!text.empty())
            text += ", ";
        text += label;
    }
    return text;
}

std::string Edited(const std::string& caption) {
    if (caption.empty())
        return kEdited;
    // Keeps repeated edits from growing the caption: "RREF" becomes "RREF, edited" and then stays.
    if (caption == kEntered || caption == kRevised || caption == kEdited ||
        caption.ends_with(kEditedSuffix))
        return caption;
    return caption + kEditedSuffix;
}

Origin OriginOf(const std::string& caption) {
    if (caption == kRref || caption == kUpperTriangular)
        return Origin::RowEquivalent;
    if (caption == kTranspose || caption == kInverse || caption == kAdjoint ||
        caption == kWithIdentity)
        return Origin::Derived;
    // A scalar multiple: the scalar as typed, then "A".
    const std::string_view scalar = std::string_view(caption).substr(0, caption.size() - 1);
    // The ending alone is not enough, since "recalled from A" has it too. For an empty caption
    // size() - 1 wraps round, and substr still gives an empty view.
    if (caption.ends_with('A') && !scalar.empty() && IsNumberText(scalar))
        return Origin::Derived;
    return Origin::Unrelated;
}

std::string Step(std::size_t k, const std::string& command) {
    return "step " + std::to_string(k) + " of " + command;
}

} // namespace caption
