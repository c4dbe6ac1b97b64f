// Archive: the object archive of the document file, written and read byte
// for byte in one layout.
//
// Little-endian integers; counts as a WORD, or 0xFFFF and a DWORD; strings
// with a 1-, 3- or 7-byte length prefix; objects by reference, each class
// introduced once by name and schema and then referred to by its index. One
// running index numbers classes and objects in the order they are written.
//
// The reader treats its bytes as outside input: every count and length is
// checked against the bytes that remain before anything is allocated, and
// the first problem throws ArchiveError. It reads either bytes in memory or
// a source it takes bytes from as it goes, so that bytes past what it reads
// (a file padded at its end) are never loaded.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ArchiveError : public std::runtime_error {
public:
    enum class Kind {
        EndOfFile, // the bytes end inside a value
        BadFormat, // a value the layout does not allow
    };
    ArchiveError(Kind kind, const std::string& what) : std::runtime_error(what), m_kind(kind) {}
    Kind GetKind() const { return m_kind; }

private:
    Kind m_kind;
};

// Where a reading archive takes its bytes from, a piece at a time.
class ArchiveSource {
public:
    virtual ~ArchiveSource() = default;
    // How many bytes there are.
    virtual std::size_t Size() const = 0;
    // Copies the `n` bytes at `offset` (within Size) to `out`; throws
    // ArchiveError when fewer are there, std::runtime_error when they cannot
    // be read.
    virtual void Read(std::size_t offset, char* out, std::size_t n) = 0;
};

class Archive {
public:
    // An archive that writes into an empty buffer.
    Archive();
    // An archive that reads the given bytes (which must outlive it).
    explicit Archive(std::string_view bytes);
    // An archive that reads from `source` (which must outlive it), taking
    // only the bytes it reads and a little beyond.
    explicit Archive(ArchiveSource& source);

    bool IsStoring() const { return m_storing; }
    bool IsLoading() const { return !m_storing; }

    // Writing.
    void WriteWord(std::uint16_t v);
    void WriteDword(std::uint32_t v);
    void WriteInt(std::int32_t v);
    void WriteCount(std::uint32_t n);
    void WriteString(std::string_view s);
    // The reference that precedes an object's data: the class by name and
    // schema the first time, by index afterwards. The object then takes the
    // next index. Its data follow, written by the caller.
    void WriteObjectStart(const char* className, std::uint16_t schema);
    void WriteNull();
    const std::string& Bytes() const { return m_out; }

    // Reading.
    std::uint16_t ReadWord();
    std::uint32_t ReadDword();
    std::int32_t ReadInt();
    // A count, refused unless at least minBytesEach bytes remain for each
    // of its entries.
    std::uint32_t ReadCount(std::size_t minBytesEach);
    // A string; one longer than maxLength is refused before its characters
    // are read.
    std::string ReadString(std::size_t maxLength = static_cast<std::size_t>(-1));
    // Passes over a string without reading its characters (only that they
    // are there is checked).
    void SkipString();

    // What an object reference read from the archive leads to.
    struct ObjectRef {
        enum class Kind { Null, NewObject, Existing } kind = Kind::Null;
        std::string className; // for NewObject and Existing
        std::uint32_t objectIndex = 0;
    };
    // Reads a reference. For a new object (first of its class or of a known
    // class) the object's data follow; an existing one was read before and
    // is identified by objectIndex. The class name must be one of
    // `allowed`, its schema must be `schema`; class names of 64 characters
    // or more, other schemas and indexes of nothing read yet are refused.
    ObjectRef ReadObjectRef(const std::vector<std::string>& allowed, std::uint16_t schema);

    std::size_t Remaining() const { return m_size - m_pos; }

    // Where the data of the object read under `index` begin, so that a
    // later reference to it reads the same bytes again instead of keeping a
    // copy of every object. Only for objects whose data hold no references
    // of their own (elements).
    void RememberOffset(std::uint32_t index, std::size_t offset);
    // The offset remembered for `index`; a reference to an object whose
    // data are not finished yet is refused.
    std::size_t RecallOffset(std::uint32_t index) const;
    std::size_t Position() const { return m_pos; }
    // Reads on from `offset` (one the archive gave out).
    void Seek(std::size_t offset) { m_pos = offset; }

    // Counts `bytes` of memory taken by what was decoded. Decoding may take
    // at most kMemoryFactor bytes for each byte read so far, plus
    // kMemoryAllowance: back-references could otherwise make a small file
    // fill the memory (the writer never makes them).
    void Charge(std::size_t bytes);
    static constexpr std::size_t kMemoryFactor = 32;
    static constexpr std::size_t kMemoryAllowance = 1 << 20;

    // At most this many entries are reserved ahead of reading them, however
    // large a count the file gives.
    static constexpr std::size_t kMaxReserve = 4096;

private:
    void Need(std::size_t n) const;
    // A string's length prefix: its length in characters, and whether they
    // are 16-bit ones.
    std::pair<std::uint32_t, bool> ReadStringLength();
    // The `n` bytes at the read position, which Need has checked are there.
    const char* Take(std::size_t n);
    std::uint32_t NextIndex();

    bool m_storing;
    std::string m_out;
    std::string_view m_in;     // the bytes at hand: all of them, or a window on the source
    std::size_t m_inStart = 0; // the offset of m_in's first byte
    std::size_t m_size = 0;    // how many bytes there are in all
    std::size_t m_pos = 0;
    ArchiveSource* m_source = nullptr;
    std::string m_window; // the bytes last taken from the source

    // The running index of classes and objects, and what each index names.
    std::uint32_t m_nextIndex = 1;
    std::map<std::string, std::uint32_t> m_classIndex;         // when storing
    std::map<std::uint32_t, std::string> m_classOfIndex;       // when loading: class indexes
    std::map<std::uint32_t, std::string> m_objectClassOfIndex; // when loading: object indexes
    std::vector<std::size_t> m_offsets; // when loading: data offsets by index, 0 for none
    std::size_t m_charged = 0;          // memory taken by the decoded objects
};
