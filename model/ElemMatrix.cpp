#include "model/ElemMatrix.h"

#include "core/arith/NumberText.h"
#include "core/matrix/FractionMatrix.h"
#include "model/Archive.h"

#include <algorithm>
#include <cstddef>

namespace {

// How many distinct denominators' texts are kept while a matrix is
// converted.
constexpr std::size_t kKnownDenominators = 8;

} // namespace

ElemMatrix::ElemMatrix(const FractionMatrix& m, int type_, int labelsFlag_)
    : rows(m.Rows()), cols(m.Cols()), type(type_), labelsFlag(labelsFlag_) {
    elems.reserve(m.Elements().size());
    // An inverse or a solved system has one long denominator throughout; a
    // reduced [A | I] alternates between 1 and a few divisors of det A. The
    // text of each recently seen denominator is made once and copied,
    // the most recent first.
    struct Known {
        const BigInt* den;
        std::size_t elem; // an element whose denText is the denominator's
    };
    std::vector<Known> known;
    for (const Fraction& v : m.Elements()) {
        const auto hit = std::find_if(known.begin(), known.end(),
                                      [&v](const Known& k) { return *k.den == v.Den(); });
        if (hit != known.end()) {
            elems.emplace_back(v, elems[hit->elem].denText);
            std::rotate(known.begin(), hit, hit + 1);
            continue;
        }
        elems.emplace_back(v);
        if (known.size() == kKnownDenominators)
            known.pop_back();
        known.insert(known.begin(), Known{&v.Den(), elems.size() - 1});
    }
    if (labelsFlag == 1)
        labels.assign(static_cast<std::size_t>(rows), kNoLabel);
}

ElemMatrix ElemMatrix::LabellessCopy(const ElemMatrix& s) {
    ElemMatrix copy;
    copy.rows = s.rows;
    copy.cols = s.cols;
    copy.type = s.type;
    copy.elems = s.elems;
    return copy;
}

bool ElemMatrix::IsConsistent() const {
    if (rows < 1 || cols < 1)
        return false;
    if (elems.size() != static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols))
        return false;
    if (labelsFlag != 0 && labelsFlag != 1)
        return false;
    return labelsFlag == 1 ? labels.size() == static_cast<std::size_t>(rows) : labels.empty();
}

void ElemMatrix::Store(Archive& ar) const {
    ar.WriteCount(static_cast<std::uint32_t>(elems.size()));
    for (const Elem& e : elems) {
        ar.WriteObjectStart("Elem", 1);
        e.Store(ar);
    }
    ar.WriteCount(static_cast<std::uint32_t>(labels.size()));
    for (const std::string& label : labels)
        ar.WriteString(label);
    ar.WriteInt(rows);
    ar.WriteInt(cols);
    ar.WriteInt(type);
    ar.WriteInt(labelsFlag);
}

std::size_t ElemMatrix::MemoryOf(const Elem& e) {
    return sizeof(Elem) + e.numText.size() + e.denText.size();
}

std::size_t ElemMatrix::Memory(bool withElems) const {
    std::size_t bytes = sizeof(ElemMatrix);
    if (withElems)
        for (const Elem& e : elems)
            bytes += MemoryOf(e);
    for (const std::string& label : labels)
        bytes += sizeof(std::string) + label.size();
    return bytes + caption.size();
}

void ElemMatrix::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        Store(ar);
        return;
    }

    // Each element takes at least its two-byte reference, each label its
    // one-byte length.
    const std::uint32_t count = ar.ReadCount(2);
    elems.clear();
    elems.reserve(std::min<std::size_t>(count, Archive::kMaxReserve));
    for (std::uint32_t i = 0; i < count; ++i) {
        const Archive::ObjectRef ref = ar.ReadObjectRef({"Elem"}, 1);
        if (ref.kind == Archive::ObjectRef::Kind::Null)
            throw ArchiveError(ArchiveError::Kind::BadFormat, "a missing element");
        Elem e;
        if (ref.kind == Archive::ObjectRef::Kind::Existing) {
            // The element's bytes are read again where they stand.
            const std::size_t resume = ar.Position();
            ar.Seek(ar.RecallOffset(ref.objectIndex));
            e.Serialize(ar);
            ar.Seek(resume);
        } else {
            const std::size_t offset = ar.Position();
            e.Serialize(ar);
            ar.RememberOffset(ref.objectIndex, offset);
        }
        ar.Charge(MemoryOf(e));
        elems.push_back(std::move(e));
    }
    const std::uint32_t labelCount = ar.ReadCount(1);
    labels.clear();
    labels.reserve(std::min<std::size_t>(labelCount, Archive::kMaxReserve));
    for (std::uint32_t i = 0; i < labelCount; ++i)
        labels.push_back(ar.ReadString());
    rows = ar.ReadInt();
    cols = ar.ReadInt();
    type = ar.ReadInt();
    labelsFlag = ar.ReadInt();
    if (!IsConsistent() || type < Normal || type > Tableau)
        throw ArchiveError(ArchiveError::Kind::BadFormat, "a matrix whose fields disagree");
}

FractionMatrix ValuesOf(const ElemMatrix& m) {
    if (m.rows < 1 || m.cols < 1 ||
        m.elems.size() != static_cast<std::size_t>(m.rows) * static_cast<std::size_t>(m.cols))
        return FractionMatrix();
    FractionMatrix result(m.rows, m.cols);
    // Values pass through their text form, exactly as an edited element does.
    for (int r = 1; r <= m.rows; ++r)
        for (int c = 1; c <= m.cols; ++c)
            result.Set(r, c,
                       ParseFraction(
                           m.elems[static_cast<std::size_t>((r - 1) * m.cols + c - 1)].ToText()));
    return result;
}
