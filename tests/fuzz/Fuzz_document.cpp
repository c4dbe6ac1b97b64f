// The document reader on any bytes: it either refuses them with an
// ArchiveError or reads a document that saves and reads back to the same
// content, within bounded memory and time.
#include "model/Archive.h"
#include "model/DocumentFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    DocumentData read;
    try {
        read = DecodeDocument(bytes);
    } catch (const ArchiveError&) {
        return 0;
    }
    const std::string saved = EncodeDocument(read);
    const DocumentData again = DecodeDocument(saved); // must not throw
    if (EncodeDocument(again) != saved)
        std::abort();
    return 0;
}
