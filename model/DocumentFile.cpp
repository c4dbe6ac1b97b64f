#include "model/DocumentFile.h"

#include "model/Archive.h"

#include <algorithm>
#include <map>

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

// Where each matrix read so far went (by its object index): the tape
// position, or the memory slot.
struct Placed {
    enum { Tape, Slot, Dropped } in;
    std::size_t pos;
};
using PlacedMatrices = std::map<std::uint32_t, Placed>;

// Reads one entry of either array: null, a new matrix, or one read before,
// which is copied from where it went. `place` is where this entry goes.
std::optional<ElemMatrix> ReadMatrixRef(Archive& ar, PlacedMatrices& placed, Placed place,
                                        const std::vector<ElemMatrix>& tape,
                                        const MemorySlots& slots,
                                        const std::vector<ElemMatrix>& dropped) {
    const Archive::ObjectRef ref = ar.ReadObjectRef({kMatrixClass}, 1);
    switch (ref.kind) {
    case Archive::ObjectRef::Kind::Null:
        return std::nullopt;
    case Archive::ObjectRef::Kind::Existing: {
        auto it = placed.find(ref.objectIndex);
        if (it == placed.end())
            throw ArchiveError(ArchiveError::Kind::BadFormat,
                               "a reference to an unfinished object");
        const Placed& at = it->second;
        const ElemMatrix& earlier = at.in == Placed::Tape   ? tape[at.pos]
                                    : at.in == Placed::Slot ? *slots[at.pos]
                                                            : dropped[at.pos];
        ar.Charge(earlier.Memory());
        return earlier;
    }
    case Archive::ObjectRef::Kind::NewObject:
        break;
    }
    ElemMatrix m;
    m.Serialize(ar);
    ar.Charge(m.Memory(false)); // the elements were counted as they were read
    placed.emplace(ref.objectIndex, place);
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
    MemorySlots slots;
    std::vector<ElemMatrix> dropped; // memories past the fifth, read and left out
    PlacedMatrices placed;
    const std::uint32_t count = ar.ReadCount(2);
    tape.reserve(std::min<std::size_t>(count, Archive::kMaxReserve));
    for (std::uint32_t i = 0; i < count; ++i) {
        std::optional<ElemMatrix> m =
            ReadMatrixRef(ar, placed, {Placed::Tape, tape.size()}, tape, slots, dropped);
        if (!m) // the tape never holds an empty entry
            throw ArchiveError(ArchiveError::Kind::BadFormat, "an empty entry in the tape");
        tape.push_back(std::move(*m));
    }
    const std::uint32_t slotCount = ar.ReadCount(2);
    for (std::uint32_t i = 0; i < slotCount; ++i) {
        const Placed place =
            i < kMemorySlots ? Placed{Placed::Slot, i} : Placed{Placed::Dropped, dropped.size()};
        std::optional<ElemMatrix> m = ReadMatrixRef(ar, placed, place, tape, slots, dropped);
        if (i < kMemorySlots)
            slots[i] = std::move(m);
        else if (m)
            dropped.push_back(std::move(*m));
    }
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
