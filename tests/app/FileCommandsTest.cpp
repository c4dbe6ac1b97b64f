// The file side of the main window: the title, the offer to save before a
// document is closed or replaced, opening a file twice, dropped files and
// the recent-file list.
#include "support/ShellTestSupport.h"

#include "res/CommandIds.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>

using namespace shell_test;

namespace {

// The question for a document that has never had a file name.
const std::string kQuestion = "Save changes to Untitled?";

// Decodes the file's bytes directly instead of opening them in the window, so the check does not
// lean on the document under test. A file that cannot be read comes back as a one-line tape with
// the reason, which then shows up in the failed comparison.
std::vector<std::string> ReadTapeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {"(cannot read " + path.toStdString() + ")"};
    // Kept in a variable because the string_view passed to the decoder only borrows these bytes.
    const QByteArray bytes = file.readAll();
    std::vector<std::string> tape;
    for (const ElemMatrix& m :
         DecodeDocument(std::string_view(bytes.constData(), std::size_t(bytes.size()))).matrices)
        tape.push_back(Text(m));
    return tape;
}

using Title = FrameFixture;

TEST_F(Title, FollowsTheOpenedFile) {
    OpenTape("lesson3.vln", {"1 2; 3 4"});
    EXPECT_EQ(ShownTitle(*frame), "lesson3.vln - VORLEN");
}

// The title takes the file name without its folder, and the file is read back on its own to show
// that it holds the matrix.
TEST_F(Title, FollowsSaveAsAndTheFileHoldsTheTape) {
    doc.AppendMatrix(Values("1/2 3"), Normal, 0);
    fileDialog.answers.push_back(dir.File("saved.vln").toStdString());
    frame->ActionFor(ID_FILE_SAVE_AS)->trigger();
    EXPECT_EQ(ShownTitle(*frame), "saved.vln - VORLEN");
    EXPECT_EQ(ReadTapeFile(dir.File("saved.vln")), std::vector<std::string>{"1/2 3"});
    EXPECT_FALSE(doc.IsModified());
}

// A name typed without an extension is saved with ".vln", so that the Open
// dialog, which shows only documents, finds it again.
TEST_F(Title, SaveAsAddsTheExtensionToANameWithoutOne) {
    // A folder with a dot in its name: the extension has to be looked for in the file name alone,
    // or "notes.d/test4" would seem to have one already and be saved bare.
    ASSERT_TRUE(QDir(dir.File("")).mkpath("notes.d"));
    const struct {
        QString typed;
        QString saved;
    } cases[] = {
        {"test1", "test1.vln"},
        {"test2.vln", "test2.vln"},
        {"test3.txt", "test3.txt"},
        {"notes.d/test4", "notes.d/test4.vln"},
    };
    doc.AppendMatrix(Values("1/2 3"), Normal, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        fileDialog.answers.push_back(dir.File(c.typed).toStdString());
        frame->ActionFor(ID_FILE_SAVE_AS)->trigger();
        EXPECT_EQ(QString::fromStdString(doc.GetPathName()), dir.File(c.saved));
        EXPECT_EQ(ReadTapeFile(dir.File(c.saved)), std::vector<std::string>{"1/2 3"});
        // Where the extension was added, nothing may be left under the name as typed.
        if (c.typed != c.saved) {
            EXPECT_FALSE(QFile::exists(dir.File(c.typed)));
        }
    }
    // The title follows the last of the saves, "notes.d/test4".
    EXPECT_EQ(ShownTitle(*frame), "test4.vln - VORLEN");
}

TEST_F(Title, ReturnsToUntitledAfterNew) {
    OpenTape("lesson3.vln", {"1 2; 3 4"});
    frame->ActionFor(ID_FILE_NEW)->trigger();
    EXPECT_EQ(ShownTitle(*frame), "Untitled - VORLEN");
    EXPECT_TRUE(doc.m_matrices.empty());
}

// -- Closing the window with a modified document

struct CloseCase {
    friend void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::vector<int> answers; // to the message boxes, in turn
    std::string saveAs;       // the file dialog's answer, "" to cancel it
    bool readOnlyTarget;      // the answer names a read-only file
    // Whether close() is expected to succeed and the window to disappear.
    bool closes;
    std::vector<std::string> saved; // what the file holds afterwards
};

// Serves TEST_P and TEST_F alike; the TEST_F cases have no parameter and must not call GetParam().
class Closing : public FrameFixture, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(Closing, OffersToSaveAModifiedDocument) {
    const CloseCase& c = GetParam();
    ShowFrame();
    doc.AppendMatrix(Values("1 2; 3 4"), Normal, 0);
    const QString target = dir.File("out.vln");
    if (c.readOnlyTarget) {
        // The file starts with a matrix of its own, 9, so that a write getting through in spite of
        // the permissions would show.
        WriteTapeFile(target, {"9"});
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    }
    // Only whether saveAs is empty matters here; the path given is always the target. With nothing
    // queued the file dialog counts as cancelled.
    if (!c.saveAs.empty())
        fileDialog.answers.push_back(target.toStdString());
    messages.answers.assign(c.answers.begin(), c.answers.end());

    EXPECT_EQ(frame->close(), c.closes);
    // An ASSERT, because the next lines index the first message.
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown[0].text, kQuestion);
    // Masked down to the button bits, so that the box's icon does not matter.
    EXPECT_EQ(messages.shown[0].type & kMessageBoxButtons, unsigned(MB_YESNOCANCEL));
    EXPECT_EQ(frame->isVisible(), !c.closes);
    EXPECT_EQ(Tape(doc), std::vector<std::string>{"1 2; 3 4"}) << "the tape is never lost";
    // No expected content means that no file may have been created at all.
    if (c.saved.empty()) {
        EXPECT_FALSE(QFile::exists(target));
    } else {
        EXPECT_EQ(ReadTapeFile(target), c.saved);
    }
}

// Saying Yes is not enough to close: the save has to succeed too. YesButNoName cancels the file
// dialog and the window stays. YesToAReadOnlyFile answers the question with IDYES and the failure
// notice with IDOK; the window stays again and the file still holds 9.
INSTANTIATE_TEST_SUITE_P(
    Answers, Closing,
    ::testing::Values(CloseCase{"Cancel", {IDCANCEL}, "", false, false, {}},
                      CloseCase{"No", {IDNO}, "", false, true, {}},
                      CloseCase{"YesAndAName", {IDYES}, "out", false, true, {"1 2; 3 4"}},
                      CloseCase{"YesButNoName", {IDYES}, "", false, false, {}},
                      CloseCase{"YesToAReadOnlyFile", {IDYES, IDOK}, "out", true, false, {"9"}}),
    ByName());

TEST_F(Closing, AFailedSaveIsReportedAndTheWindowStays) {
    ShowFrame();
    doc.AppendMatrix(Values("1"), Normal, 0);
    const QString target = dir.File("locked.vln");
    WriteTapeFile(target, {"9"});
    QFile::setPermissions(target, QFileDevice::ReadOwner);
    fileDialog.answers.push_back(target.toStdString());
    messages.answers = {IDYES};

    EXPECT_FALSE(frame->close());
    // First the question, then the notice that the file could not be written.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, "Unable to write to " + target.toStdString() +
                                          ", it is read-only or opened by someone else.");
    // The document still counts as modified after the failed save, so its changes are not taken
    // for saved.
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(Closing, AnUnchangedDocumentClosesWithoutAQuestion) {
    ShowFrame();
    OpenTape("kept.vln", {"1 2"});
    EXPECT_TRUE(frame->close());
    EXPECT_TRUE(messages.shown.empty());
}

// Transposing adds 1; 2 below 1 2 instead of replacing it, so the file must hold both. The
// document already has a name, so the file dialog may not come up.
TEST_F(Closing, YesSavesANamedDocumentUnderItsName) {
    ShowFrame();
    OpenTape("named.vln", {"1 2"});
    frame->ActionFor(ID_TRANSPOSE)->trigger();
    messages.answers = {IDYES};

    EXPECT_TRUE(frame->close());
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Save changes to named.vln?"});
    EXPECT_TRUE(fileDialog.asked.empty());
    EXPECT_EQ(ReadTapeFile(dir.File("named.vln")), (std::vector<std::string>{"1 2", "1; 2"}));
}

// Every way of leaving a modified document asks first; Cancel keeps it.
struct LeaveCase {
    friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    int id;
};

class Leaving : public FrameFixture, public ::testing::WithParamInterface<LeaveCase> {};

// The file dialog's answer is queued although Cancel should stop Open before it gets there: if the
// question were skipped, Open would load the 7 and the tape check would fail.
TEST_P(Leaving, CancelKeepsTheDocument) {
    ShowFrame();
    WriteTapeFile(dir.File("other.vln"), {"7"});
    fileDialog.answers.push_back(dir.File("other.vln").toStdString());
    doc.AppendMatrix(Values("1 2"), Normal, 0);
    messages.answers = {IDCANCEL};

    frame->ActionFor(GetParam().id)->trigger();
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{kQuestion});
    EXPECT_EQ(Tape(doc), std::vector<std::string>{"1 2"});
    EXPECT_TRUE(doc.IsModified());
    // The asterisk marks the document as modified, and it must still be there after Cancel.
    EXPECT_EQ(ShownTitle(*frame), "Untitled* - VORLEN");
    EXPECT_TRUE(frame->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Commands, Leaving,
                         ::testing::Values(LeaveCase{"New", ID_FILE_NEW},
                                           LeaveCase{"Open", ID_FILE_OPEN},
                                           LeaveCase{"Exit", ID_APP_EXIT}),
                         ByName());

// -- Opening

using Opening = FrameFixture;

TEST_F(Opening, OpenAsksForAFileAndOpensIt) {
    WriteTapeFile(dir.File("chosen.vln"), {"1 2", "3 4"});
    fileDialog.answers.push_back(dir.File("chosen.vln").toStdString());
    frame->ActionFor(ID_FILE_OPEN)->trigger();
    ASSERT_EQ(fileDialog.asked.size(), 1u);
    // Tells the dialog for opening from the one for saving.
    EXPECT_TRUE(fileDialog.asked[0].forOpening);
    EXPECT_EQ(Tape(doc), (std::vector<std::string>{"1 2", "3 4"}));
    EXPECT_EQ(ShownTitle(*frame), "chosen.vln - VORLEN");
}

// No answer is queued, which the file dialog treats as Cancel.
TEST_F(Opening, CancellingTheFileDialogChangesNothing) {
    OpenTape("first.vln", {"1"});
    frame->ActionFor(ID_FILE_OPEN)->trigger();
    EXPECT_EQ(Tape(doc), std::vector<std::string>{"1"});
    EXPECT_EQ(ShownTitle(*frame), "first.vln - VORLEN");
    EXPECT_TRUE(frame->ActionFor(ID_TRANSPOSE)->isEnabled());
}

TEST_F(Opening, TheFileAlreadyOpenAndUnchangedIsNotReadAgain) {
    OpenTape("same.vln", {"1 2"});
    // Rewritten on disk behind the program's back, so reading it again would show as 3 4 and 5 6
    // in the tape.
    WriteTapeFile(dir.File("same.vln"), {"3 4", "5 6"});
    // Another spelling of the same path: the "/./" has to be resolved before the paths are
    // compared.
    const QString sameFile = QFileInfo(dir.File("same.vln")).absolutePath() + "/./same.vln";

    EXPECT_TRUE(frame->OpenDocumentFile(dir.File("same.vln")));
    EXPECT_TRUE(frame->OpenDocumentFile(sameFile));
    EXPECT_EQ(Tape(doc), std::vector<std::string>{"1 2"});
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(frame->ActionFor(ID_TRANSPOSE)->isEnabled());
}

// Unlike the unchanged file above, this one would lose the transposed matrix if read again, so the
// question comes first, and Cancel makes OpenDocumentFile return false.
TEST_F(Opening, TheFileAlreadyOpenButChangedAsksBeforeReadingAgain) {
    OpenTape("same.vln", {"1 2"});
    frame->ActionFor(ID_TRANSPOSE)->trigger();
    messages.answers = {IDCANCEL};

    EXPECT_FALSE(frame->OpenDocumentFile(dir.File("same.vln")));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Save changes to same.vln?"});
    EXPECT_EQ(Tape(doc), (std::vector<std::string>{"1 2", "1; 2"}));
}

// A file that is not there must be noticed before the old document is given up, so the tape, the
// title and the commands all stay as they were.
TEST_F(Opening, AFileThatCannotBeReadLeavesTheTapeAndItsOperations) {
    OpenTape("first.vln", {"1 2; 3 4"});
    const QString missing = dir.File("missing.vln");

    EXPECT_FALSE(frame->OpenDocumentFile(missing));
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{missing.toStdString() + " was not found."});
    // Painted before the command is checked, so that its state is the one a user would see.
    PaintView();
    EXPECT_EQ(Tape(doc), std::vector<std::string>{"1 2; 3 4"});
    EXPECT_EQ(ShownTitle(*frame), "first.vln - VORLEN");
    EXPECT_TRUE(frame->ActionFor(ID_TRANSPOSE)->isEnabled());
    // The list holds absolute paths, so the name has to be made absolute for the comparison to
    // mean anything.
    EXPECT_FALSE(frame->RecentFiles().contains(QFileInfo(missing).absoluteFilePath()));
}

// Here the file can be read but not decoded. In contrast to a missing file, the old tape does not
// survive: the document ends up empty and untitled, and Transpose is off.
TEST_F(Opening, AFileThatCannotBeUnderstoodLeavesAnEmptyUntitledDocument) {
    OpenTape("first.vln", {"1 2; 3 4"});
    QFile bad(dir.File("bad.vln"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a Vorlen document");
    bad.close();

    EXPECT_FALSE(frame->OpenDocumentFile(dir.File("bad.vln")));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Unexpected file format."});
    EXPECT_TRUE(doc.m_matrices.empty());
    EXPECT_EQ(ShownTitle(*frame), "Untitled - VORLEN");
    PaintView();
    EXPECT_FALSE(frame->ActionFor(ID_TRANSPOSE)->isEnabled());
    EXPECT_FALSE(frame->RecentFiles().contains(QFileInfo(dir.File("bad.vln")).absoluteFilePath()));
}

// -- Dropped files

class Dropping : public FrameFixture {
protected:
    // Plays a drag as Qt does: the drop follows only if the window accepted the drag entering it.
    // The result tells whether the drag was accepted, not whether a file was opened.
    bool Drop(const QList<QUrl>& urls) {
        // Both events keep a pointer to this object, so it must outlive them; sendEvent handles
        // each before it returns.
        QMimeData mime;
        mime.setUrls(urls);
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(frame.get(), &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame.get(), &drop);
        return true;
    }
};

// The two files hold different tapes, so opening the second one, or adding it to the first, would
// show.
TEST_F(Dropping, SeveralFilesOpenOnlyTheFirst) {
    WriteTapeFile(dir.File("first.vln"), {"1"});
    WriteTapeFile(dir.File("second.vln"), {"2", "3"});
    ASSERT_TRUE(Drop(
        {QUrl::fromLocalFile(dir.File("first.vln")), QUrl::fromLocalFile(dir.File("second.vln"))}));
    EXPECT_EQ(Tape(doc), std::vector<std::string>{"1"});
    EXPECT_EQ(ShownTitle(*frame), "first.vln - VORLEN");
    EXPECT_TRUE(messages.shown.empty());
}

// The drag is accepted before the question comes up, so Drop returns true even though the user
// then cancels.
TEST_F(Dropping, AFileOnAModifiedDocumentAsksFirst) {
    WriteTapeFile(dir.File("first.vln"), {"1"});
    doc.AppendMatrix(Values("5 5"), Normal, 0);
    messages.answers = {IDCANCEL};
    ASSERT_TRUE(Drop({QUrl::fromLocalFile(dir.File("first.vln"))}));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{kQuestion});
    EXPECT_EQ(Tape(doc), std::vector<std::string>{"5 5"});
}

// Built by hand, since Drop carries only file addresses. The refusal already comes when the drag
// enters, so no drop is sent.
TEST_F(Dropping, TextIsNotTakenAsAFile) {
    QMimeData mime;
    mime.setText("1 2 3");
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame.get(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

// -- The recent-file list

class RecentFiles : public FrameFixture {
protected:
    // The entries of the list in the File menu, as "&1 ..." to "&4 ...".
    static QStringList MenuEntries(CMainFrame& f) {
        QStringList entries;
        // Looks in the first menu of the bar and keeps visible items whose text starts with '&'
        // and a digit, so "&1 a.vln" counts and "&New" does not. The size check keeps the indexing
        // away from empty texts, such as a separator's.
        for (QAction* action : f.menuBar()->actions().front()->menu()->actions())
            if (action->isVisible() && action->text().size() > 1 && action->text()[0] == '&' &&
                action->text()[1].isDigit())
                entries << action->text();
        return entries;
    }
    QString Path(const char* name) const { return QFileInfo(dir.File(name)).absoluteFilePath(); }
    // The list holds these files, newest first, and the menu shows them.
    void ExpectList(CMainFrame& f, const QStringList& paths) {
        // Checks the list and then the menu made from it, for whichever window is passed in.
        EXPECT_EQ(f.RecentFiles(), paths);
        const QStringList entries = MenuEntries(f);
        // The sizes have to agree before the loop indexes both lists.
        ASSERT_EQ(entries.size(), paths.size());
        for (qsizetype i = 0; i < paths.size(); ++i) {
            // Numbering starts at 1, so the newest file, at index 0, has to begin with "&1 ".
            EXPECT_TRUE(entries[i].startsWith(QString("&%1 ").arg(i + 1)))
                << entries[i].toStdString();
            EXPECT_TRUE(entries[i].endsWith(QFileInfo(paths[i]).fileName()))
                << entries[i].toStdString();
        }
    }
};

// After the first five files the list is 5, 4, 3, 2 and file 1 has dropped out. Opening 3 again
// moves it to the front without a second entry: 3, 5, 4, 2.
TEST_F(RecentFiles, KeepsTheFourNewestNewestFirst) {
    for (const char* name : {"1.vln", "2.vln", "3.vln", "4.vln", "5.vln", "3.vln"})
        OpenTape(name, {"1"});
    ExpectList(*frame, {Path("3.vln"), Path("5.vln"), Path("4.vln"), Path("2.vln")});
}

TEST_F(RecentFiles, AreRememberedForTheNextWindowAndOpenFromTheMenu) {
    OpenTape("a.vln", {"1"});
    OpenTape("b.vln", {"2"});
    // A second window with a document of its own stands for the next run; it has opened nothing,
    // so its list can only be the remembered one.
    CVorlenDoc otherDoc;
    CMainFrame other(otherDoc);
    ExpectList(other, {Path("b.vln"), Path("a.vln")});

    // The second entry is the older file, a.vln, whose tape is 1; b.vln would give 2.
    for (QAction* action : other.menuBar()->actions().front()->menu()->actions())
        if (action->text().startsWith("&2 "))
            action->trigger();
    EXPECT_EQ(Tape(otherDoc), std::vector<std::string>{"1"});
    EXPECT_EQ(ShownTitle(other), "a.vln - VORLEN");
}

// Saving under a new name counts as using the file, even though it was never opened.
TEST_F(RecentFiles, SaveAsAddsTheNewName) {
    doc.AppendMatrix(Values("1"), Normal, 0);
    fileDialog.answers.push_back(dir.File("new.vln").toStdString());
    frame->ActionFor(ID_FILE_SAVE_AS)->trigger();
    ExpectList(*frame, {Path("new.vln")});
}

} // namespace
