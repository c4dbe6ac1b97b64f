// The document file: the tape of matrices, then the five memory slots, as
// two object arrays of the archive.
#pragma once

#include "model/ElemMatrix.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Slot 0 keeps the matrix under revision; slots 1 to 4 are memories A to D.
inline constexpr int kMemorySlots = 5;

using MemorySlots = std::array<std::optional<ElemMatrix>, kMemorySlots>;

struct DocumentData {
    std::vector<ElemMatrix> matrices;
    MemorySlots memories;
};

class Archive;

// Writes the tape and the memories, or reads them. Reading replaces both
// only when the whole of them was read; it throws ArchiveError at the first
// problem. A memories array of another length than five is taken as far as
// it goes and padded with empty slots (a longer one is read to its end and
// cut to five). The captions of the tape follow in an optional block
// (DocumentFile.cpp), written only when some matrix has one; a block that
// cannot be read is ignored, leaving the captions empty.
void SerializeDocument(Archive& ar, std::vector<ElemMatrix>& matrices, MemorySlots& memories);
void WriteDocument(Archive& ar, const std::vector<ElemMatrix>& matrices,
                   const MemorySlots& memories);

// The bytes of the document file.
std::string EncodeDocument(const DocumentData& doc);

// The document in `bytes`; throws ArchiveError at the first problem.
DocumentData DecodeDocument(std::string_view bytes);
