// The document file, byte for byte: golden files written and read back, the
// length prefixes of strings and counts, the class and object references,
// and round trips of documents with every kind of content.
#include "model/Archive.h"

#include "model/DocumentFile.h"
#include "support/DocTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using doc_test::ByName;
using doc_test::FromHex;
using doc_test::Hex;
using doc_test::Stored;
using doc_test::Text;
using doc_test::Widths;

// -- Golden documents

struct GoldenCase {
    // GoogleTest finds this overload by argument lookup and prints a failing case by its name;
    // without it the parameter would come out as a dump of raw bytes.
    friend void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    // A plain function pointer, so the lambdas in the table must not capture anything. The
    // document is built when a test calls it, not when the table is initialised.
    DocumentData (*make)();
    // Parts in single quotes stand for their characters, the rest are hex bytes. Numbers in the
    // file have their low byte first.
    std::string hex;
};

class GoldenDocument : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenDocument, IsWrittenByteForByte) {
    const GoldenCase& c = GetParam();
    const std::string expected = FromHex(c.hex);
    const std::string written = EncodeDocument(c.make());
    EXPECT_EQ(Hex(written), Hex(expected));
}

// What was read is judged by encoding it again. A field that reader and writer both dropped would
// go unnoticed by that alone, so the tests further down look at the fields themselves.
TEST_P(GoldenDocument, ReadsBackToTheSameDocument) {
    const GoldenCase& c = GetParam();
    const std::string golden = FromHex(c.hex);
    const DocumentData read = DecodeDocument(golden);
    EXPECT_EQ(Hex(EncodeDocument(read)), Hex(golden));
    EXPECT_EQ(Hex(EncodeDocument(read)), Hex(EncodeDocument(c.make())));
}

// The empty document shows the frame: a 16-bit matrix count of 0, a 16-bit count of 5 memory
// slots, and a 16-bit zero for each empty slot, 2 + 2 + 5 * 2 = 14 bytes. Tests below pick the
// example by its index 1, so its place in the table must not move.
const GoldenCase kGoldenCases[] = {
    {"empty_document", [] { return DocumentData{}; }, "00 00 05 00 00 00 00 00 00 00 00 00 00 00"},
    {"one_matrix_example",
     [] {
         // Classes and objects share one numbering: ElemMatrix is 1, the matrix 2, Elem 3, the
         // first element 4. FF FF introduces a class with its name; the second element then starts
         // with 03 80, which is 0x8000 plus class 3. After the elements come the label count and
         // then rows, columns, type and label flag, each in 32 bits.
         return DocumentData{{Stored("1/2 -3")}, {}};
     },
     "01 00"
     " FF FF 01 00 0A 00 'ElemMatrix'"
     " 02 00"
     " FF FF 01 00 04 00 'Elem' 01 31 01 32 12 00 00 00"
     " 03 80 02 2D 33 01 31 12 00 00 00"
     " 00 00"
     " 01 00 00 00 02 00 00 00 00 00 00 00 00 00 00 00"
     " 05 00 00 00 00 00 00 00 00 00 00 00"},
    // Later matrices refer to class 1, later elements to class 3; a label,
    // a type and a stored width of 32.
    {"two_matrices_and_memory_c",
     [] {
         // The width of -123456/7 comes from its six digits, 4 * 6 + 8 = 32 or hex 20; the sign
         // does not count. The one-digit entries have 18, hex 12.
         DocumentData d{{Stored("5"), Stored("6 -123456/7", Augmented, {"R1"})}, {}};
         // Slot 3 gives three zero references after the slot count and one behind the matrix. The
         // matrix itself starts with 01 80 because its class was already introduced on the tape.
         d.memories[3] = Stored("8");
         return d;
     },
     "02 00"
     " FF FF 01 00 0A 00 'ElemMatrix'"
     " 01 00 FF FF 01 00 04 00 'Elem' 01 35 01 31 12 00 00 00"
     " 00 00 01 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00"
     " 01 80 02 00"
     " 03 80 01 36 01 31 12 00 00 00"
     " 03 80 07 2D 31 32 33 34 35 36 01 37 20 00 00 00"
     " 01 00 02 52 31"
     " 01 00 00 00 02 00 00 00 01 00 00 00 01 00 00 00"
     " 05 00 00 00 00 00 00 00"
     " 01 80 01 00 03 80 01 38 01 31 12 00 00 00"
     " 00 00 01 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00"
     " 00 00"},
    // The matrix class is introduced in the memories array.
    {"matrix_only_in_memory_b",
     [] {
         DocumentData d;
         // Two zero references stand before this matrix for slots 0 and 1, and two after it for
         // slots 3 and 4.
         d.memories[2] = Stored("7");
         return d;
     },
     "00 00 05 00 00 00 00 00"
     " FF FF 01 00 0A 00 'ElemMatrix'"
     " 01 00 FF FF 01 00 04 00 'Elem' 01 37 01 31 12 00 00 00"
     " 00 00 01 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00"
     " 00 00 00 00"},
    {"revision_copy_in_slot_0",
     [] {
         DocumentData d;
         // Two rows of one column, stored with type 3 for Tableau. Slot 0 is first in the array,
         // so the four empty slots all follow it.
         d.memories[0] = Stored("-1; 2", Tableau);
         return d;
     },
     "00 00 05 00"
     " FF FF 01 00 0A 00 'ElemMatrix'"
     " 02 00 FF FF 01 00 04 00 'Elem' 02 2D 31 01 31 12 00 00 00"
     " 03 80 01 32 01 31 12 00 00 00"
     " 00 00 02 00 00 00 01 00 00 00 03 00 00 00 00 00 00 00"
     " 00 00 00 00 00 00 00 00"},
};

// GoogleTest accepts only letters, digits and underscores in the names of cases and wants them
// unique, so the names in the table must keep to that.
INSTANTIATE_TEST_SUITE_P(Files, GoldenDocument, ::testing::ValuesIn(kGoldenCases), ByName());

// The 79 bytes are 2 for the count, 16 for the matrix class, 2 for the element count, 10 for the
// Elem class, 8 and 11 for the two elements, 2 for the label count, 16 for the four numbers and 12
// for the empty memories.
TEST(DocumentFile, ExampleIs79BytesAndEmptyDocumentIs14) {
    EXPECT_EQ(EncodeDocument({{Stored("1/2 -3")}, {}}).size(), 79u);
    EXPECT_EQ(EncodeDocument({}).size(), 14u);
}

TEST(DocumentFile, ReadingTheExampleGivesItsFieldsAndLaysItOut) {
    const DocumentData d = DecodeDocument(FromHex(kGoldenCases[1].hex));
    ASSERT_EQ(d.matrices.size(), 1u);
    const ElemMatrix& m = d.matrices[0];
    EXPECT_EQ(m.rows, 1);
    EXPECT_EQ(m.cols, 2);
    EXPECT_EQ(m.type, Normal);
    EXPECT_EQ(m.labelsFlag, 0);
    EXPECT_TRUE(m.labels.empty());
    ASSERT_EQ(m.elems.size(), 2u);
    // Numerator and denominator are kept as text. The sign belongs to the numerator, and a whole
    // number such as -3 gets the denominator "1".
    EXPECT_EQ(m.elems[0].numText, "1");
    EXPECT_EQ(m.elems[0].denText, "2");
    EXPECT_EQ(m.elems[1].numText, "-3");
    EXPECT_EQ(m.elems[1].denText, "1");
    EXPECT_EQ(m.elems[1].width, 18);
    for (const auto& slot : d.memories)
        EXPECT_FALSE(slot.has_value());
}

TEST(DocumentFile, WidthIsReadAsStoredNotRecomputed) {
    // The example with the first element's width changed from 18 to 99.
    std::string bytes = FromHex(kGoldenCases[1].hex);
    // The width follows 2 + 16 + 2 + 10 bytes of headers and the 4 bytes of "1" and "2" with their
    // lengths, so it starts at 34. The assertion stops the test if the layout shifts, before the
    // replacement overwrites something else.
    ASSERT_EQ(bytes.substr(34, 4), FromHex("12 00 00 00"));
    bytes.replace(34, 4, FromHex("63 00 00 00"));
    const DocumentData d = DecodeDocument(bytes);
    // Computing the width from the digits would give 18 again, so 99 can only have come from the
    // file.
    EXPECT_EQ(d.matrices.at(0).elems.at(0).width, 99);
}

// -- Length prefixes

struct PrefixCase {
    friend void PrintTo(const PrefixCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::size_t length;
    std::string prefixHex;
};

class StringPrefix : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(StringPrefix, IsWrittenAndReadBack) {
    const PrefixCase& c = GetParam();
    const std::string s(c.length, '7');
    Archive out;
    out.WriteString(s);
    // The text is the tail of what was written, so cutting off its length leaves the prefix. The
    // total size is checked next, and the text itself by reading it back.
    EXPECT_EQ(Hex(out.Bytes().substr(0, out.Bytes().size() - s.size())), Hex(FromHex(c.prefixHex)));
    EXPECT_EQ(out.Bytes().size(), FromHex(c.prefixHex).size() + s.size());

    Archive in(out.Bytes());
    EXPECT_EQ(in.ReadString(), s);
    // Nothing may be left over: a reader that took the wrong form of prefix could otherwise stop
    // early and still look right for a while.
    EXPECT_EQ(in.Remaining(), 0u);
}

// Lengths up to 254 take one byte; from 255 an FF is followed by 16 bits. At 65534 those 16 bits
// would make the prefix FF FE FF, which is the marker of a wide string, so the 32-bit form after
// FF FF FF begins there and not one later. 70000 is hex 11170, written 70 11 01 00.
INSTANTIATE_TEST_SUITE_P(
    Lengths, StringPrefix,
    ::testing::Values(PrefixCase{"empty", 0, "00"}, PrefixCase{"length_254", 254, "FE"},
                      PrefixCase{"length_255", 255, "FF FF 00"},
                      PrefixCase{"length_65533", 0xFFFD, "FF FD FF"},
                      PrefixCase{"length_65534", 0xFFFE, "FF FF FF FE FF 00 00"},
                      PrefixCase{"length_70000", 70000, "FF FF FF 70 11 01 00"}),
    ByName());

struct CountCase {
    friend void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::uint32_t count;
    std::string hex;
};

class CountPrefix : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountPrefix, IsWrittenAndReadBack) {
    const CountCase& c = GetParam();
    Archive out;
    out.WriteCount(c.count);
    EXPECT_EQ(Hex(out.Bytes()), Hex(FromHex(c.hex)));

    Archive in(out.Bytes());
    EXPECT_EQ(in.ReadCount(0), c.count);
    EXPECT_EQ(in.Remaining(), 0u);
}

// Counts below 0xFFFF take two bytes. 0xFFFF is the escape for a 32-bit count, so the value 65535
// has to be escaped itself.
INSTANTIATE_TEST_SUITE_P(
    Counts, CountPrefix,
    ::testing::Values(CountCase{"zero", 0, "00 00"}, CountCase{"below_escape", 0xFFFE, "FE FF"},
                      CountCase{"escape_itself", 0xFFFF, "FF FF FF FF 00 00"},
                      CountCase{"seventy_thousand", 70000, "FF FF 70 11 01 00"}),
    ByName());

struct WideCase {
    friend void PrintTo(const WideCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::string bytes;
    std::string text;
};

class WideString : public ::testing::TestWithParam<WideCase> {};

TEST_P(WideString, ReadsAsEightBitText) {
    const WideCase& c = GetParam();
    // The extra byte shows that the reader takes exactly the characters announced: one byte too
    // many or too few changes what Remaining reports.
    const std::string bytes = c.bytes + "*"; // one byte that must stay unread
    Archive in(bytes);
    EXPECT_EQ(in.ReadString(), c.text);
    EXPECT_EQ(in.Remaining(), 1u);
}

// Each character is two bytes, low byte first, so an "x" is 78 00.
std::string WideXs(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += FromHex("78 00");
    return s;
}

// After the marker FF FE FF comes a length in the same stepped form as for narrow text, counted in
// characters and not in bytes: 03 announces six bytes. FF 00 01 is the 16-bit length 256.
INSTANTIATE_TEST_SUITE_P(
    Markers, WideString,
    ::testing::Values(WideCase{"empty", FromHex("FF FE FF 00"), ""},
                      WideCase{"three_chars", FromHex("FF FE FF 03 2D 00 31 00 32 00"), "-12"},
                      WideCase{"word_length", FromHex("FF FE FF FF 00 01") + WideXs(256),
                               std::string(256, 'x')}),
    ByName());

// -- Class references beyond the short form

struct ClassIndexCase {
    friend void PrintTo(const ClassIndexCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    int objectsBefore; // objects of class A written before class B
    std::string secondRefHex;
};

class LargeClassIndex : public ::testing::TestWithParam<ClassIndexCase> {};

TEST_P(LargeClassIndex, IsWrittenAndReadBack) {
    const ClassIndexCase& c = GetParam();
    Archive out;
    for (int i = 0; i < c.objectsBefore; ++i)
        out.WriteObjectStart("A", 1);
    out.WriteObjectStart("B", 1);
    // Taken after the first B, which introduces the class by name, so the bytes from here on are
    // just the second reference, which names the class by its index.
    const std::size_t at = out.Bytes().size();
    out.WriteObjectStart("B", 1);
    EXPECT_EQ(Hex(out.Bytes().substr(at)), Hex(FromHex(c.secondRefHex)));

    // A is class 1, its objects 2 onwards; B's class and objects follow.
    const std::uint32_t bClass = static_cast<std::uint32_t>(c.objectsBefore) + 2;
    Archive in(out.Bytes());
    // The bound is inclusive because the first B is read here too, after the A objects. The
    // assertion ends the test at the first mismatch instead of reporting tens of thousands.
    for (int i = 0; i <= c.objectsBefore; ++i)
        ASSERT_EQ(in.ReadObjectRef({"A", "B"}, 1).kind, Archive::ObjectRef::Kind::NewObject);
    const Archive::ObjectRef second = in.ReadObjectRef({"A", "B"}, 1);
    EXPECT_EQ(second.kind, Archive::ObjectRef::Kind::NewObject);
    EXPECT_EQ(second.className, "B");
    // The first B takes the index after its class and the second the one after that. With 0x7FFC
    // objects of A, B's class is 0x7FFE and this object 0x8000.
    EXPECT_EQ(second.objectIndex, bClass + 2);
    EXPECT_EQ(in.Remaining(), 0u);
}

// Class 0x7FFE still fits in 16 bits as 0xFFFE. Class 0x7FFF would become 0xFFFF, the mark of a
// new class, so it is written as the escape FF 7F followed by 0x80007FFF in 32 bits.
INSTANTIATE_TEST_SUITE_P(Indexes, LargeClassIndex,
                         ::testing::Values(ClassIndexCase{"last_short_index", 0x7FFC, "FE FF"},
                                           ClassIndexCase{"first_large_index", 0x7FFD,
                                                          "FF 7F FF 7F 00 80"}),
                         ByName());

// Class names are limited to 63 characters, whatever the caller allows.
std::string ClassStart(const std::string& name) {
    // The limit is the reader's: writing a name of 64 characters has to succeed here, or the
    // refusal test would fail before it reads anything.
    Archive out;
    out.WriteObjectStart(name.c_str(), 1);
    return out.Bytes();
}

TEST(ClassName, Of63CharactersIsRead) {
    const std::string name(63, 'N');
    const std::string bytes = ClassStart(name);
    Archive in(bytes);
    const Archive::ObjectRef ref = in.ReadObjectRef({name}, 1);
    EXPECT_EQ(ref.kind, Archive::ObjectRef::Kind::NewObject);
    EXPECT_EQ(ref.className, name);
    // The class itself takes index 1, so its first object is 2.
    EXPECT_EQ(ref.objectIndex, 2u);
}

TEST(ClassName, Of64CharactersIsRefused) {
    const std::string name(64, 'N');
    const std::string bytes = ClassStart(name);
    Archive in(bytes);
    // The name is among those the caller accepts, so the refusal can be due to its length alone.
    EXPECT_THROW(in.ReadObjectRef({name}, 1), ArchiveError);
}

// -- Long texts and large counts inside a document

TEST(DocumentFile, NumeratorOf300DigitsHasThreeBytePrefix) {
    const std::string digits = "9" + std::string(299, '1');
    const std::string bytes = EncodeDocument({{Stored(digits)}, {}});
    // Sequence count, matrix class, elems count and Elem class come first.
    constexpr std::size_t kNumerator = 2 + 16 + 2 + 10;
    // 300 is hex 012C and above 254, so the length takes an FF and two bytes, low byte first.
    EXPECT_EQ(Hex(bytes.substr(kNumerator, 3)), "FF 2C 01");
    EXPECT_EQ(bytes.substr(kNumerator + 3, 300), digits);

    const DocumentData read = DecodeDocument(bytes);
    EXPECT_EQ(read.matrices.at(0).elems.at(0).numText, digits);
    EXPECT_EQ(read.matrices.at(0).elems.at(0).width, 4 * 300 + 8);
    EXPECT_EQ(EncodeDocument(read), bytes);
}

TEST(DocumentFile, ElementCountOf70000UsesTheEscapedCount) {
    const ElemMatrix wide(FractionMatrix(1, 70000), Normal, 0);
    const std::string bytes = EncodeDocument({{wide}, {}});
    // The element count comes after the 2 bytes of the sequence count and 16 of the matrix class.
    // The escaped form takes six bytes, which moves the introduction of Elem to offset 24.
    EXPECT_EQ(Hex(bytes.substr(18, 6)), "FF FF 70 11 01 00");
    EXPECT_EQ(Hex(bytes.substr(24, 6)), "FF FF 01 00 04 00");

    const DocumentData read = DecodeDocument(bytes);
    ASSERT_EQ(read.matrices.size(), 1u);
    EXPECT_EQ(read.matrices[0].cols, 70000);
    EXPECT_EQ(read.matrices[0].elems.size(), 70000u);
}

// -- Round trips

DocumentData RichDocument() {
    DocumentData d;
    // The four matrices have the default type, Augmented, Split and Tableau. The 30-digit
    // numerator is larger than a 64-bit integer can hold, so it also covers numbers kept as text.
    d.matrices = {
        Stored("1/2 -3; 0 7"),
        Stored("1 2 3; -4/9 5 6", Augmented, {"R2-3/2R1", "NULL"}),
        Stored("1; 2; 3", Split),
        Stored("123456789012345678901234567890/7 -1; 0 2", Tableau),
    };
    d.memories[0] = Stored("9");
    d.memories[1] = Stored("1 2; 3 4");
    // Copied from the labelled matrix on the tape, so d.matrices has to be filled first. Slots 2
    // and 4 stay empty, which mixes empty and filled slots.
    d.memories[3] = ElemMatrix::LabellessCopy(d.matrices[1]);
    return d;
}

// Widths are compared apart from the text because they are stored values that the file can set on
// their own. Captions are not compared here.
void ExpectSameMatrix(const ElemMatrix& read, const ElemMatrix& written) {
    EXPECT_EQ(Text(read), Text(written));
    EXPECT_EQ(read.rows, written.rows);
    EXPECT_EQ(read.cols, written.cols);
    EXPECT_EQ(read.type, written.type);
    EXPECT_EQ(read.labelsFlag, written.labelsFlag);
    EXPECT_EQ(read.labels, written.labels);
    EXPECT_EQ(Widths(read), Widths(written));
}

TEST(DocumentFile, RichDocumentRoundTrips) {
    const DocumentData written = RichDocument();
    const std::string bytes = EncodeDocument(written);
    const DocumentData read = DecodeDocument(bytes);

    EXPECT_EQ(Hex(EncodeDocument(read)), Hex(bytes));
    ASSERT_EQ(read.matrices.size(), written.matrices.size());
    for (std::size_t i = 0; i < written.matrices.size(); ++i) {
        SCOPED_TRACE("matrix " + std::to_string(i + 1));
        ExpectSameMatrix(read.matrices[i], written.matrices[i]);
    }
    for (std::size_t slot = 0; slot < written.memories.size(); ++slot) {
        SCOPED_TRACE("memory slot " + std::to_string(slot));
        // An assertion, since the next step dereferences both optionals and an empty one must not
        // get there.
        ASSERT_EQ(read.memories[slot].has_value(), written.memories[slot].has_value());
        if (written.memories[slot])
            ExpectSameMatrix(*read.memories[slot], *written.memories[slot]);
    }
}

} // namespace
