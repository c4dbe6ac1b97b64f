// Matrices in and out of the document as text: Paste Matrix and Export as
// LaTeX.
#include "model/VorlenDoc.h"

#include "model/Captions.h"
#include "model/LatexTape.h"
#include "model/MatrixReader.h"
#include "seams/FileDialog.h"
#include "seams/FileIO.h"
#include "seams/MessageBox.h"

namespace {

const std::string kLatexExtension = ".tex";

// The name without a ".vln" ending.
std::string Stem(const std::string& name) {
    // Only the exact lower-case ending is cut: "work.vln" gives "work", while "work.VLN" and
    // "work" come back unchanged.
    return name.ends_with(".vln") ? name.substr(0, name.size() - 4) : name;
}

} // namespace

// A refusal ends the paste before the tape is touched, so nothing is recorded for Undo and the
// caller gets false.
bool CVorlenDoc::PasteMatrix(std::string_view text) {
    MatrixReading reading = ReadMatrixText(text);
    if (!reading.refusal.empty()) {
        AfxMessageBox(reading.refusal, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    AppendMatrix(std::move(reading.matrix), Normal, 0);
    CaptionNewest(caption::kPasted);
    UpdateAllViews();
    return true;
}

bool CVorlenDoc::ExportLatex() {
    if (m_matrices.empty()) {
        AfxMessageBox(kNoMatrixText);
        return false;
    }
    // A document with a path suggests a file beside it, "dir/work.vln" becoming "dir/work.tex";
    // one without a path falls back on its title.
    const std::string suggested =
        Stem(GetPathName().empty() ? GetTitle() : GetPathName()) + kLatexExtension;
    const auto chosen = AfxPromptFileName(false, suggested);
    if (!chosen)
        return false;
    const std::string path = WithDefaultExtension(*chosen, kLatexExtension);
    // The title passed on comes from GetTitle, not from the chosen path, so exporting under
    // another name does not change it.
    const FileError e = WriteFileAtomically(path, LatexDocument(m_matrices, Stem(GetTitle())));
    if (e != FileError::None) {
        AfxMessageBox(SaveErrorText(e, path), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}
