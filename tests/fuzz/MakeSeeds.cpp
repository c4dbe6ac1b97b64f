// Writes small valid documents, and damaged copies of them, as the seed
// corpus of the document fuzz target: MakeSeeds FOLDER.
#include "core/arith/NumberText.h"
#include "core/matrix/FractionMatrix.h"
#include "model/DocumentFile.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

ElemMatrix MatrixOf(const std::vector<std::string>& values, int rows, int cols, int type,
                    std::vector<std::string> labels = {}) {
    FractionMatrix m(rows, cols);
    for (int i = 0; i < rows * cols; ++i)
        m.Set(i / cols + 1, i % cols + 1, ParseFraction(values[static_cast<std::size_t>(i)]));
    ElemMatrix e(m, type, labels.empty() ? 0 : 1);
    if (!labels.empty())
        e.labels = std::move(labels);
    return e;
}

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    const std::string folder = argv[1];
    std::vector<DocumentData> docs(5);
    docs[1].matrices = {MatrixOf({"1/2", "-3"}, 1, 2, Normal)};
    docs[2].matrices = {
        MatrixOf({"1", "2", "3", "4", "5", "6"}, 2, 3, Augmented),
        MatrixOf({"1", "0", "-1/3", "0", "1", "22/7"}, 2, 3, Augmented, {"NULL", "R2-4R1"})};
    docs[2].memories[1] = MatrixOf({"7"}, 1, 1, Normal);
    docs[3].matrices = {MatrixOf({"12345678901234567890/3", "0", "1", "-1"}, 2, 2, Tableau)};
    docs[3].memories[0] = MatrixOf({"1", "2"}, 2, 1, Split);
    // Captions, in the block that follows the memories.
    docs[4] = docs[2];
    docs[4].matrices[0].caption = "entered";
    docs[4].matrices[1].caption = "R2-4R1 ↔ A⁻¹";
    for (std::size_t i = 0; i < docs.size(); ++i) {
        const std::string bytes = EncodeDocument(docs[i]);
        const std::string name = folder + "/doc" + std::to_string(i);
        Write(name + ".vln", bytes);
        // Cut short, and with a byte changed in the middle.
        Write(name + "-cut.vln", bytes.substr(0, bytes.size() / 2));
        std::string changed = bytes;
        changed[changed.size() / 2] = static_cast<char>(changed[changed.size() / 2] ^ 0x5A);
        Write(name + "-changed.vln", changed);
        // The last bytes cut off: for a document with captions, inside their
        // block.
        Write(name + "-end-cut.vln", bytes.substr(0, bytes.size() - 3));
    }
    return 0;
}
