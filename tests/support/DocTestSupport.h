// Helpers shared by the document tests: matrices written as text, file bytes
// written as hex, a recorder that stands in for the message boxes, and a
// temporary folder for the files the tests save and open.
#pragma once

#include "core/arith/NumberText.h"
#include "core/matrix/FractionMatrix.h"
#include "model/DocumentFile.h"
#include "model/ElemMatrix.h"
#include "model/VorlenDoc.h"
#include "res/CommandIds.h"
#include "seams/MessageBox.h"
#include "support/MatrixText.h"
#include "support/MessageRecorder.h"
#include "support/TempFiles.h"
#include "support/TestTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace doc_test {

// Names the instances of a parameterised test after the `name` of their case.
using test_support::ByName;

// A matrix written row by row: "1 2; 3 -3/4" is 2 x 2, "1; 2" is 2 x 1.
inline FractionMatrix Mat(std::string_view text) {
    return test_support::MatrixFromText(text);
}

// The elements of a stored matrix in the form Mat reads: "1 2; 3 -3/4".
inline std::string Text(const ElemMatrix& m) {
    return test_support::TextOf(m);
}

// The half-widths of its elements, in row-major order: what its layout is
// computed from.
inline std::vector<int> Widths(const ElemMatrix& m) {
    std::vector<int> widths;
    for (const Elem& e : m.elems)
        widths.push_back(e.width);
    return widths;
}

// A stored matrix of the given values, type and labels (none: no labels).
inline ElemMatrix Stored(std::string_view values, int type = Normal,
                         std::vector<std::string> labels = {}) {
    ElemMatrix m(Mat(values), type, labels.empty() ? 0 : 1);
    if (!labels.empty())
        m.labels = std::move(labels);
    return m;
}

// Bytes written as hex pairs separated by blanks; a token in single quotes
// stands for its characters: "01 00 'Elem' FF".
inline std::string FromHex(std::string_view hex) {
    std::string out;
    std::stringstream tokens{std::string(hex)};
    for (std::string t; tokens >> t;) {
        if (t.size() >= 2 && t.front() == '\'' && t.back() == '\'') {
            out += t.substr(1, t.size() - 2);
            continue;
        }
        if (t.size() != 2) {
            ADD_FAILURE() << "bad hex token " << t;
            continue;
        }
        out.push_back(static_cast<char>(std::stoi(t, nullptr, 16)));
    }
    return out;
}

// The bytes as hex pairs, for failure messages.
inline std::string Hex(std::string_view bytes) {
    std::string s;
    char buf[4];
    for (unsigned char b : bytes) {
        std::snprintf(buf, sizeof buf, "%02X ", b);
        s += buf;
    }
    if (!s.empty())
        s.pop_back();
    return s;
}

// Little-endian pieces of the file layout.
inline std::string Word(std::uint16_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}
inline std::string Dword(std::uint32_t v) {
    return Word(static_cast<std::uint16_t>(v & 0xFFFF)) + Word(static_cast<std::uint16_t>(v >> 16));
}
inline std::string Int(std::int32_t v) {
    return Dword(static_cast<std::uint32_t>(v));
}

// Replaces the message boxes while it lives: records every text with its
// type and answers from a script. Message boxes with only OK are answered
// IDOK; a question that the script does not answer fails the test.
// Every question must have its answer queued.
class MessageRecorder : public test_support::MessageRecorder {
public:
    MessageRecorder() : test_support::MessageRecorder(true) {}
};

using test_support::ReadFile;
using test_support::TempDir;
using test_support::WriteFile;

// The document's contents as file bytes: equal contents, equal bytes.
inline std::string Contents(const CVorlenDoc& doc) {
    return EncodeDocument({doc.m_matrices, doc.m_memories});
}

// A document with a message recorder and a temporary folder.
class DocFixture : public ::testing::Test {
protected:
    // Appends `values` as the document's commands do and clears the
    // modified flag, so that a test sees only what its command changes.
    void Push(std::string_view values, int type = Normal, std::vector<std::string> labels = {}) {
        doc.m_matrices.push_back(Stored(values, type, std::move(labels)));
        doc.SetModifiedFlag(false);
    }

    MessageRecorder messages;
    TempDir dir;
    CVorlenDoc doc;
};

} // namespace doc_test
