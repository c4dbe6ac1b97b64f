// Files the reader must refuse, and the unusual but well-formed files it must
// accept. Every refusal is an ArchiveError; opening such a file in the
// document reports "Unexpected file format." and leaves a new, empty
// document.
#include "model/Archive.h"
#include "model/DocumentFile.h"
#include "support/DocTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>

namespace {

using doc_test::ByName;
using doc_test::Dword;
using doc_test::FromHex;
using doc_test::Hex;
using doc_test::Int;
using doc_test::Stored;
using doc_test::Word;

// 0xFFFF is the escape, so it cannot stand for itself: 65534 takes one word, while 65535 is
// written as FF FF followed by four bytes.
std::string Count(std::uint32_t n) {
    return n < 0xFFFF ? Word(static_cast<std::uint16_t>(n)) : Word(0xFFFF) + Dword(n);
}
// A string with the shortest length prefix.
std::string Str(const std::string& s) {
    // The prefix grows by escapes: up to 254 characters take one length byte, 255 to 65534 take FF
    // and a word, and longer texts take FF, FFFF and four bytes. A text of 10000 digits therefore
    // starts FF 10 27.
    if (s.size() < 0xFF)
        return std::string(1, static_cast<char>(s.size())) + s;
    if (s.size() < 0xFFFF)
        return "\xFF" + Word(static_cast<std::uint16_t>(s.size())) + s;
    return "\xFF" + Word(0xFFFF) + Dword(static_cast<std::uint32_t>(s.size())) + s;
}
// A string with the marker of 16-bit characters.
std::string WideStr(const std::string& s) {
    // The length counts characters, not bytes, and has one byte here, so this helper suits short
    // texts. "R1" becomes FF FE FF 02 52 00 31 00.
    std::string out = FromHex("FF FE FF") + std::string(1, static_cast<char>(s.size()));
    for (char ch : s)
        out += std::string(1, ch) + '\0';
    return out;
}
// The tag 0xFFFF introduces a class together with its first object. The reader numbers both, the
// class first and then the object, and later references use those numbers.
std::string NewClass(const std::string& name, std::uint16_t schema = 1) {
    return Word(0xFFFF) + Word(schema) + Word(static_cast<std::uint16_t>(name.size())) + name;
}
// A null object is a zero word, so n of them are 2n zero bytes.
std::string Nulls(int n) {
    return std::string(static_cast<std::size_t>(2 * n), '\0');
}
// An element is its two texts and a 32-bit width; the default suits cases that are not about
// widths.
std::string ElemData(const std::string& num, const std::string& den, std::int32_t width = 18) {
    return Str(num) + Str(den) + Int(width);
}
// These four numbers follow the elements and labels in the file, so the sizes can be compared with
// the element count only once the elements have been read.
std::string Fields(std::int32_t rows, std::int32_t cols, std::int32_t type = 0,
                   std::int32_t flag = 0) {
    return Int(rows) + Int(cols) + Int(type) + Int(flag);
}

// The one-matrix example file (1/2 and -3 in a 1 x 2 Normal matrix, no
// memories), in pieces that a case can replace.
struct Example {
    std::string tapeCount = Count(1);
    std::string matrixRef = NewClass("ElemMatrix");
    std::string elemsCount = Count(2);
    std::string firstRef = NewClass("Elem");
    std::string first = ElemData("1", "2");
    // Numbers are given in reading order: class ElemMatrix is 1, the matrix 2, class Elem 3, the
    // first element 4. The high bit means a new object of a known class, so 0x8003 is another
    // Elem, and it becomes object 5.
    std::string secondRef = Word(0x8003);
    std::string second = ElemData("-3", "1");
    std::string labels = Count(0);
    std::string fields = Fields(1, 2);
    std::string memories = Count(5) + Nulls(5);

    // The order here is the order in the file; the pieces carry no offsets, so one can change its
    // length without the others being touched.
    std::string Bytes() const {
        return tapeCount + matrixRef + elemsCount + firstRef + first + secondRef + second + labels +
               fields + memories;
    }
};

// Each case starts from a fresh Example. Counts are not adjusted to a change, so a case that drops
// or adds data must set the matching count itself if it means the file to agree.
std::string With(const std::function<void(Example&)>& change) {
    Example e;
    change(e);
    return e.Bytes();
}

TEST(ExampleFile, PiecesMakeTheExample) {
    // The pieces add up as 2 + 16 + 2 + 10 + 8 + 2 + 9 + 2 + 16 + 12 = 79 bytes.
    ASSERT_EQ(Example().Bytes().size(), 79u);
    // The unchanged example must decode, or the altered files could be refused for a reason other
    // than the change they make.
    const DocumentData d = DecodeDocument(Example().Bytes());
    EXPECT_EQ(doc_test::Text(d.matrices.at(0)), "1/2 -3");
}

// -- Refused files

struct BadCase {
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::string bytes;
};

// The rows change one property at a time and leave the rest of the example valid. Two of them have
// sizes whose product agrees with the element count only after wrapping at 32 bits: 3 * 1431655766
// is 4294967298, or 2^32 + 2, and 65536 * 65536 is 2^32. A size check must therefore not multiply
// in 32 bits.
const BadCase kBadCases[] = {
    // Classes and schemas.
    {"wrong_matrix_class_name", With([](Example& e) { e.matrixRef = NewClass("ElemMatrx"); })},
    {"element_class_in_tape", With([](Example& e) { e.matrixRef = NewClass("Elem"); })},
    {"matrix_class_as_element", With([](Example& e) { e.firstRef = NewClass("ElemMatrix"); })},
    {"class_name_63_chars", With([](Example& e) { e.matrixRef = NewClass(std::string(63, 'M')); })},
    {"class_name_64_chars", With([](Example& e) { e.matrixRef = NewClass(std::string(64, 'M')); })},
    {"class_name_64_chars_starting_right",
     With([](Example& e) { e.matrixRef = NewClass("ElemMatrix" + std::string(54, ' ')); })},
    {"matrix_schema_2", With([](Example& e) { e.matrixRef = NewClass("ElemMatrix", 2); })},
    {"element_schema_2", With([](Example& e) { e.firstRef = NewClass("Elem", 2); })},
    {"element_schema_0", With([](Example& e) { e.firstRef = NewClass("Elem", 0); })},
    // Class indexes and back-references.
    {"class_index_not_read_yet", With([](Example& e) { e.secondRef = Word(0x8005); })},
    {"class_index_zero", With([](Example& e) { e.secondRef = Word(0x8000); })},
    {"class_index_of_an_object", With([](Example& e) { e.secondRef = Word(0x8004); })},
    {"class_index_of_matrix_for_element", With([](Example& e) { e.secondRef = Word(0x8001); })},
    {"large_class_index_not_read_yet",
     With([](Example& e) { e.secondRef = Word(0x7FFF) + Dword(0x80000009); })},
    {"back_reference_to_nothing", With([](Example& e) {
         // Five is the number the second element itself would have taken; so far just 1 to 4 are
         // given out. A reference carries no data of its own, so the element's data is removed
         // too.
         e.secondRef = Word(0x0005);
         e.second.clear();
     })},
    {"back_reference_to_a_class", With([](Example& e) {
         // Number 3 is known but names class Elem, and without the high bit the word asks for an
         // object.
         e.secondRef = Word(0x0003);
         e.second.clear();
     })},
    {"element_refers_to_its_matrix", With([](Example& e) {
         // Number 2 is the matrix still being read: an object, but of the wrong class for an
         // element.
         e.secondRef = Word(0x0002);
         e.second.clear();
     })},
    {"large_back_reference_to_nothing", With([](Example& e) {
         // 0x7FFF escapes to a 32-bit number, here far above the four given out.
         e.secondRef = Word(0x7FFF) + Dword(0x00012345);
         e.second.clear();
     })},
    {"tape_refers_to_nothing", Count(1) + Word(0x0001) + Count(5) + Nulls(5)},
    {"memory_refers_to_an_element",
     With([](Example& e) { e.memories = Count(5) + Nulls(1) + Word(0x0004) + Nulls(3); })},
    {"null_in_tape", Count(1) + Nulls(1) + Count(5) + Nulls(5)},
    {"null_element", With([](Example& e) {
         // A zero word is a null object. The memories use it for an empty slot, but a matrix may
         // not hold one.
         e.secondRef = Nulls(1);
         e.second.clear();
     })},
    // Sizes that disagree with the elements.
    {"fewer_elements_than_rows_times_cols", With([](Example& e) {
         // The count, the reference and the data go together, so the stream stays readable and the
         // fault is one element against the 1 x 2 in the fields.
         e.elemsCount = Count(1);
         e.secondRef.clear();
         e.second.clear();
     })},
    {"more_elements_than_rows_times_cols", With([](Example& e) { e.fields = Fields(1, 1); })},
    {"rows_zero", With([](Example& e) { e.fields = Fields(0, 2); })},
    {"no_elements_zero_by_zero",
     Count(1) + NewClass("ElemMatrix") + Count(0) + Count(0) + Fields(0, 0) + Count(5) + Nulls(5)},
    {"negative_rows_and_cols_whose_product_is_2",
     With([](Example& e) { e.fields = Fields(-1, -2); })},
    {"rows_times_cols_wraps_to_2", With([](Example& e) { e.fields = Fields(3, 1431655766); })},
    {"rows_times_cols_wraps_to_0", Count(1) + NewClass("ElemMatrix") + Count(0) + Count(0) +
                                       Fields(65536, 65536) + Count(5) + Nulls(5)},
    {"type_4", With([](Example& e) { e.fields = Fields(1, 2, 4); })},
    {"type_minus_1", With([](Example& e) { e.fields = Fields(1, 2, -1); })},
    {"labels_flag_2", With([](Example& e) { e.fields = Fields(1, 2, 0, 2); })},
    {"labels_flag_1_without_labels", With([](Example& e) { e.fields = Fields(1, 2, 0, 1); })},
    {"labels_flag_1_with_two_labels_for_one_row", With([](Example& e) {
         // The flag is set and the labels are well formed, but two of them do not fit a matrix of
         // one row.
         e.labels = Count(2) + Str("R1") + Str("R2");
         e.fields = Fields(1, 2, 0, 1);
     })},
    {"label_without_labels_flag", With([](Example& e) { e.labels = Count(1) + Str("R1"); })},
    // Element texts that are not numbers.
    {"numerator_1a", With([](Example& e) { e.first = ElemData("1a", "2"); })},
    {"numerator_empty", With([](Example& e) { e.first = ElemData("", "2"); })},
    {"numerator_minus_only", With([](Example& e) { e.first = ElemData("-", "2"); })},
    {"numerator_plus_1", With([](Example& e) { e.first = ElemData("+1", "2"); })},
    {"numerator_with_blank", With([](Example& e) { e.first = ElemData(" 1", "2"); })},
    {"numerator_fraction", With([](Example& e) { e.first = ElemData("1/2", "1"); })},
    {"denominator_0", With([](Example& e) { e.first = ElemData("1", "0"); })},
    {"denominator_00", With([](Example& e) { e.first = ElemData("1", "00"); })},
    {"denominator_minus_3", With([](Example& e) { e.first = ElemData("1", "-3"); })},
    {"denominator_empty", With([](Example& e) { e.first = ElemData("1", ""); })},
    {"wide_numerator_1a", With([](Example& e) { e.first = WideStr("1a") + Str("2") + Int(18); })},
    // A memories entry past the fifth is still read, and must be sound.
    {"bad_sixth_memory",
     With([](Example& e) { e.memories = Count(6) + Nulls(5) + NewClass("Matrix"); })},
    // The bytes end early.
    {"nothing_after_the_tape", With([](Example& e) { e.memories.clear(); })},
    {"memories_short_of_their_count", With([](Example& e) { e.memories = Count(5) + Nulls(4); })},
    {"class_name_longer_than_the_file", Count(1) + Word(0xFFFF) + Word(1) + Word(60) + "Elem"},
};

class BadFile : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadFile, IsRefused) {
    // The bytes are printed in hex on failure, since many of them are not printable text.
    EXPECT_THROW(DecodeDocument(GetParam().bytes), ArchiveError) << Hex(GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Files, BadFile, ::testing::ValuesIn(kBadCases), ByName());

// Counts and lengths far beyond the bytes that follow: refused at once,
// before anything is allocated for them.
const BadCase kHostileCases[] = {
    {"tape_count_4_billion",
     With([](Example& e) { e.tapeCount = Word(0xFFFF) + Dword(0xFFFFFFFF); })},
    {"elems_count_4_billion",
     With([](Example& e) { e.elemsCount = Word(0xFFFF) + Dword(0xFFFFFFFF); })},
    {"elems_count_65534", With([](Example& e) { e.elemsCount = Count(0xFFFE); })},
    {"labels_count_4_billion",
     With([](Example& e) { e.labels = Word(0xFFFF) + Dword(0xFFFFFFFF); })},
    {"memories_count_4_billion",
     With([](Example& e) { e.memories = Word(0xFFFF) + Dword(0xFFFFFFFF) + Nulls(5); })},
    {"string_of_4_gigabytes",
     With([](Example& e) { e.first = FromHex("FF FF FF FE FF FF FF") + "1"; })},
    {"string_length_all_ones",
     With([](Example& e) { e.first = FromHex("FF FF FF FF FF FF FF") + "1"; })},
    {"wide_string_of_4_billion_chars",
     With([](Example& e) { e.first = FromHex("FF FE FF FF FF FF FE FF FF FF") + "1"; })},
    {"class_name_of_65535_chars", Count(1) + Word(0xFFFF) + Word(1) + Word(0xFFFF) + "ElemMatrix"},
};

class HostileFile : public ::testing::TestWithParam<BadCase> {};

// The time limit is what tells this test from BadFile: a reader that made room for billions of
// entries before finding the bytes missing might still throw, but late.
TEST_P(HostileFile, IsRefusedAtOnce) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(DecodeDocument(GetParam().bytes), ArchiveError);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

INSTANTIATE_TEST_SUITE_P(Files, HostileFile, ::testing::ValuesIn(kHostileCases), ByName());

// Every prefix of a valid file is cut short somewhere and refused.
TEST(TruncatedFile, EveryPrefixIsRefused) {
    // Besides the small example, a file from the program's own writer is cut: it adds a second
    // matrix, labels, another matrix type and a filled memory, so the cuts fall inside those parts
    // as well.
    DocumentData rich;
    rich.matrices = {Stored("1/2 -3"), Stored("123456/7 0; 5 -1", Augmented, {"R1+2R2", "NULL"})};
    rich.memories[2] = Stored("4 5", Split);
    const std::string files[] = {Example().Bytes(), EncodeDocument(rich)};
    for (const std::string& file : files) {
        // n stops one short of the size, so the longest prefix lacks just the last byte; n = 0 is
        // the empty file.
        for (std::size_t n = 0; n < file.size(); ++n) {
            SCOPED_TRACE("first " + std::to_string(n) + " of " + std::to_string(file.size()) +
                         " bytes");
            EXPECT_THROW(DecodeDocument(file.substr(0, n)), ArchiveError);
        }
        // The uncut file must be read, which shows that the refusals above come from the cut.
        EXPECT_NO_THROW(DecodeDocument(file));
    }
}

// -- Accepted files

struct GoodCase {
    friend void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::string bytes;
    // A function rather than a value, so the expected document is built when the test runs; the
    // lambdas in the table capture nothing and so convert to it.
    DocumentData (*expected)();
};

DocumentData ExampleDocument() {
    // The second pair of braces leaves all the memories empty.
    return {{Stored("1/2 -3")}, {}};
}

// These files say the same things as the writer's in other words, such as longer escapes,
// references and 16-bit text. The expected document is what they mean.
const GoodCase kGoodCases[] = {
    {"large_class_reference",
     With([](Example& e) { e.secondRef = Word(0x7FFF) + Dword(0x80000003); }), ExampleDocument},
    {"back_reference_to_element", With([](Example& e) {
         // Number 4 is the first element, so the second place repeats 1/2 and the -3 is gone.
         e.secondRef = Word(0x0004);
         e.second.clear();
     }),
     [] {
         return DocumentData{{Stored("1/2 1/2")}, {}};
     }},
    {"large_back_reference_to_element", With([](Example& e) {
         // The same reference in its 32-bit form: 0x7FFF, then the number without its high bit.
         e.secondRef = Word(0x7FFF) + Dword(0x00000004);
         e.second.clear();
     }),
     [] {
         return DocumentData{{Stored("1/2 1/2")}, {}};
     }},
    {"memory_refers_to_tape_matrix",
     With([](Example& e) { e.memories = Count(5) + Nulls(1) + Word(0x0002) + Nulls(3); }),
     [] {
         // The second memory refers to object 2, the matrix on the tape, and must come out with
         // the same contents as that matrix.
         DocumentData d = ExampleDocument();
         d.memories[1] = d.matrices[0];
         return d;
     }},
    {"escaped_count_of_2", With([](Example& e) { e.elemsCount = Word(0xFFFF) + Dword(2); }),
     ExampleDocument},
    {"word_prefix_on_short_string",
     With([](Example& e) { e.first = FromHex("FF 01 00") + "1" + Str("2") + Int(18); }),
     ExampleDocument},
    {"wide_texts_and_label", With([](Example& e) {
         // The label needs the flag as well: one label for the one row, and 1 as the last field.
         e.first = WideStr("1") + WideStr("2") + Int(18);
         e.labels = Count(1) + WideStr("R1");
         e.fields = Fields(1, 2, 0, 1);
     }),
     [] {
         return DocumentData{{Stored("1/2 -3", Normal, {"R1"})}, {}};
     }},
    // Memories arrays of another length: padded with empty slots, or read to
    // the end and cut to five.
    {"no_memories", With([](Example& e) { e.memories = Count(0); }), ExampleDocument},
    {"two_memories", With([](Example& e) {
         // The second entry is a whole matrix: 0x8001 for another object of class 1, one element
         // of class 3 holding 8/1, no labels, size 1 x 1. Both classes are already known, so
         // neither is introduced again.
         e.memories = Count(2) + Nulls(1) + Word(0x8001) + Count(1) + Word(0x8003) +
                      ElemData("8", "1") + Count(0) + Fields(1, 1);
     }),
     [] {
         DocumentData d = ExampleDocument();
         d.memories[1] = Stored("8");
         return d;
     }},
    {"seven_memories", With([](Example& e) {
         // Four empty slots, then 8 as the fifth entry, 9 as the sixth and an empty seventh. The 8
         // lands in m_memories' last place, index 4; the 9 is read and dropped.
         e.memories = Count(7) + Nulls(4) + Word(0x8001) + Count(1) + Word(0x8003) +
                      ElemData("8", "1") + Count(0) + Fields(1, 1) + Word(0x8001) + Count(1) +
                      Word(0x8003) + ElemData("9", "1") + Count(0) + Fields(1, 1) + Nulls(1);
     }),
     [] {
         DocumentData d = ExampleDocument();
         d.memories[4] = Stored("8");
         return d;
     }},
};

class GoodFile : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodFile, ReadsAsExpected) {
    const GoodCase& c = GetParam();
    DocumentData read;
    ASSERT_NO_THROW(read = DecodeDocument(c.bytes)) << Hex(c.bytes);
    // Both sides are written out again and compared as bytes, so the form the input used does not
    // matter and a difference shows up in hex.
    EXPECT_EQ(Hex(EncodeDocument(read)), Hex(EncodeDocument(c.expected())));
}

INSTANTIATE_TEST_SUITE_P(Files, GoodFile, ::testing::ValuesIn(kGoodCases), ByName());

// Widths outside what any element can need are brought within it when read,
// so that no sum of widths in the layout or the drawing can overflow (a
// sanitizer build checks the arithmetic); every width the program writes is
// kept as it is.
TEST(ExtremeWidths, AreKeptWithinWhatAnElementCanNeed) {
    // The pairs lie on both sides of the two limits: one above the maximum is lowered to it, -1 is
    // raised to 0, and the maximum itself is unchanged.
    const struct {
        std::int32_t stored, read;
    } cases[] = {{INT_MAX, kMaxStoredWidth},
                 {kMaxStoredWidth + 1, kMaxStoredWidth},
                 {INT_MIN, 0},
                 {-1, 0},
                 {kMaxStoredWidth, kMaxStoredWidth},
                 {1208, 1208},
                 {18, 18}};
    for (const auto& c : cases) {
        SCOPED_TRACE("width " + std::to_string(c.stored));
        const std::string bytes = With([&](Example& e) {
            e.first = ElemData("1", "2", c.stored);
            e.second = ElemData("-3", "1", c.stored);
        });
        const DocumentData d = DecodeDocument(bytes);
        EXPECT_EQ(d.matrices.at(0).elems.at(0).width, c.read);
        // The example is already in the writer's form, so writing it out again gives the same
        // bytes exactly when the width was left alone.
        EXPECT_EQ(EncodeDocument(d) == bytes, c.read == c.stored);
    }
}

// Texts of more digits than any element may have are refused; at the bound
// they are read.
TEST(LongTexts, AreBoundedByDigits) {
    // The bound applies to the numerator and the denominator separately and counts digits, not
    // characters: a minus sign before the longest text is still accepted, one digit more is not.
    const std::string most(kMaxElemDigits, '7');
    for (const auto& [num, den, accepted] : {std::tuple{most, std::string("1"), true},
                                             {"-" + most, "1", true},
                                             {"1", most, true},
                                             {most + "7", "1", false},
                                             {"1", most + "7", false}}) {
        const std::string bytes = With([&](Example& e) { e.first = ElemData(num, den); });
        if (accepted)
            EXPECT_NO_THROW(DecodeDocument(bytes));
        else
            EXPECT_THROW(DecodeDocument(bytes), ArchiveError);
    }
}

// A file whose elements all refer back to one long element would expand a
// few kilobytes into gigabytes of text; the writer never refers back, so such
// a file is refused once the copies outgrow the file.
TEST(BackReferences, ThatExpandTheFileFarAreRefused) {
    // The file has roughly 50 kilobytes, 10000 digits and 20000 references of two bytes, but
    // copying the text for each reference would take 200 million bytes.
    const int copies = 20000;
    std::string bytes = Word(1) + Word(0xFFFF) + Word(1) + Word(10) + "ElemMatrix";
    // The count is the first element plus its copies, written in the escaped form, which the
    // reader takes for small counts too.
    bytes += Word(0xFFFF) + Dword(copies + 1);
    bytes += Word(0xFFFF) + Word(1) + Word(4) + "Elem" + ElemData(std::string(10000, '7'), "1");
    // The element took index 4; every further entry refers back to it.
    for (int i = 0; i < copies; ++i)
        bytes += Word(4);
    // No labels, a 1 x 20001 matrix of type 0 without the labels flag, and five empty memories.
    // All sizes agree, so nothing but the expansion can be the reason for refusal.
    bytes += Word(0) + Int(1) + Int(copies + 1) + Int(0) + Int(0) + Word(5) + std::string(10, '\0');

    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(DecodeDocument(bytes), ArchiveError);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

// Decoding may take at most a fixed multiple of the bytes read so far (plus
// an allowance): a matrix of copies of one element is read up to the bound
// and refused just past it.
// A matrix of one element of 1000 digits and `copies` references back to
// it, and where the first reference is.
std::pair<std::string, std::size_t> CopiesOfOneElement(int copies) {
    std::string bytes = Word(1) + Word(0xFFFF) + Word(1) + Word(10) + "ElemMatrix";
    bytes += Count(static_cast<std::uint32_t>(copies + 1));
    bytes += Word(0xFFFF) + Word(1) + Word(4) + "Elem" + ElemData(std::string(1000, '7'), "1");
    // Taken after the first element's data and before any reference, so it is the number of bytes
    // read when the copying starts.
    const std::size_t firstCopy = bytes.size();
    for (int i = 0; i < copies; ++i)
        bytes += Word(4);
    bytes += Word(0) + Int(1) + Int(copies + 1) + Int(0) + Int(0) + Word(5) + std::string(10, '\0');
    return std::pair{bytes, firstCopy};
}

// The first number of copies whose memory outgrows what the bytes read
// allow.
int FirstCopyBeyondTheBound() {
    // This must be the same element that CopiesOfOneElement writes, so that its memory is the cost
    // of one copy.
    Elem e;
    e.numText = std::string(1000, '7');
    e.denText = "1";
    const std::size_t each = ElemMatrix::MemoryOf(e);
    // The start is taken from a file without copies. It holds for others too as long as the
    // element count stays below 0xFFFF and so keeps its two bytes.
    const std::size_t start = CopiesOfOneElement(0).second;
    int first = 1;
    // After a number of references, one more element than that is held, and two bytes have been
    // read for each reference. The loop stops at the first number for which the elements need more
    // than the factor times those bytes plus the allowance.
    while (each * static_cast<std::size_t>(first + 1) <=
           Archive::kMemoryFactor * (start + 2 * static_cast<std::size_t>(first)) +
               Archive::kMemoryAllowance)
        ++first;
    return first;
}

TEST(BackReferences, AreBoundedByTheBytesRead) {
    const auto file = CopiesOfOneElement;
    const int first = FirstCopyBeyondTheBound();
    // The test below subtracts ten, so the bound must be well above that for the accepted file to
    // hold a real number of copies.
    ASSERT_GT(first, 100);
    // The accepted file stays ten copies under the computed bound, since that sum counts just the
    // elements; the refused one sits right at the first number beyond it.
    EXPECT_NO_THROW(DecodeDocument(file(first - 10).first));
    EXPECT_THROW(DecodeDocument(file(first).first), ArchiveError);
    // Bytes that are never read do not raise the bound.
    EXPECT_THROW(DecodeDocument(file(first).first + std::string(1 << 20, '\0')), ArchiveError);
}

TEST(BackReferences, AFewCopiesAreStillRead) {
    std::string bytes = Word(1) + Word(0xFFFF) + Word(1) + Word(10) + "ElemMatrix";
    bytes += Word(3);
    bytes += Word(0xFFFF) + Word(1) + Word(4) + "Elem" + ElemData("12345", "7");
    // Two references to object 4, so the three elements share one text and match the 1 x 3 size
    // below. References as such are allowed; what is bounded is their growth.
    bytes += Word(4) + Word(4);
    bytes += Word(0) + Int(1) + Int(3) + Int(0) + Int(0) + Word(5) + std::string(10, '\0');
    const DocumentData d = DecodeDocument(bytes);
    ASSERT_EQ(d.matrices.size(), 1u);
    for (const Elem& e : d.matrices[0].elems)
        EXPECT_EQ(e.ToText(), "12345/7");
}

// -- Through the document

class OpeningBadFile : public doc_test::DocFixture,
                       public ::testing::WithParamInterface<BadCase> {};

TEST_P(OpeningBadFile, LeavesNewEmptyDocument) {
    // The document is first filled with a tape, two memories, a path and the modified flag, so
    // that each check after the failed opening would notice something left behind.
    Push("1 2; 3 4");
    doc.m_memories[1] = Stored("5");
    doc.m_memories[0] = Stored("6");
    doc.SetPathName(dir.File("old.vln"));
    doc.SetModifiedFlag(true);
    const std::string path = dir.File("bad.vln");
    doc_test::WriteFile(path, GetParam().bytes);

    // The document calls the reader itself, so the ArchiveError must end here as a false result
    // and one message, not as an exception.
    EXPECT_FALSE(doc.OnOpenDocument(path));

    ASSERT_EQ(messages.Texts(), std::vector<std::string>{"Unexpected file format."});
    // The mask keeps the icon bits of the type, so the buttons do not matter to this check.
    EXPECT_EQ(messages.shown[0].type & kMessageBoxIcons, MB_ICONEXCLAMATION);
    EXPECT_EQ(doc.GetTitle(), "Untitled");
    // Neither old.vln nor bad.vln may stay as the path, or a later save could go to one of them.
    EXPECT_EQ(doc.GetPathName(), "");
    EXPECT_TRUE(doc.m_matrices.empty());
    for (const auto& slot : doc.m_memories)
        EXPECT_FALSE(slot.has_value());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.m_bOpened);
}

// Read from a file, which the reader takes a piece at a time, back
// references read their element again from far behind and are bounded
// alike.
using OpeningBackReferences = doc_test::DocFixture;

TEST_F(OpeningBackReferences, AreReadAgainAndBoundedAsInMemory) {
    // The bound is the same sum as for bytes in memory, so both ways of reading are held to one
    // limit.
    const int first = FirstCopyBeyondTheBound();
    const std::string path = dir.File("copies.vln");
    doc_test::WriteFile(path, CopiesOfOneElement(first - 10).first);
    ASSERT_TRUE(doc.OnOpenDocument(path));
    ASSERT_EQ(doc.m_matrices.size(), 1u);
    // The first - 10 references and the element they refer to make first - 9 elements.
    ASSERT_EQ(doc.m_matrices[0].elems.size(), static_cast<std::size_t>(first - 9));
    EXPECT_EQ(doc.m_matrices[0].elems.back().ToText(), std::string(1000, '7'));
    // The list must be empty here, because the last check expects the second opening's message
    // alone.
    EXPECT_TRUE(messages.Texts().empty());

    // The file gains 1048576 zero bytes after its end. They must not help: the allowance follows
    // the bytes read so far, not the size of the file.
    doc_test::WriteFile(path, CopiesOfOneElement(first).first + std::string(1 << 20, '\0'));
    EXPECT_FALSE(doc.OnOpenDocument(path));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Unexpected file format."});
}

// The tables that DecodeDocument was tested with are run again through the document, so a row
// added to either is checked both ways.
INSTANTIATE_TEST_SUITE_P(Malformed, OpeningBadFile, ::testing::ValuesIn(kBadCases), ByName());
INSTANTIATE_TEST_SUITE_P(Hostile, OpeningBadFile, ::testing::ValuesIn(kHostileCases), ByName());

using OpeningTruncatedFile = doc_test::DocFixture;

TEST_F(OpeningTruncatedFile, EveryNonEmptyPrefixIsUnexpectedFormat) {
    const std::string file = Example().Bytes();
    const std::string path = dir.File("cut.vln");
    // The count starts at 1, as the test's name says; the empty file is left out here.
    for (std::size_t n = 1; n < file.size(); ++n) {
        SCOPED_TRACE("first " + std::to_string(n) + " bytes");
        // The failed opening before this one emptied the tape, so a matrix is pushed again;
        // otherwise the check for an empty tape would prove nothing after the first round.
        Push("7");
        // The recorder keeps messages from round to round, and the comparison below expects just
        // this round's.
        messages.shown.clear();
        doc_test::WriteFile(path, file.substr(0, n));
        EXPECT_FALSE(doc.OnOpenDocument(path));
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Unexpected file format."});
        EXPECT_TRUE(doc.m_matrices.empty());
        EXPECT_EQ(doc.GetTitle(), "Untitled");
    }
}

} // namespace
