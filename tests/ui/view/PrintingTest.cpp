// Printing the tape on a test printer of known page size (PDF, no
// margins): the size checks and their messages, the offer of landscape, the
// page table, where each matrix of each page is drawn (through the
// recording device context), and the Print, direct print and Print Preview
// commands with their dialogs answered by the test.
#include "layout/PrintLayout.h"
#include "model/VorlenDoc.h"
#include "qt/PrintDialogs.h"
#include "res/CommandIds.h"
#include "support/MessageRecorder.h"
#include "support/TestPrinter.h"
#include "support/ViewTestSupport.h"
#include "ui/view/MatrixPainter.h"
#include "ui/view/VorlenView.h"

#include <QDir>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace view_test;
using test_support::MessageRecorder;
using test_support::PrintDialogAnswers;
using test_support::TestPrinterHost;

// The tests compare this text with the shown message character by character, blank line included.
// It is expected when a matrix is higher than the page allows, before any width is considered.
const char* const kTooBig = "Matrix Is Too Big For Page Size.\n\nCannot Print!";
// The only text here that is a question: the test's IDYES or IDNO decides whether the job goes on
// in landscape.
const char* const kNotWide =
    "The Printable Area Is Not Wide Enough.\n\nChange To Landscape Orientation?";
// Expected when a matrix is too wide and turning the page would not help, either because it is
// still too wide or because some matrix is then too tall. No question goes with it.
const char* const kWayTooBig = "Matrix Is Way Too Big\n\nCannot Print!";

// A rows x 3 matrix of small fractions.
std::string RowsOf(int rows) {
    // The row number leads each row, so rows differ: RowsOf(2) gives "1 -1/2 3; 2 -1/2 3". A
    // separator goes before every row but the first, and zero rows give an empty text.
    std::string text;
    for (int r = 0; r < rows; ++r)
        text += (r ? "; " : "") + std::to_string(r + 1) + " -1/2 3";
    return text;
}

// A column of `rows` elements whose first has `digits` digits: W is
// 8 x digits + 20, R is 34 x rows.
std::string ColumnWithWide(int rows, int digits) {
    // The first element alone sets the width, as the others are a single digit. ColumnWithWide(22,
    // 98) is 8 x 98 + 20 = 804 wide and 34 x 22 = 748 high.
    std::string text = Digits(digits);
    for (int r = 1; r < rows; ++r)
        text += "; 1";
    return text;
}

// The number of pages of a PDF file, read by pdfinfo; none when it cannot
// be read.
std::optional<int> PdfPageCount(const QString& path) {
    // A missing pdfinfo, a timeout of 20 seconds and a non-zero exit code all give nullopt. That
    // never equals a number, so a test comparing the count with a page number fails instead of
    // passing by accident.
    QProcess info;
    info.start("pdfinfo", {path});
    if (!info.waitForFinished(20000) || info.exitCode() != 0)
        return std::nullopt;
    // The count is whatever follows the six characters of "Pages:" on the first line that starts
    // with them, with the padding trimmed off.
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return std::nullopt;
}

// The tests drive the view in the order of a real job: prepare, which builds the page table, then
// draw pages from that table, then end, which empties it. PrepareDirect and PrintPage split these
// steps so that a test can look in between; the command tests run them all at once through
// OnCommand.
class Printing : public ::testing::Test {
protected:
    // A page 216 mm wide and 254 mm high: H = 850, V = 1000.
    explicit Printing(double widthMm = 216, double heightMm = 254)
        : host(widthMm, heightMm, pdfDir.filePath("out.pdf")) {}

    void Append(const std::string& text, int type = Normal) { doc.AppendMatrix(M(text), type, 0); }
    // Each number makes a matrix of its own, so {2, 5} appends a two-row matrix and then a
    // five-row one. A matrix of r rows takes 34 x r units plus 23 to the next.
    void AppendRows(std::initializer_list<int> rows) {
        for (int r : rows)
            Append(RowsOf(r));
    }
    // Prepares a direct job (no print dialog), as the command line does.
    bool PrepareDirect(CPrintInfo& info) {
        // Has to come before OnPreparePrinting, which reads the flag to decide whether to ask the
        // print dialog.
        info.m_bDirect = true;
        return view.OnPreparePrinting(info);
    }
    // The recorded drawing of one page.
    CRecordingDC PrintPage(int page) {
        // The CPrintInfo is a fresh one with nothing but the page number set, so what is drawn
        // rests on the table the view kept from preparing. Without an earlier PrepareDirect there
        // is no table and nothing is drawn.
        CRecordingDC dc;
        CPrintInfo info;
        info.m_nCurPage = page;
        view.OnPrint(dc, info);
        return dc;
    }
    QString PdfPath() const { return pdfDir.filePath("out.pdf"); }

    // The order of these members matters, since they are built from top to bottom: the host takes
    // its output path from pdfDir, and the view is bound to doc. They go in reverse, so the view
    // is gone before the document, and the folder is removed last.
    QTemporaryDir pdfDir;
    MessageRecorder messages{true};
    PrintDialogAnswers dialogs;
    TestPrinterHost host;
    CVorlenDoc doc;
    CVorlenView view{doc};
};

// The brackets of matrix m drawn on a page with its first row at y: the
// left and the right polyline.
std::vector<std::vector<CPoint>> BracketsAt(const ElemMatrix& m, int centreX, int y) {
    // With W = 60 and the centre at 425, v is 425 - 30 - 8 = 387, and the vertical strokes stand
    // at 384 and 453.
    const int W = LayOutColumns(m).totalWidth, v = centreX - W / 2 - 8;
    // The page's y grows upwards, so going down subtracts. Three rows with the first at -73 have
    // brackets from -54 to -73 - 102 + 16 = -159; the next matrix, at -198, has its top at -179.
    const int top = y + 19, yb = y - 34 * m.rows + 16;
    // Each bracket runs from its upper inner end outwards, down and back in. The points are
    // compared in this order, so a bracket drawn from the bottom up would not match.
    return {{{v + 2, top}, {v - 3, top}, {v - 3, yb}, {v + 2, yb}},
            {{v + W - 1, top}, {v + W + 6, top}, {v + W + 6, yb}, {v + W - 1, yb}}};
}

// Keeps the order of drawing, so comparing the result also checks that the matrices come in tape
// order, left bracket before right.
std::vector<std::vector<CPoint>> Polylines(const CRecordingDC& dc) {
    std::vector<std::vector<CPoint>> found;
    for (const DCCall& call : dc.Of(DCCall::Op::Polyline))
        found.push_back(call.points);
    return found;
}

// Only the font is selected and put back: nothing is drawn.
::testing::AssertionResult DrawsNothing(const CRecordingDC& dc) {
    // The first call of any other kind ends the check, and its number goes into the failure text.
    for (const DCCall& call : dc.calls)
        if (call.op != DCCall::Op::SelectFont)
            return ::testing::AssertionFailure() << "a call of kind " << static_cast<int>(call.op);
    return ::testing::AssertionSuccess();
}

TEST_F(Printing, EmptyTapePrintsOneEmptyPageWithoutAMessage) {
    CPrintInfo info;
    ASSERT_TRUE(PrepareDirect(info));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(info.GetMaxPage(), 1);
    // The table has one entry more than there are pages: page p holds the matrices from entry p -
    // 1 up to, but not including, entry p. {0, 0} is therefore one page holding none.
    EXPECT_EQ(view.PageStarts(), (std::vector<int>{0, 0}));
    const CRecordingDC dc = PrintPage(1);
    EXPECT_TRUE(DrawsNothing(dc));
    const auto fonts = dc.Of(DCCall::Op::SelectFont);
    // One selection for the print font and one to put the old font back, even though nothing is
    // drawn between them.
    ASSERT_EQ(fonts.size(), 2u);
    EXPECT_EQ(fonts[0].font, (CFontSpec{"Times New Roman", 16, 600}));
}

TEST_F(Printing, ThreeThreeRowMatricesShareAPageTwentyThreeUnitsApart) {
    AppendRows({3, 3, 3});
    CPrintInfo info;
    ASSERT_TRUE(PrepareDirect(info));
    EXPECT_EQ(info.GetMaxPage(), 1);
    EXPECT_EQ(view.PageStarts(), (std::vector<int>{0, 3}));
    // Half of the page's width of 850; every matrix is centred on it.
    EXPECT_EQ(view.PrintCentre(), 425);

    const CRecordingDC dc = PrintPage(1);
    std::vector<std::vector<CPoint>> expected;
    // A three-row matrix moves the next one down by 34 x 3 + 23 = 125, which puts the first rows
    // at -73, -198 and -323.
    for (int i = 0; i < 3; ++i)
        for (auto& bracket : BracketsAt(doc.m_matrices[i], 425, -73 - 125 * i))
            expected.push_back(bracket);
    EXPECT_EQ(Polylines(dc), expected);
    // The same places are asked of the layout directly, so a wrong position can be told apart from
    // wrong drawing.
    const auto places = printing::PlacePage(doc.m_matrices, view.PageStarts(), 1, 425);
    ASSERT_EQ(places.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(places[static_cast<std::size_t>(i)].place.At(0, 0).y, -73 - 125 * i)
            << "matrix " << i;
    const auto fonts = dc.Of(DCCall::Op::SelectFont);
    ASSERT_EQ(fonts.size(), 2u);
    EXPECT_EQ(fonts[0].font, CVorlenView::PrintFont());
    EXPECT_EQ(fonts[1].font, CFontSpec{}) << "the caller's font is put back";
}

TEST_F(Printing, CaptionsArePrintedBesideTheirMatrices) {
    Append("1 2; 3 4");
    doc.CaptionNewest("entered");
    Append("1 0; 0 1");
    doc.CaptionNewest("RREF");
    CPrintInfo info;
    ASSERT_TRUE(PrepareDirect(info));
    const CRecordingDC dc = PrintPage(1);
    const auto places = printing::PlacePage(doc.m_matrices, view.PageStarts(), 1, 425);
    ASSERT_EQ(places.size(), 2u);
    // Captions are picked out of the page's text calls by their font, which is the only thing that
    // marks them in the recording.
    std::vector<DCCall> captions;
    for (const DCCall& text : dc.Of(DCCall::Op::DrawText))
        if (text.font == kPrintedCaptionFont)
            captions.push_back(text);
    ASSERT_EQ(captions.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(captions[i].text, doc.m_matrices[i].caption);
        EXPECT_EQ(captions[i].rect, places[i].place.captionBox);
        // Two rows are 68 high and 23 separate the matrices, so the second caption box starts 91
        // below the first, each 17 above its matrix's first row.
        EXPECT_EQ(captions[i].rect.top,
                  printing::kFirstRowY - (68 + 23) * static_cast<int>(i) + 17);
    }
}

TEST_F(Printing, AMatrixThatDoesNotFitOpensTheNextPageAtItsTop) {
    // 155, 280, 405, 530, 655, 780, 905 | 1030: the eighth opens page 2;
    // then 2 rows (68 + 53 = 121) and 5 rows (121 + 193 = 314) follow it.
    AppendRows({3, 3, 3, 3, 3, 3, 3, 3, 2, 5});
    CPrintInfo info;
    ASSERT_TRUE(PrepareDirect(info));
    EXPECT_EQ(info.GetMaxPage(), 2);
    // Matrices 0 to 6 are on page 1 and 7 to 9 on page 2. The last entry is the number of matrices
    // and closes the last page.
    EXPECT_EQ(view.PageStarts(), (std::vector<int>{0, 7, 10}));

    const struct {
        int page;
        std::vector<std::pair<int, int>> matrixAtY;
    } pages[] = {
        {1, {{0, -73}, {1, -198}, {2, -323}, {3, -448}, {4, -573}, {5, -698}, {6, -823}}},
        {2, {{7, -73}, {8, -198}, {9, -289}}},
    };
    // Positions start again at -73 on page 2. Matrix 8 is 125 below matrix 7, and matrix 9 only 68
    // + 23 = 91 below that, as matrix 8 has two rows.
    for (const auto& page : pages) {
        SCOPED_TRACE(testing::Message() << "page " << page.page);
        const CRecordingDC dc = PrintPage(page.page);
        std::vector<std::vector<CPoint>> expected;
        for (const auto& [i, y] : page.matrixAtY)
            for (auto& bracket : BracketsAt(doc.m_matrices[static_cast<std::size_t>(i)], 425, y))
                expected.push_back(bracket);
        EXPECT_EQ(Polylines(dc), expected);
    }
}

TEST_F(Printing, PageNumbersOutsideTheTableDrawNothing) {
    AppendRows({3, 3});
    CPrintInfo info;
    ASSERT_TRUE(PrepareDirect(info));
    ASSERT_EQ(info.GetMaxPage(), 1);
    // The table is {0, 2} here, so these numbers lie just below, just above and far outside its
    // one page. Looking any of them up unchecked would read past the table.
    for (int page : {0, 2, -1, 1000})
        EXPECT_TRUE(DrawsNothing(PrintPage(page))) << "page " << page;
    // Shows that the table was ready and that DrawsNothing can fail, without which the loop above
    // would prove little.
    EXPECT_FALSE(DrawsNothing(PrintPage(1)));

    view.OnEndPrinting(info);
    EXPECT_TRUE(view.PageStarts().empty());
    EXPECT_TRUE(DrawsNothing(PrintPage(1))) << "a job that has ended draws nothing";
}

TEST_F(Printing, TapeChangedAfterPreparingDrawsOnlyWhatIsLeft) {
    AppendRows({3, 3, 3});
    CPrintInfo info;
    ASSERT_TRUE(PrepareDirect(info));
    // The table still says that the page holds matrices 0 to 2, but the tape now ends at 1.
    // Drawing has to stop at the tape's present end rather than trust the table.
    doc.m_matrices.pop_back();
    EXPECT_EQ(Polylines(PrintPage(1)).size(), 4u) << "two matrices, two brackets each";
}

// -- The size checks, on pages given in millimetres

struct SizeCheckCase {
    // gtest finds this by argument lookup and shows the case's name in its messages instead of the
    // raw bytes of the struct.
    friend void PrintTo(const SizeCheckCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    double widthMm, heightMm;
    // One text per matrix, in tape order.
    std::vector<std::string> tape;
    std::vector<int> answers; // to the question, in turn
    // The text and the button and icon flags of each message, in the order shown.
    std::vector<std::pair<std::string, unsigned>> shown;
    bool prepared;
    bool landscape;  // the printer is in landscape afterwards
    int printCentre; // when prepared
    std::vector<int> pageStarts;
};

// The page size is part of each case, so the printer, document and view are built in the test body
// and not in a fixture.
class SizeCheck : public ::testing::TestWithParam<SizeCheckCase> {};

// The cases fix the order of the checks: height first, then width. For a matrix too wide, the
// turned page is tried against the whole tape, and landscape is offered only if everything would
// fit.
TEST_P(SizeCheck, RefusesOrOffersLandscapeWithItsMessage) {
    const SizeCheckCase& c = GetParam();
    MessageRecorder messages(true);
    messages.answers.assign(c.answers.begin(), c.answers.end());
    PrintDialogAnswers dialogs;
    TestPrinterHost host(c.widthMm, c.heightMm);
    CVorlenDoc doc;
    for (const std::string& text : c.tape)
        doc.AppendMatrix(M(text), Normal, 0);
    CVorlenView view(doc);

    CPrintInfo info;
    info.m_bDirect = true;
    // Most cases sit right at a limit. 27 rows are 918 high and fit in 945, 28 are 952 and do not.
    // 103 digits are 844 wide and fit in 845, 104 are 852 and bring the question. Lying across,
    // 121 digits are 988 and fit in 995, 122 are 996 and are refused.
    EXPECT_EQ(view.OnPreparePrinting(info), c.prepared);
    // Has to stop the test on a mismatch, because the loop indexes both lists by the expected
    // count.
    ASSERT_EQ(messages.shown.size(), c.shown.size());
    for (std::size_t i = 0; i < c.shown.size(); ++i) {
        EXPECT_EQ(messages.shown[i].text, c.shown[i].first);
        EXPECT_EQ(messages.shown[i].type, c.shown[i].second);
    }
    // An answer left over means that a question was not put; one question too many shows up in the
    // message count above.
    EXPECT_TRUE(messages.answers.empty()) << "every answer was asked for";
    EXPECT_EQ(host.printer.pageLayout().orientation() == QPageLayout::Landscape, c.landscape);
    // The printer is turned once after a yes. A refusal or a no must leave it as it was, with no
    // request made at all.
    EXPECT_EQ(host.landscapeRequests, c.landscape ? std::vector<bool>{true} : std::vector<bool>{});
    EXPECT_TRUE(dialogs.asked.empty()) << "a direct job asks nothing";
    if (c.prepared) {
        // 425 is half of 850 for an upright page, 500 half of 1000 for one lying across. Refused
        // cases carry placeholders here, which is why this is checked only for prepared ones.
        EXPECT_EQ(view.PrintCentre(), c.printCentre);
        EXPECT_EQ(view.PageStarts(), c.pageStarts);
    }
}

// The question carries the same stop icon as the errors and differs in its buttons; the flags are
// compared exactly.
const unsigned kError = MB_OK | MB_ICONSTOP;
const unsigned kErrorQuestion = MB_YESNO | MB_ICONSTOP;

// On 216 x 254 mm, H = 850 and V = 1000: a matrix may be 945 high and 845
// wide; lying across, 795 high and 995 wide. On 204 x 254 mm, H = 803.
INSTANTIATE_TEST_SUITE_P(
    Pages, SizeCheck,
    ::testing::Values(
        SizeCheckCase{"TallestThatFits", 216, 254, {RowsOf(27)}, {}, {}, true, false, 425, {0, 1}},
        SizeCheckCase{"TallerThanThePage",
                      216,
                      254,
                      {"1", RowsOf(28)},
                      {},
                      {{kTooBig, kError}},
                      false,
                      false,
                      0,
                      {}},
        // Refused before the width is looked at.
        SizeCheckCase{"TallerThanThePageAndWide",
                      216,
                      254,
                      {RowsOf(28), ColumnWithWide(1, 120)},
                      {},
                      {{kTooBig, kError}},
                      false,
                      false,
                      0,
                      {}},
        SizeCheckCase{
            "WidestThatFits", 216, 254, {ColumnWithWide(1, 103)}, {}, {}, true, false, 425, {0, 1}},
        SizeCheckCase{"WideTakesLandscape",
                      216,
                      254,
                      {ColumnWithWide(1, 104), RowsOf(3)},
                      {IDYES},
                      {{kNotWide, kErrorQuestion}},
                      true,
                      true,
                      500,
                      {0, 2}},
        // Landscape: V is 850. The wide matrix and six three-row ones fill
        // the first page (87, 212 ... 837); the seventh opens the second.
        SizeCheckCase{"LandscapePagesAreAsHighAsThePortraitWidth",
                      216,
                      254,
                      {ColumnWithWide(1, 104), RowsOf(3), RowsOf(3), RowsOf(3), RowsOf(3),
                       RowsOf(3), RowsOf(3), RowsOf(3)},
                      {IDYES},
                      {{kNotWide, kErrorQuestion}},
                      true,
                      true,
                      500,
                      {0, 7, 8}},
        SizeCheckCase{"WideDeclinesLandscape",
                      216,
                      254,
                      {ColumnWithWide(1, 104)},
                      {IDNO},
                      {{kNotWide, kErrorQuestion}},
                      false,
                      false,
                      0,
                      {}},
        SizeCheckCase{"WideAndTooTallToLieAcross",
                      216,
                      254,
                      {ColumnWithWide(1, 104), RowsOf(24)},
                      {},
                      {{kWayTooBig, kError}},
                      false,
                      false,
                      0,
                      {}},
        // Too wide even across the page: refused without the offer.
        SizeCheckCase{"WiderThanThePageIsHigh",
                      216,
                      254,
                      {ColumnWithWide(1, 122)},
                      {},
                      {{kWayTooBig, kError}},
                      false,
                      false,
                      0,
                      {}},
        SizeCheckCase{"WidestThatFitsAcross",
                      216,
                      254,
                      {ColumnWithWide(1, 121)},
                      {IDYES},
                      {{kNotWide, kErrorQuestion}},
                      true,
                      true,
                      500,
                      {0, 1}},
        // 22 rows are 748 = H - 55 high: they fit across the page.
        SizeCheckCase{"AsTallAsThePageIsWide",
                      204,
                      254,
                      {ColumnWithWide(22, 98)},
                      {IDYES},
                      {{kNotWide, kErrorQuestion}},
                      true,
                      true,
                      500,
                      {0, 1}},
        SizeCheckCase{"OneRowTooTallToLieAcross",
                      204,
                      254,
                      {ColumnWithWide(23, 98)},
                      {},
                      {{kWayTooBig, kError}},
                      false,
                      false,
                      0,
                      {}}),
    ByName());

// -- The commands

TEST_F(Printing, PrintAsksTheDialogAndPrintsEveryPage) {
    // Eight three-row matrices need 53 + 102 + 7 x 125 = 1030 of 1000 units, so the last one goes
    // to a second page.
    AppendRows({3, 3, 3, 3, 3, 3, 3, 3});
    dialogs.answers = {true};
    EXPECT_TRUE(view.OnCommand(ID_FILE_PRINT));
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].kind, PrintDialogRequest::Print);
    // The page count is known when the dialog opens, so the tape has to be divided into pages
    // before the dialog is shown.
    EXPECT_EQ(dialogs.asked[0].maxPage, 2);
    EXPECT_EQ(PdfPageCount(PdfPath()), 2);
    EXPECT_TRUE(view.PageStarts().empty()) << "the job has ended";
    EXPECT_TRUE(messages.shown.empty());
}

// Printing to a file offers a PDF beside the document, named after it, as
// the command line's printing writes; an untitled document's goes to the
// current folder.
TEST_F(Printing, PrintDialogOffersAPdfBesideTheDocument) {
    struct Case {
        std::string name;
        QString documentPath; // empty: not yet saved
        QString offered;
    };
    const QDir here = QDir::current();
    // Only the last extension is replaced, so "week 3.rref.vln" keeps its inner dot, and a
    // relative path is offered as an absolute one.
    const Case cases[] = {
        {"untitled", "", here.absoluteFilePath("Untitled.pdf")},
        {"saved", pdfDir.filePath("tape.vln"), pdfDir.filePath("tape.pdf")},
        {"dotted_name", pdfDir.filePath("week 3.rref.vln"), pdfDir.filePath("week 3.rref.pdf")},
        {"relative", "notes/tape.vln", here.absoluteFilePath("notes/tape.pdf")},
    };
    AppendRows({3});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.documentPath.isEmpty())
            doc.OnNewDocument();
        else
            doc.SetPathName(c.documentPath.toStdString());
        AppendRows({3});
        QString offered;
        // The handler refers to a variable of this round, and the next round replaces it before
        // another command runs.
        dialogs.onRequest = [&offered](const PrintDialogRequest& request) {
            offered = request.pdfFileName;
        };
        // The dialog is declined because only the offered name matters; no PDF is written.
        dialogs.answers = {false};
        view.OnCommand(ID_FILE_PRINT);
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(PdfFileFor(c.documentPath, QString::fromStdString(doc.GetTitle())), c.offered)
            << "the command line's name";
    }
}

TEST_F(Printing, PrintCancelledInItsDialogPrintsNothing) {
    AppendRows({3});
    dialogs.answers = {false};
    view.OnCommand(ID_FILE_PRINT);
    EXPECT_EQ(dialogs.asked.size(), 1u);
    EXPECT_FALSE(QFile::exists(PdfPath()));
    // Cancelling has to clear the page table too, just as the end of a finished job does.
    EXPECT_TRUE(view.PageStarts().empty());
}

// 7 | 3, 20 rows | 20 | 20: four pages.
TEST_F(Printing, PrintsThePagesChosenInTheDialogForThisJobOnly) {
    // The second page holds 3 and 20 rows, 155 + 703 = 858 units. Two matrices of 20 rows would
    // need 733 + 703 = 1436, so the last two get a page each.
    AppendRows({3, 3, 3, 3, 3, 3, 3, 3, 20, 20, 20});
    dialogs.answers = {true};
    // Plays the user choosing pages 2 to 3, by changing the request's printer while the dialog is
    // open.
    dialogs.onRequest = [](const PrintDialogRequest& request) {
        request.printer->setPrintRange(QPrinter::PageRange);
        request.printer->setFromTo(2, 3);
    };
    view.OnCommand(ID_FILE_PRINT);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].maxPage, 4);
    EXPECT_EQ(PdfPageCount(PdfPath()), 2);
    // The printer outlives the job, so a range left on it would also limit later jobs.
    EXPECT_EQ(host.printer.printRange(), QPrinter::AllPages) << "the next job prints all";
}

TEST_F(Printing, DirectPrintAsksNothing) {
    AppendRows({3, 3});
    EXPECT_TRUE(view.OnCommand(ID_FILE_PRINT_DIRECT));
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(PdfPageCount(PdfPath()), 1);
}

TEST_F(Printing, ARefusedJobShowsNoDialogAndPrintsNothing) {
    // 28 rows are 952 high, over the limit of 945.
    AppendRows({28});
    for (int command : {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW}) {
        SCOPED_TRACE(command);
        // Cleared in each round so that exactly one message is expected per command. The dialog
        // requests are not cleared, so the check covers all rounds so far.
        messages.shown.clear();
        view.OnCommand(command);
        ASSERT_EQ(messages.Texts(), std::vector<std::string>{kTooBig});
        EXPECT_TRUE(dialogs.asked.empty());
        EXPECT_FALSE(QFile::exists(PdfPath()));
        EXPECT_TRUE(view.PageStarts().empty());
    }
}

TEST_F(Printing, AFileThatCannotBeWrittenIsReported) {
    AppendRows({3});
    // The folder does not exist, so the file cannot be created there; the message has to name the
    // full path.
    host.printer.setOutputFileName(pdfDir.filePath("missing-folder/out.pdf"));
    EXPECT_FALSE(view.OnFilePrint(true));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{
                                    "Unable to write to " +
                                    pdfDir.filePath("missing-folder/out.pdf").toStdString() + "."});
}

TEST_F(Printing, PrintSetupShowsThePageSetupOnTheApplicationsPrinter) {
    std::vector<QPrinter*> printers;
    dialogs.onRequest = [&](const PrintDialogRequest& request) {
        printers.push_back(request.printer);
    };
    EXPECT_TRUE(view.OnCommand(ID_FILE_PRINT_SETUP));
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].kind, PrintDialogRequest::PageSetup);
    // The addresses are compared: the page setup must work on the host's own printer, not on a
    // copy, or later jobs would not see the change.
    EXPECT_EQ(printers, std::vector<QPrinter*>{&host.printer});
}

// The preview, in Qt's own preview widget (as the preview dialog holds
// it), shows the pages that printing would print.
class PrintPreview : public Printing {
protected:
    // Shows the preview's pages; `turn` then runs on the widget.
    void ShowPreviewPages(std::function<void(QPrintPreviewWidget&)> turn = {}) {
        // Has to be set before the preview command runs. The handler keeps its own copy of `turn`,
        // since it is called after this method has returned.
        dialogs.onRequest = [this, turn](const PrintDialogRequest& request) {
            ASSERT_EQ(request.kind, PrintDialogRequest::Preview);
            QPrintPreviewWidget preview(request.printer);
            // The widget asks for its pages through this signal whenever it builds the preview.
            // Holding the request by reference is fine because the widget lives only inside this
            // handler.
            QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, &preview,
                             [&request](QPrinter* printer) { request.paintPages(*printer); });
            preview.updatePreview();
            // One entry per preview shown, and a second one when `turn` has run; the entries add
            // up over several commands in one test.
            pageCounts.push_back(preview.pageCount());
            if (turn) {
                turn(preview);
                pageCounts.push_back(preview.pageCount());
            }
        };
    }
    std::vector<int> pageCounts;
};

TEST_F(PrintPreview, ShowsThePagesThePrinterGets) {
    AppendRows({3, 3, 3, 3, 3, 3, 3, 3, 20, 20, 20});
    ShowPreviewPages();
    EXPECT_TRUE(view.OnCommand(ID_FILE_PRINT_PREVIEW));
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].maxPage, 4);
    // The same tape as in the page range test, so the preview is held to the same four pages.
    EXPECT_EQ(pageCounts, std::vector<int>{4});
    EXPECT_TRUE(view.PageStarts().empty()) << "the job ends with the preview";
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PrintPreview, TurningThePageInThePreviewDividesTheTapeAgain) {
    // Upright, 905 of 1000 hold all seven; across, a page is 850 high.
    AppendRows({3, 3, 3, 3, 3, 3, 3});
    // Changing the orientation makes the widget ask for its pages again, now on a page 850 high.
    // Six matrices need 780 and fit, the seventh would need 905 and opens page 2.
    ShowPreviewPages([](QPrintPreviewWidget& preview) { preview.setLandscapeOrientation(); });
    view.OnCommand(ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(pageCounts, (std::vector<int>{1, 2}));
}

TEST_F(PrintPreview, LandscapeAcceptedIsKeptForTheNextJob) {
    // 104 digits are 852 wide, over the 845 of the upright page but within the 995 of the turned
    // one.
    Append(ColumnWithWide(1, 104));
    messages.answers = {IDYES};
    ShowPreviewPages();
    view.OnCommand(ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(pageCounts, std::vector<int>{1});
    EXPECT_EQ(host.printer.pageLayout().orientation(), QPageLayout::Landscape);

    // The next job finds the page already across: no question.
    view.OnCommand(ID_FILE_PRINT_PREVIEW);
    // Still the one message of the first job. The page counts hold one entry from each of the two
    // previews.
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(pageCounts, (std::vector<int>{1, 1}));
}

TEST_F(PrintPreview, DeclinedLandscapeCancelsThePreview) {
    Append(ColumnWithWide(1, 104));
    messages.answers = {IDNO};
    ShowPreviewPages();
    view.OnCommand(ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{kNotWide});
    // The question is put while the job is being prepared, so a no ends it before the preview is
    // opened.
    EXPECT_TRUE(dialogs.asked.empty());
}

} // namespace
