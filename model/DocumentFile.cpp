#include "model/DocumentFile.h"

#include "model/Archive.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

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

// The captions of the tape follow the memories in a block of their own,
// which a reader that stops after the memories never sees: the marker, the
// layout's version, the number of tape positions (the tape's length), then
// one caption per position, "" for none. A tape without any caption writes
// no block, so its file is what it would be without captions at all.
constexpr const char* kCaptionsMarker = "VorlenCaptions";
constexpr std::uint16_t kCaptionsVersion = 1;

bool HasCaptions(const std::vector<ElemMatrix>& matrices) {
    return std::any_of(matrices.begin(), matrices.end(),
                       [](const ElemMatrix& m) { return !m.caption.empty(); });
}

void WriteCaptions(Archive& ar, const std::vector<ElemMatrix>& matrices) {
    ar.WriteString(kCaptionsMarker);
    ar.WriteWord(kCaptionsVersion);
    ar.WriteCount(static_cast<std::uint32_t>(matrices.size()));
    for (const ElemMatrix& m : matrices)
        ar.WriteString(m.caption);
}

// The captions of a tape of `tapeLength` matrices from the rest of the
// file, or nothing. The block is all or nothing: one that is cut off,
// damaged, of another version, of another tape length or followed by
// anything is ignored as a whole, and the tape then has no captions. It is
// never a reason to refuse the document.
std::optional<std::vector<std::string>> ReadCaptions(Archive& ar, std::size_t tapeLength) {
    try {
        // Whatever follows the memories is read only as far as it can be
        // the marker: trailing bytes of another kind are never loaded.
        const std::string_view marker = kCaptionsMarker;
        if (ar.ReadString(marker.size()) != marker || ar.ReadWord() != kCaptionsVersion)
            return std::nullopt;
        // Each caption takes at least its one-byte length.
        if (ar.ReadCount(1) != tapeLength)
            return std::nullopt;
        // The block must end where the file does. That is known before any
        // caption is read, so that a length taken from bytes that only
        // follow the document never makes the reader load them.
        const std::size_t first = ar.Position();
        for (std::size_t i = 0; i < tapeLength; ++i)
            ar.SkipString();
        if (ar.Remaining() != 0)
            return std::nullopt;
        ar.Seek(first);
        std::vector<std::string> captions;
        captions.reserve(tapeLength);
        for (std::size_t i = 0; i < tapeLength; ++i)
            captions.push_back(ar.ReadString());
        return captions;
    } catch (const ArchiveError&) {
        return std::nullopt;
    }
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
    if (HasCaptions(matrices))
        WriteCaptions(ar, matrices);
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
    if (ar.Remaining() > 0)
        if (auto captions = ReadCaptions(ar, tape.size()))
            for (std::size_t i = 0; i < tape.size(); ++i)
                tape[i].caption = std::move((*captions)[i]);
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
