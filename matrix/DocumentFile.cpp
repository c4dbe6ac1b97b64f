/*
 * Writes a list of matrices and a fixed set of optional memory slots to an archive and reads them
 * back in the same order: a count with its matrices, then a count with its slots. Both lists go
 * through the same pair of entry helpers, with null standing for an empty slot. The byte-level
 * functions run these steps on an archive of their own.
 */
#include "matrix/DocumentFile.h"

#include "matrix/Archive.h"

#include <algorithm>

namespace {

constexpr const char* kMatrixClass = "ElemMatrix";

void WriteMatrixRef(Archive& ar, const ElemMatrix* m) {
    if (!m) {
        ar.WriteNull();
        return;
    }
    ar.WriteObjectStart(kMatrixClass, 1);
    m->Store(ar);
}

// Reads one entry of either array: null, a new matrix, or one read before.
std::optional<ElemMatrix> ReadMatrixRef(Archive& ar) {
    const Archive::ObjectRef ref = ar.ReadObjectRef({kMatrixClass}, 1);
    switch (ref.kind) {
    case Archive::ObjectRef::Kind::Null:
        return std::nullopt;
    case Archive::ObjectRef::Kind::Existing:
        return ar.Recall<ElemMatrix>(ref.objectIndex);
    case Archive::ObjectRef::Kind::NewObject:
        break;
    }
    ElemMatrix m;
    m.Serialize(ar);
    // Text lengths plus one per element: four elements of 3 over 1 give 4 * (1 + 1 + 1) = 12.
    std::size_t size = 0;
    for (const Elem& e : m.elems)
        size += e.numText.size() + e.denText.size() + 1;
    ar.Remember(ref.objectIndex, m, size);
    return m;
}

} // namespace

void WriteDocument(Archive& ar, const std::vector<ElemMatrix>& matrices,
                   const MemorySlots& memories) {
    ar.WriteCount(static_cast<std::uint32_t>(matrices.size()));
    for (const ElemMatrix& m : matrices)
        WriteMatrixRef(ar, &m);
    ar.WriteCount(kMemorySlots);
    for (const auto& slot : memories)
        WriteMatrixRef(ar, slot ? &*slot : nullptr);
}

void SerializeDocument(Archive& ar, std::vector<ElemMatrix>& matrices, MemorySlots& memories) {
    if (ar.IsStoring()) {
        WriteDocument(ar, matrices, memories);
        return;
    }

    std::vector<ElemMatrix> tape;
    const std::uint32_t count = ar.ReadCount(2);
    // The count comes from the input, so it must not decide alone how much is reserved.
    tape.reserve(std::min<std::size_t>(count, Archive::kMaxReserve));
    for (std::uint32_t i = 0; i < count; ++i) {
        std::optional<ElemMatrix> m = ReadMatrixRef(ar);
        if (!m) // the tape never holds an empty entry
            throw ArchiveError(ArchiveError::Kind::BadFormat, "an empty entry in the tape");
        tape.push_back(std::move(*m));
    }
    MemorySlots slots;
    const std::uint32_t slotCount = ar.ReadCount(2);
    for (std::uint32_t i = 0; i < slotCount; ++i) {
        std::optional<ElemMatrix> m = ReadMatrixRef(ar);
        // Entries past the last slot are still read, to move through the archive, and then
        // dropped.
        if (i < kMemorySlots)
            slots[i] = std::move(m);
    }
    // Assigned only after both lists are read, so an exception on the way leaves the caller's data
    // as it was.
    matrices = std::move(tape);
    memories = std::move(slots);
}

std::string EncodeDocument(const DocumentData& doc) {
    Archive ar;
    WriteDocument(ar, doc.matrices, doc.memories);
    return ar.Bytes();
}

DocumentData DecodeDocument(std::string_view bytes) {
    Archive ar(bytes);
    DocumentData doc;
    SerializeDocument(ar, doc.matrices, doc.memories);
    return doc;
}
