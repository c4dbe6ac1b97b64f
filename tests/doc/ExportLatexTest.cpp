// Export as LaTeX: the file name asked for, the file written, and the LaTeX
// itself, compared with the expected text and compiled by pdflatex.
#include "DocTestSupport.h"

#include "matrix/LatexTape.h"
#include "platform/FileDialog.h"

#include <cstdlib>
#include <optional>

using namespace doc_test;

namespace {

// The expected text is a checked-in file below the directory that the VORLEN_DOC_TEST_DATA macro
// names, so a deliberate change to the LaTeX output needs that file changed as well.
std::string Expected(const std::string& name) {
    return ReadFile(std::string(VORLEN_DOC_TEST_DATA) + "/" + name);
}

class ExportLatex : public DocFixture {
protected:
    // The handler stands in for the file dialog: it records the suggested name and returns answer,
    // so no window opens. It captures this, which is why TearDown has to put the previous handler
    // back before the fixture is destroyed.
    void SetUp() override {
        m_previous = SetFileDialogHandler([this](bool forOpening, const std::string& suggested) {
            EXPECT_FALSE(forOpening);
            asked.push_back(suggested);
            return answer;
        });
    }
    void TearDown() override { SetFileDialogHandler(std::move(m_previous)); }

    // A short worked reduction: an Augmented matrix, three row operations
    // with their labels, and a transpose, which is no row operation.
    void WorkATape() {
        // By hand: halving row 1 gives 1 3/2 1/2, adding -4 times it to row 2 gives 0 -5 -3, and
        // the pivot at (2, 2) divides row 2 by -5 and clears the 3/2 above it, leaving 1 0 -2/5
        // and 0 1 3/5.
        Push("2 3 1; 4 1 -1", Augmented);
        doc.OnMultiplyRow(1, "1/2");
        doc.OnAddMultRow(2, "-4", 1);
        doc.OnPivot(2, 2);
        doc.OnTranspose();
        // The operations above count as edits, so the flag is cleared here to let a test see
        // whether the export alone sets it.
        doc.SetModifiedFlag(false);
    }

    std::vector<std::string> asked;
    // An empty answer acts as Cancel. A test that wants a file written must set it before calling
    // ExportLatex.
    std::optional<std::string> answer;

private:
    FileDialogHandler m_previous;
};

TEST_F(ExportLatex, WritesTheWorkedTapeAsExpected) {
    WorkATape();
    // The five are the pushed matrix, one for each of the three row operations, and the transpose;
    // index 3 is therefore the result of the pivot.
    ASSERT_EQ(doc.m_matrices.size(), 5u);
    ASSERT_EQ(Text(doc.m_matrices[3]), "1 0 -2/5; 0 1 3/5");
    answer = dir.File("solution.tex");
    ASSERT_TRUE(doc.ExportLatex());
    EXPECT_EQ(ReadFile(dir.File("solution.tex")), Expected("worked_tape.tex"));
    EXPECT_TRUE(messages.shown.empty());
    // Exporting is not a change of the document.
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.m_matrices.size(), 5u);
}

struct NameCase {
    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::string typed;   // in the temporary folder
    std::string written; // in the temporary folder
};

class ExportNames : public ExportLatex, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ExportNames, GetTexUnlessTheyHaveAnExtension) {
    Push("1 2");
    answer = dir.File(GetParam().typed);
    ASSERT_TRUE(doc.ExportLatex());
    // Comparing the whole folder listing also catches a second file, such as work next to work.tex
    // or work.ltx.tex next to work.ltx.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{GetParam().written});
    // No path has been set, so the title passed to LatexDocument has to be the default one,
    // Untitled.
    EXPECT_EQ(ReadFile(dir.File(GetParam().written)), LatexDocument(doc.m_matrices, "Untitled"));
}

INSTANTIATE_TEST_SUITE_P(Table, ExportNames,
                         ::testing::Values(NameCase{"NoExtension", "work", "work.tex"},
                                           NameCase{"Tex", "work.tex", "work.tex"},
                                           NameCase{"OtherExtension", "work.ltx", "work.ltx"}),
                         ByName());

// answer stays empty, so both exports are cancelled, yet the handler has already recorded each
// suggestion. Once the document has a path, the suggestion keeps its folder and swaps .vln for
// .tex.
TEST_F(ExportLatex, SuggestsTheDocumentsNameWithTex) {
    Push("1");
    doc.ExportLatex();
    const std::string saved = dir.File("reduction.vln");
    doc.SetPathName(saved);
    doc.ExportLatex();
    EXPECT_EQ(asked, (std::vector<std::string>{"Untitled.tex", dir.File("reduction.tex")}));
}

TEST_F(ExportLatex, HeadsTheDocumentWithItsTitle) {
    Push("1");
    doc.SetPathName(dir.File("week_3 & 4%.vln"));
    answer = dir.File("out.tex");
    ASSERT_TRUE(doc.ExportLatex());
    // With the C++ escapes removed, the file must hold \section*{week\_3 \& 4\%}. Underscore,
    // ampersand and percent are special characters in LaTeX and would break the heading if written
    // bare.
    EXPECT_NE(ReadFile(dir.File("out.tex")).find("\\section*{week\\_3 \\& 4\\%}"),
              std::string::npos);
}

TEST_F(ExportLatex, CancelWritesNothing) {
    Push("1 2");
    EXPECT_FALSE(doc.ExportLatex());
    EXPECT_TRUE(dir.Entries().empty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ExportLatex, EmptyTapeIsRefusedBeforeAnyDialog) {
    EXPECT_FALSE(doc.ExportLatex());
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{CVorlenDoc::kNoMatrixText});
}

TEST_F(ExportLatex, FailureIsReportedAndLeavesTheOldFile) {
    Push("1 2");
    const std::string path = dir.File("locked.tex");
    WriteFile(path, "old");
    // This call replaces all permission bits, so the file can still be read back below but not
    // opened for writing.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    answer = path;
    EXPECT_FALSE(doc.ExportLatex());
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Unable to write to " + path +
                                                         ", it is read-only or opened by "
                                                         "someone else."});
}

// The exported file is a complete document that a stock LaTeX compiles:
// labels with fractions, every matrix type with its separators, and a
// matrix wider than bmatrix allows.
TEST_F(ExportLatex, CompilesWithPdflatex) {
    // The shell's command -v returns non-zero when the program is not on the path; the test is
    // then skipped rather than failed.
    if (std::system("command -v pdflatex > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdflatex is not installed (Debian package texlive-latex-base); the "
                        "exported LaTeX was not compiled";
    WorkATape();
    Push("1 2 3 4; 5 6 7 8", Split);
    Push("1 2 -1/3; 4 5 6; 7 8 9", Tableau);
    Push("1 2 3 4 5 6 7 8 9 10 11 12");
    // These labels are given directly instead of coming from a row operation, which puts a
    // negative fraction in front of a row name.
    Push("1/2 -3/4; 5 6", Normal, {"R2", "-7/3R1"});
    answer = dir.File("worked.tex");
    ASSERT_TRUE(doc.ExportLatex());
    // Changing into the temporary folder keeps the .aux, .log and .pdf files there. Nonstop mode
    // never waits for input, and halting on the first error gives a non-zero exit status, in which
    // case the captured output becomes the failure message.
    const std::string command = "cd '" + dir.Path().string() +
                                "' && pdflatex -interaction=nonstopmode -halt-on-error worked.tex "
                                "> pdflatex.out 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile(dir.File("pdflatex.out"));
    EXPECT_TRUE(std::filesystem::exists(dir.File("worked.pdf")));
}

} // namespace
