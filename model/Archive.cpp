/*
 * Turns values into the bytes of an object archive and back, reading from memory or through a
 * window on a source. Writers append to m_out; readers check with Need that the bytes are there,
 * get them through Take and then move m_pos on themselves. Classes and objects share one counter,
 * which WriteObjectStart and ReadObjectRef must advance at the same points, or later references
 * would name the wrong thing. Data offsets and charged memory are kept here too, but it is the
 * caller who reports them while decoding.
 */
#include "model/Archive.h"

#include <algorithm>

namespace {

constexpr std::uint16_t kNullTag = 0x0000;
constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kClassTag = 0x8000;        // added to a class index
constexpr std::uint16_t kBigIndexTag = 0x7FFF;     // a DWORD index follows
constexpr std::uint32_t kBigClassTag = 0x80000000; // in that DWORD: a class
constexpr std::size_t kMaxClassNameLength = 63;
// How much is taken from a source at a time, at least.
constexpr std::size_t kWindowBytes = 16 * 1024;

[[noreturn]] void Malformed(const std::string& what) {
    throw ArchiveError(ArchiveError::Kind::BadFormat, what);
}

} // namespace

// m_size stays 0, so a value read from a writing archive fails in Need with EndOfFile.
Archive::Archive() : m_storing(true) {}

Archive::Archive(std::string_view bytes) : m_storing(false), m_in(bytes), m_size(bytes.size()) {}

// m_in starts out empty, so no bytes are loaded until the first Take.
Archive::Archive(ArchiveSource& source)
    : m_storing(false), m_size(source.Size()), m_source(&source) {}

// Leaves m_pos alone. The pointer holds only until the next Take, which may refill m_window. With
// 20000 bytes in the source, a 2-byte read at 10000 that misses the window loads the remaining
// 10000 bytes, not the usual 16384.
const char* Archive::Take(std::size_t n) {
    if (m_pos < m_inStart || m_pos + n > m_inStart + m_in.size()) {
        // Only a source's window can miss; bytes in memory are all at hand.
        const std::size_t length = std::min(m_size - m_pos, std::max(n, kWindowBytes));
        m_window.resize(length);
        // Emptied before the read so that, if Read throws, no view is left on a half-filled
        // window.
        m_in = {};
        m_source->Read(m_pos, m_window.data(), length);
        m_in = m_window;
        m_inStart = m_pos;
    }
    return m_in.data() + (m_pos - m_inStart);
}

std::uint32_t Archive::NextIndex() {
    return m_nextIndex++;
}

void Archive::RememberOffset(std::uint32_t index, std::size_t offset) {
    // The gap is filled with 0, which RecallOffset takes as "no offset". Object data cannot begin
    // at 0, since a reference tag comes before them.
    if (m_offsets.size() <= index)
        m_offsets.resize(static_cast<std::size_t>(index) + 1, 0);
    m_offsets[index] = offset;
}

std::size_t Archive::RecallOffset(std::uint32_t index) const {
    if (index >= m_offsets.size() || m_offsets[index] == 0)
        throw ArchiveError(ArchiveError::Kind::BadFormat, "a reference to an unfinished object");
    return m_offsets[index];
}

// The limit grows with m_pos: at position 1000 it is 32 * 1000 + 1048576 = 1080576 bytes.
void Archive::Charge(std::size_t bytes) {
    m_charged += bytes;
    if (m_charged > kMemoryFactor * m_pos + kMemoryAllowance)
        throw ArchiveError(ArchiveError::Kind::BadFormat,
                           "references that expand the file too far");
}

// -- Writing

void Archive::WriteWord(std::uint16_t v) {
    m_out.push_back(static_cast<char>(v & 0xFF));
    m_out.push_back(static_cast<char>(v >> 8));
}

void Archive::WriteDword(std::uint32_t v) {
    WriteWord(static_cast<std::uint16_t>(v & 0xFFFF));
    WriteWord(static_cast<std::uint16_t>(v >> 16));
}

void Archive::WriteInt(std::int32_t v) {
    WriteDword(static_cast<std::uint32_t>(v));
}

void Archive::WriteCount(std::uint32_t n) {
    // 65535 itself needs the long form because that word is the marker: 65534 takes 2 bytes, 65535
    // takes 6.
    if (n < 0xFFFF) {
        WriteWord(static_cast<std::uint16_t>(n));
    } else {
        WriteWord(0xFFFF);
        WriteDword(n);
    }
}

// The length counts bytes: 300 is written as FF 2C 01. Lengths from 0xFFFE on take the DWORD form,
// because ReadStringLength reads the word 0xFFFE as the 16-bit marker.
void Archive::WriteString(std::string_view s) {
    const std::size_t n = s.size();
    if (n < 0xFF) {
        m_out.push_back(static_cast<char>(n));
    } else if (n < 0xFFFE) {
        m_out.push_back(static_cast<char>(0xFF));
        WriteWord(static_cast<std::uint16_t>(n));
    } else {
        m_out.push_back(static_cast<char>(0xFF));
        WriteWord(0xFFFF);
        WriteDword(static_cast<std::uint32_t>(n));
    }
    m_out.append(s);
}

void Archive::WriteNull() {
    WriteWord(kNullTag);
}

// In an empty archive the first object gives its class index 1 and takes 2 itself; the next object
// of that class writes 0x8001 and takes 3.
void Archive::WriteObjectStart(const char* className, std::uint16_t schema) {
    auto known = m_classIndex.find(className);
    if (known == m_classIndex.end()) {
        const std::string name(className);
        WriteWord(kNewClassTag);
        WriteWord(schema);
        WriteWord(static_cast<std::uint16_t>(name.size()));
        m_out.append(name);
        m_classIndex.emplace(name, NextIndex());
    } else if (known->second < kBigIndexTag) {
        // With an index below 0x7FFF the sum is at most 0xFFFE, so it cannot be mistaken for
        // kNewClassTag.
        WriteWord(static_cast<std::uint16_t>(kClassTag + known->second));
    } else {
        WriteWord(kBigIndexTag);
        WriteDword(kBigClassTag + known->second);
    }
    NextIndex(); // the object's own index
}

// -- Reading

void Archive::Need(std::size_t n) const {
    // Compares with what remains instead of adding n to m_pos, so a huge n cannot overflow.
    if (Remaining() < n)
        throw ArchiveError(ArchiveError::Kind::EndOfFile, "the file ends early");
}

std::uint16_t Archive::ReadWord() {
    Need(2);
    const char* at = Take(2);
    // Goes through unsigned char, since where char is signed a byte of 0xFF would become -1 and
    // spoil the word.
    const auto b0 = static_cast<unsigned char>(at[0]);
    const auto b1 = static_cast<unsigned char>(at[1]);
    m_pos += 2;
    return static_cast<std::uint16_t>(b0 | (b1 << 8));
}

std::uint32_t Archive::ReadDword() {
    // Two statements, because the operands of | may be evaluated in either order.
    const std::uint32_t low = ReadWord();
    const std::uint32_t high = ReadWord();
    return low | (high << 16);
}

std::int32_t Archive::ReadInt() {
    return static_cast<std::int32_t>(ReadDword());
}

std::uint32_t Archive::ReadCount(std::size_t minBytesEach) {
    std::uint32_t n = ReadWord();
    if (n == 0xFFFF)
        n = ReadDword();
    // Every entry takes at least minBytesEach bytes, so a count the bytes
    // cannot hold is cut short here, before anything is allocated for it.
    if (minBytesEach > 0 && n > Remaining() / minBytesEach)
        throw ArchiveError(ArchiveError::Kind::EndOfFile, "a count runs past the end of the file");
    return n;
}

// Goes round at most twice: after the 16-bit marker the length prefix starts afresh. A 16-bit
// string of 5 characters begins FF FE FF 05 and gives {5, true}.
std::pair<std::uint32_t, bool> Archive::ReadStringLength() {
    bool wide = false;
    std::uint32_t n = 0;
    for (;;) {
        Need(1);
        n = static_cast<unsigned char>(*Take(1));
        ++m_pos;
        if (n < 0xFF)
            break;
        n = ReadWord();
        if (n == 0xFFFE) {
            // The marker of a string of 16-bit characters; its length follows.
            if (wide)
                Malformed("a repeated 16-bit string marker");
            wide = true;
            continue;
        }
        if (n == 0xFFFF) {
            n = ReadDword();
            if (n == 0xFFFFFFFF)
                Malformed("a string length beyond 32 bits");
        }
        break;
    }
    return {n, wide};
}

void Archive::SkipString() {
    const auto [n, wide] = ReadStringLength();
    const std::size_t bytes = wide ? 2 * static_cast<std::size_t>(n) : n;
    Need(bytes);
    m_pos += bytes;
}

std::string Archive::ReadString(std::size_t maxLength) {
    const auto [n, wide] = ReadStringLength();
    // maxLength counts characters, so a 16-bit string may take twice as many bytes.
    if (n > maxLength)
        Malformed("a string longer than expected");
    const std::size_t bytes = wide ? 2 * static_cast<std::size_t>(n) : n;
    Need(bytes);
    const char* at = Take(bytes);
    std::string s;
    if (wide) {
        s.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            const auto lo = static_cast<unsigned char>(at[2 * i]);
            const auto hi = static_cast<unsigned char>(at[2 * i + 1]);
            // Characters beyond 8 bits cannot appear in number text or labels.
            s.push_back(hi == 0 ? static_cast<char>(lo) : '?');
        }
    } else {
        s.assign(at, bytes);
    }
    m_pos += bytes;
    return s;
}

// The tag decides the case: 0 is null, 0xFFFF introduces a class, 0x8001 is a new object of class
// 1, and 0x0002 refers back to object 2. Null and back-references leave the counter as it is.
Archive::ObjectRef Archive::ReadObjectRef(const std::vector<std::string>& allowed,
                                          std::uint16_t schema) {
    auto checkAllowed = [&](const std::string& name) {
        if (std::find(allowed.begin(), allowed.end(), name) == allowed.end())
            Malformed("an unexpected class " + name);
    };

    ObjectRef ref;
    const std::uint16_t tag = ReadWord();
    if (tag == kNullTag)
        return ref;

    if (tag == kNewClassTag) {
        const std::uint16_t fileSchema = ReadWord();
        const std::uint16_t length = ReadWord();
        if (length > kMaxClassNameLength)
            Malformed("a class name too long");
        Need(length);
        std::string name(Take(length), length);
        m_pos += length;
        checkAllowed(name);
        // Compared only here, as later references to the class carry no schema.
        if (fileSchema != schema)
            Malformed("an unknown schema of class " + name);
        m_classOfIndex.emplace(NextIndex(), name);
        ref.kind = ObjectRef::Kind::NewObject;
        ref.className = name;
        ref.objectIndex = NextIndex();
        // Recorded before the object's data are read, so a reference from inside those data is
        // still found below; RecallOffset then refuses it while no offset is remembered.
        m_objectClassOfIndex.emplace(ref.objectIndex, name);
        return ref;
    }

    std::uint32_t index = tag;
    bool isClass = false;
    // Tested before the class bit: 0x7FFF lacks that bit and would otherwise pass for an object
    // index.
    if (tag == kBigIndexTag) {
        const std::uint32_t big = ReadDword();
        isClass = (big & kBigClassTag) != 0;
        index = big & ~kBigClassTag;
    } else if (tag & kClassTag) {
        isClass = true;
        index = tag & ~kClassTag;
    }

    if (isClass) {
        auto cls = m_classOfIndex.find(index);
        if (cls == m_classOfIndex.end())
            Malformed("a class index that names no class");
        checkAllowed(cls->second);
        ref.kind = ObjectRef::Kind::NewObject;
        ref.className = cls->second;
        ref.objectIndex = NextIndex();
        m_objectClassOfIndex.emplace(ref.objectIndex, cls->second);
        return ref;
    }

    // Class indexes are kept in another map, so a back-reference to one is refused.
    auto obj = m_objectClassOfIndex.find(index);
    if (obj == m_objectClassOfIndex.end())
        Malformed("a reference to no object read before");
    checkAllowed(obj->second);
    ref.kind = ObjectRef::Kind::Existing;
    ref.className = obj->second;
    ref.objectIndex = index;
    return ref;
}
