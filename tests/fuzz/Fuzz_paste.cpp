// The reader of pasted matrix text on any text: it refuses with a message
// and no matrix, or reads a matrix of 1 to 99 rows and columns whose every
// element the tape can draw; a matrix read comes back the same through the
// plain text and the LaTeX that Copy Matrix writes.
#include "model/ElemMatrix.h"
#include "model/MatrixReader.h"
#include "model/MatrixWriter.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const MatrixReading reading = ReadMatrixText(text);
    if (!reading.refusal.empty()) {
        if (!reading.matrix.IsEmpty())
            std::abort();
        return 0;
    }
    const FractionMatrix& m = reading.matrix;
    if (m.Rows() < 1 || m.Rows() > kMaxPastedSize || m.Cols() < 1 || m.Cols() > kMaxPastedSize)
        std::abort();
    const ElemMatrix stored(m, Normal, 0);
    for (const Elem& e : stored.elems)
        if (e.width > kMaxElemWidth)
            std::abort();
    if (!(ReadMatrixText(MatrixAsText(stored)).matrix == m))
        std::abort();
    if (!(ReadMatrixText(MatrixAsLatex(stored)).matrix == m))
        std::abort();
    return 0;
}
