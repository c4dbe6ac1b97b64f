// Export as LaTeX: the file name asked for, the file written, and the LaTeX
// itself, compared with the expected text and compiled by pdflatex.
#include "RenderedPage.h"
#include "support/DocTestSupport.h"

#include "model/LatexTape.h"
#include "model/TextScan.h"
#include "seams/FileDialog.h"

#include <cstdlib>
#include <optional>

using namespace doc_test;

namespace {

std::string Expected(const std::string& name) {
    return ReadFile(std::string(VORLEN_MODEL_TEST_DATA) + "/" + name);
}

bool HavePdflatex() {
    return std::system("command -v pdflatex > /dev/null 2>&1") == 0;
}

// Runs `command` in `folder`, its output going to `log` there; true when it
// succeeds.
bool RunIn(const TempDir& folder, const std::string& command, const std::string& log) {
    const std::string line =
        "cd '" + folder.Path().string() + "' && " + command + " > " + log + " 2>&1";
    return std::system(line.c_str()) == 0;
}

bool Pdflatex(const TempDir& folder, const std::string& file) {
    return RunIn(folder, "pdflatex -interaction=nonstopmode -halt-on-error " + file,
                 "pdflatex.out");
}

class ExportLatex : public DocFixture {
protected:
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
        Push("2 3 1; 4 1 -1", Augmented);
        doc.OnMultiplyRow(1, "1/2");
        doc.OnAddMultRow(2, "-4", 1);
        doc.OnPivot(2, 2);
        doc.OnTranspose();
        doc.SetModifiedFlag(false);
    }

    std::vector<std::string> asked;
    std::optional<std::string> answer;

private:
    FileDialogHandler m_previous;
};

TEST_F(ExportLatex, WritesTheWorkedTapeAsExpected) {
    WorkATape();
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
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{GetParam().written});
    EXPECT_EQ(ReadFile(dir.File(GetParam().written)), LatexDocument(doc.m_matrices, "Untitled"));
}

INSTANTIATE_TEST_SUITE_P(Table, ExportNames,
                         ::testing::Values(NameCase{"NoExtension", "work", "work.tex"},
                                           NameCase{"Tex", "work.tex", "work.tex"},
                                           NameCase{"OtherExtension", "work.ltx", "work.ltx"}),
                         ByName());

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
    if (!HavePdflatex())
        GTEST_SKIP() << "pdflatex is not installed (Debian package texlive-latex-base); the "
                        "exported LaTeX was not compiled";
    WorkATape();
    Push("1 2 3 4; 5 6 7 8", Split);
    Push("1 2 -1/3; 4 5 6; 7 8 9", Tableau);
    Push("1 2 3 4 5 6 7 8 9 10 11 12");
    Push("1/2 -3/4; 5 6", Normal, {"R2", "-7/3R1"});
    answer = dir.File("worked.tex");
    ASSERT_TRUE(doc.ExportLatex());
    EXPECT_TRUE(Pdflatex(dir, "worked.tex")) << ReadFile(dir.File("pdflatex.out"));
    EXPECT_TRUE(std::filesystem::exists(dir.File("worked.pdf")));
}

// -- The layout of the tape

// The lines of the tape's align*, each holding one matrix.
std::vector<std::string> TapeLines(const std::string& latex) {
    const std::string begin = "\\begin{align*}\n", end = "\n\\end{align*}\n";
    if (!latex.starts_with(begin) || !latex.ends_with(end)) {
        ADD_FAILURE() << latex;
        return {};
    }
    std::vector<std::string> lines;
    const std::string body = latex.substr(begin.size(), latex.size() - begin.size() - end.size());
    // Lines end in \\ with a gap: " \\[6pt]".
    std::size_t start = 0;
    for (std::size_t at; (at = body.find(" \\\\[", start)) != std::string::npos;) {
        lines.push_back(body.substr(start, at - start));
        const std::size_t close = body.find("]\n", at);
        if (close == std::string::npos) {
            ADD_FAILURE() << body;
            return lines;
        }
        start = close + 2;
    }
    lines.push_back(body.substr(start));
    return lines;
}

// The cells of the label column in a line of the tape, top to bottom; none
// when the line has no label column.
std::vector<std::string> LabelCells(const std::string& line) {
    const std::string open = "\\quad\\begin{array}{l}\n", close = "\n\\end{array}";
    const std::size_t at = line.find(open);
    if (at == std::string::npos)
        return {};
    const std::size_t from = at + open.size();
    const std::size_t to = line.find(close, from);
    std::vector<std::string> cells;
    const std::string body = line.substr(from, to - from);
    std::size_t start = 0;
    for (std::size_t end; (end = body.find(" \\\\\n", start)) != std::string::npos; start = end + 4)
        cells.push_back(body.substr(start, end - start));
    cells.push_back(body.substr(start));
    return cells;
}

// How many rows end in the line, in the matrix and its labels together.
std::size_t RowEnds(const std::string& line) {
    std::size_t ends = 0;
    for (std::size_t at = 0; (at = line.find("\\\\\n", at)) != std::string::npos; at += 3)
        ++ends;
    return ends;
}

struct LineCase {
    friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::string values;
    int type;
    std::vector<std::string> labels;
    bool arrow;                      // preceded by \sim
    bool stretched;                  // its rows are stretched for fractions
    std::vector<std::string> column; // the label column's cells; none: no column
};

class TapeLine : public ::testing::TestWithParam<LineCase> {};

// The matrix follows an entered one on the tape. Only a matrix whose rows
// carry labels is row-equivalent to the one before; each label is the cell
// of a column beside the matrix, in the row of the row it names, with
// nothing in it to shift it up or down; and the rows of a matrix holding a
// fraction, in an entry or a label, are stretched for both arrays at once.
TEST_P(TapeLine, StandsOnItsOwnLine) {
    const LineCase& c = GetParam();
    const std::vector<ElemMatrix> tape{Stored("1 2; 3 4"), Stored(c.values, c.type, c.labels)};
    const std::vector<std::string> lines = TapeLines(TapeAsLatex(tape));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].starts_with("&\\begin{bmatrix}")) << lines[0];
    const std::string& line = lines[1];
    const std::string lead = c.arrow ? "\\sim{} &" : "&";
    EXPECT_TRUE(line.starts_with(lead)) << line;
    EXPECT_EQ(line.find("\\to"), std::string::npos) << line;
    const std::string stretch = "{\\def\\arraystretch{1.5}\n";
    if (c.stretched) {
        // The group holds the matrix and its labels, and nothing after them.
        EXPECT_EQ(line.substr(lead.size(), stretch.size()), stretch) << line;
        EXPECT_EQ(text_scan::Closing(line, lead.size(), '{', '}'), line.size() - 1) << line;
    } else {
        EXPECT_EQ(line.find("arraystretch"), std::string::npos) << line;
    }
    EXPECT_EQ(LabelCells(line), c.column) << line;
    if (!c.column.empty()) {
        EXPECT_EQ(RowEnds(line), 2 * (c.column.size() - 1)) << "both arrays have every row\n"
                                                            << line;
    }
    EXPECT_EQ(line.find("phantom"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TapeLine,
    ::testing::Values(
        LineCase{"Integers", "1 2; 3 4", Normal, {}, false, false, {}},
        LineCase{"Fractions", "-2/3 1; 47/3 2", Normal, {}, false, true, {}},
        LineCase{"AugmentedFractions", "1/2 1 2; 0 1 3", Augmented, {}, false, true, {}},
        LineCase{"AllLabelsNull", "1/2 1; 0 1", Normal, {"NULL", "NULL"}, false, true, {}},
        LineCase{"LabelledIntegers",
                 "1 2; 0 -2",
                 Normal,
                 {"NULL", "R2-3R1"},
                 true,
                 false,
                 {"{}", "R_2 - 3R_1"}},
        LineCase{"FractionInALabel",
                 "1 2; 3 4",
                 Normal,
                 {"1/2R1", "NULL"},
                 true,
                 true,
                 {"\\frac{1}{2}R_1", "{}"}},
        LineCase{"FractionsInEntriesAndLabels",
                 "1 -2/3; 0 47/3",
                 Augmented,
                 {"R1+2/3R2", "-1/3R2"},
                 true,
                 true,
                 {"R_1 + \\frac{2}{3}R_2", "-\\frac{1}{3}R_2"}},
        LineCase{"Interchange", "3 4; 1 2", Normal, {"R2", "R1"}, true, false, {"R_2", "R_1"}},
        LineCase{"TableauWithLabels",
                 "1 2 1/3; 4 5 6; 7 8 9",
                 Tableau,
                 {"NULL", "NULL", "R3-7R1"},
                 true,
                 true,
                 {"{}", "{}", "R_3 - 7R_1"}},
        LineCase{"OddLabelAsText",
                 "1 2; 3 4",
                 Normal,
                 {"x_1", "NULL"},
                 true,
                 false,
                 {"\\text{x\\_1}", "{}"}}),
    ByName());

TEST(TapeLines, FirstMatrixHasNoArrowEvenWithLabels) {
    const std::vector<std::string> lines =
        TapeLines(TapeAsLatex({Stored("1 2; 3 4", Normal, {"R2", "R1"})}));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("&\\begin{bmatrix}")) << lines[0];
}

// -- Captions

struct CaptionCase {
    friend void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::string caption;
    std::string latex;
};

class CaptionLatex : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(CaptionLatex, IsTextThatCompiles) {
    EXPECT_EQ(LatexCaption(GetParam().caption), GetParam().latex);
}

INSTANTIATE_TEST_SUITE_P(
    Captions, CaptionLatex,
    ::testing::Values(
        CaptionCase{"Plain", "RREF", "RREF"}, CaptionCase{"Transpose", "Aᵀ", "A$^{\\mathsf{T}}$"},
        CaptionCase{"Inverse", "A⁻¹", "A$^{-1}$"}, CaptionCase{"MinusSign", "A − B", "A $-$ B"},
        CaptionCase{"Interchange", "R1 ↔ R3", "R1 $\\leftrightarrow$ R3"},
        CaptionCase{"Ellipsis", "step 3 of RREF…", "step 3 of RREF\\ldots{}"},
        CaptionCase{"SpecialCharacters", "100% & $x_1$ {#} ~^\\",
                    "100\\% \\& \\$x\\_1\\$ \\{\\#\\} "
                    "\\textasciitilde{}\\textasciicircum{}\\textbackslash{}"},
        CaptionCase{"AngleBracketsAndBar", "<a|b>", "\\textless{}a\\textbar{}b\\textgreater{}"},
        CaptionCase{"OtherCharacters", "日本 é", "?? ?"},
        CaptionCase{"BrokenBytes",
                    "a\xff\xfe\xe2\x86"
                    "b",
                    "a???b"},
        CaptionCase{"ControlCharacters", "a\n\nb\t", "a  b "}),
    ByName());

struct RelationCase {
    friend void PrintTo(const RelationCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::vector<std::string> labels; // none: a matrix without labels
    std::string caption;
    std::string opening; // how the second line of the tape starts
};

class CaptionRelation : public ::testing::TestWithParam<RelationCase> {};

TEST_P(CaptionRelation, StandsOverTheSignThatLeadsToTheMatrix) {
    const RelationCase& c = GetParam();
    ElemMatrix second = Stored("1 2; 3 4", Normal, c.labels);
    second.caption = c.caption;
    const std::vector<std::string> lines = TapeLines(TapeAsLatex({Stored("1 2; 3 4"), second}));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[1].starts_with(c.opening + "\\begin{bmatrix}")) << lines[1];
}

INSTANTIATE_TEST_SUITE_P(
    Relations, CaptionRelation,
    ::testing::Values(
        RelationCase{"NoCaptionNoLabels", {}, "", "&"},
        RelationCase{"NoCaptionWithLabels", {"R2", "R1"}, "", "\\sim{} &"},
        RelationCase{"ReductionIsRowEquivalent", {}, "RREF", "\\overset{\\text{RREF}}{\\sim}{} &"},
        RelationCase{"UpperTriangularIsRowEquivalent",
                     {},
                     "upper triangular form",
                     "\\overset{\\text{upper triangular form}}{\\sim}{} &"},
        RelationCase{"CaptionOverSim",
                     {"R1-3R2", "NULL"},
                     "pivot on (2, 1)",
                     "\\overset{\\text{pivot on (2, 1)}}{\\sim}{} &"},
        RelationCase{
            "CaptionRepeatingTheLabelsIsLeftOut", {"NULL", "R2-3R1"}, "R2-3R1", "\\sim{} &"},
        RelationCase{
            "TransposeIsAnArrow", {}, "Aᵀ", "\\xrightarrow{\\text{A$^{\\mathsf{T}}$}}{} &"},
        RelationCase{"InverseIsAnArrow", {}, "A⁻¹", "\\xrightarrow{\\text{A$^{-1}$}}{} &"},
        RelationCase{"ScalarMultipleIsAnArrow", {}, "-1/2A", "\\xrightarrow{\\text{-1/2A}}{} &"},
        RelationCase{
            "WithIdentityIsAnArrow", {}, "[A | I]", "\\xrightarrow{\\text{[A \\textbar{} I]}}{} &"},
        // A matrix not made from the one before starts afresh, its caption
        // before it and no relation sign.
        RelationCase{"EnteredStartsAfresh", {}, "entered", "\\text{entered}\\quad &"},
        RelationCase{
            "AllLabelsNullStartsAfresh", {"NULL", "NULL"}, "entered", "\\text{entered}\\quad &"},
        RelationCase{"PastedStartsAfresh", {}, "pasted", "\\text{pasted}\\quad &"},
        RelationCase{
            "RecalledStartsAfresh", {}, "recalled from B", "\\text{recalled from B}\\quad &"},
        RelationCase{"SumOfTwoStartsAfresh", {}, "A + B", "\\text{A + B}\\quad &"},
        RelationCase{
            "EditedReductionStartsAfresh", {}, "RREF, edited", "\\text{RREF, edited}\\quad &"},
        RelationCase{"NotAScalarStartsAfresh", {}, "xA", "\\text{xA}\\quad &"},
        RelationCase{
            "UnknownCaptionStartsAfresh", {}, "from a file", "\\text{from a file}\\quad &"}),
    ByName());

// A pasted matrix, then Inverse by Steps: the pasted matrix is no result
// of the tape before it, [A | I] is made from A, and A⁻¹ is taken out of
// [I | A⁻¹] rather than computed from it: no "=" joins any of them.
TEST_F(ExportLatex, RelatesOnlyAMatrixToTheOneItWasMadeFrom) {
    Push("1 0; 0 1");
    ASSERT_TRUE(doc.PasteMatrix("2 1\n1 1"));
    doc.OnInverseBySteps();
    ASSERT_GE(doc.m_matrices.size(), 5u);
    const std::vector<std::string> lines = TapeLines(TapeAsLatex(doc.m_matrices));
    ASSERT_EQ(lines.size(), doc.m_matrices.size());
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("{=}"), std::string::npos) << line;
    EXPECT_TRUE(lines[1].starts_with("\\text{pasted}\\quad &")) << lines[1];
    EXPECT_TRUE(lines[2].starts_with("\\xrightarrow{\\text{[A \\textbar{} I]}}{} &")) << lines[2];
    for (std::size_t i = 3; i + 1 < lines.size(); ++i)
        EXPECT_NE(lines[i].substr(0, lines[i].find('&')).find("\\sim"), std::string::npos)
            << lines[i];
    EXPECT_TRUE(lines.back().starts_with("\\text{A$^{-1}$}\\quad &")) << lines.back();
}

TEST(TapeLines, FirstMatrixCaptionStandsBeforeIt) {
    ElemMatrix first = Stored("1 2; 3 4");
    first.caption = "entered";
    const std::vector<std::string> lines = TapeLines(TapeAsLatex({first}));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("\\text{entered}\\quad &\\begin{bmatrix}")) << lines[0];
}

// Captions of every kind, those a file can bring included, compile.
TEST_F(ExportLatex, CaptionsCompileWithPdflatex) {
    if (!HavePdflatex())
        GTEST_SKIP() << "pdflatex is not installed (Debian package texlive-latex-base); the "
                        "exported LaTeX was not compiled";
    const std::vector<std::string> captions = {
        "entered", "Aᵀ", "A⁻¹ − B ↔ C…", "100% & $x_1$ {#} ~^\\ <|>", "日本 \xff\n\n", "R1 ↔ R2"};
    for (std::size_t i = 0; i < captions.size(); ++i) {
        Push("1 2; 3 4", Normal,
             i % 2 == 1 ? std::vector<std::string>{"R2", "R1"} : std::vector<std::string>{});
        doc.m_matrices.back().caption = captions[i];
    }
    answer = dir.File("captions.tex");
    ASSERT_TRUE(doc.ExportLatex());
    EXPECT_TRUE(Pdflatex(dir, "captions.tex")) << ReadFile(dir.File("pdflatex.out"));
}

// A worked reduction in six steps, with fractions in adjacent rows (47/3
// under -2/3) and in the labels, a transpose and a pasted matrix between
// them, compiled and rendered: in every matrix the rows' ink stays apart,
// and each label's ink stands in the band of its own row.
TEST_F(ExportLatex, SixStepsWithFractionsRenderApart) {
    if (!HavePdflatex() || std::system("command -v pdftoppm > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdflatex or pdftoppm is not installed (Debian packages "
                        "texlive-latex-base, poppler-utils); the tape was not rendered";
    Push("3 -2/3 1; 2 47/3 -1/2; 1 1 4", Augmented);
    doc.OnMultiplyRow(1, "1/3");
    doc.OnAddMultRow(2, "-2", 1);
    doc.OnAddMultRow(3, "-1", 1);
    doc.OnPivot(2, 2);
    doc.OnTranspose();
    Push("-2/3 1/2; 47/3 -5/4");
    doc.OnInterchange(1, 2);
    ASSERT_EQ(doc.m_matrices.size(), 8u);
    answer = dir.File("six.tex");
    ASSERT_TRUE(doc.ExportLatex());
    const std::string tex = ReadFile(dir.File("six.tex"));
    std::size_t arrows = 0;
    for (std::size_t at = 0; (at = tex.find("\\sim", at)) != std::string::npos; ++at)
        ++arrows;
    EXPECT_EQ(arrows, 5u) << "the transpose, the pasted matrix and the first have none";
    ASSERT_TRUE(Pdflatex(dir, "six.tex")) << ReadFile(dir.File("pdflatex.out"));
    constexpr int kDpi = 200;
    const auto points = [](double pt) { return static_cast<int>(pt * kDpi / 72.27 + 0.5); };
    ASSERT_TRUE(RunIn(dir, "pdftoppm -r " + std::to_string(kDpi) + " -gray -singlefile six.pdf six",
                      "pdftoppm.out"))
        << ReadFile(dir.File("pdftoppm.out"));
    const std::optional<RenderedPage> page = RenderedPage::Read(dir.File("six.pgm"));
    ASSERT_TRUE(page.has_value());

    // Every matrix has two or three rows, so its brackets are taller than
    // any character; a fraction's numerator, bar and denominator lie about
    // 1pt apart, and rows must be 3pt apart to be read as apart.
    const std::vector<BracketedMatrix> found = page->Matrices(points(18));
    ASSERT_EQ(found.size(), doc.m_matrices.size());
    const int gap = points(3);
    for (std::size_t i = 0; i < found.size(); ++i) {
        const ElemMatrix& m = doc.m_matrices[i];
        const BracketedMatrix& box = found[i];
        const Band inside{box.rows.top + points(1.5), box.rows.bottom - points(1.5)};
        const std::vector<Band> rows =
            page->Bands(box.left + points(1), box.right - points(1), inside, gap, box.barColumns);
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(m.rows))
            << "matrix " << i + 1 << ": the ink of adjacent rows runs together: " << rows;
        std::vector<Band> rowsLabelled;
        for (int r = 0; r < m.rows; ++r)
            if (m.labelsFlag == 1 && m.labels[static_cast<std::size_t>(r)] != kNoLabel)
                rowsLabelled.push_back(rows[static_cast<std::size_t>(r)]);
        const std::vector<Band> labels =
            page->Bands(box.rightOuter + points(3), page->Width() - 1, box.rows, gap);
        ASSERT_EQ(labels.size(), rowsLabelled.size()) << "matrix " << i + 1 << ": " << labels;
        for (std::size_t k = 0; k < labels.size(); ++k)
            EXPECT_NEAR(labels[k].Centre(), rowsLabelled[k].Centre(), points(2))
                << "matrix " << i + 1 << ", label " << k + 1 << " is off its row";
    }
}

} // namespace
