// Autosave and recovery in the window: the copy kept while the document has
// unsaved changes and removed when it has none; the offer on start answered
// Recover, Discard or Later through the dialog seam; the recovered tape, its
// title and its modified flag.
#include "support/ShellTestSupport.h"

#include "app/Autosave.h"
#include "app/RecoveryDlg.h"
#include "app/RecoveryOffer.h"
#include "app/VorlenApp.h"
#include "model/RecoveryStore.h"
#include "qt/Dialog.h"
#include "seams/ProcessState.h"
#include "support/FilesAsFound.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace shell_test;
using namespace std::chrono_literals;

namespace {

// Encodes a tape with no memories set, so tests can compare a whole file byte for byte with what a
// save or an autosave should have written.
std::string Bytes(const std::vector<std::string>& tape) {
    DocumentData data;
    for (const std::string& text : tape)
        data.matrices.push_back(Matrix(text));
    return EncodeDocument(data);
}

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison and not as an exception.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// before the caller goes on.
void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A copy a stopped program left: its files, and no lock held. `age` puts
// its time that far back.
RecoveryNames LeaveCopy(const QString& folder, const std::string& id,
                        const std::vector<std::string>& tape, const std::string& path,
                        std::chrono::seconds age = 0s) {
    std::filesystem::create_directories(folder.toStdString());
    RecoveryNames names = RecoveryNames::For(folder.toStdString(), id);
    WriteAll(names.document, Bytes(tape));
    // The info is a heading line followed by the document's path, with no line break after it. An
    // empty path stands for a document that was never saved.
    WriteAll(names.info, "Vorlen recovery\n" + path);
    // Set after the write, which would otherwise reset the time. Tests with several copies use it
    // to fix which one is newest.
    std::filesystem::last_write_time(names.document,
                                     std::filesystem::file_time_type::clock::now() - age);
    return names;
}

// The copies in `folder` nobody holds, then lets them go.
std::size_t StaleCount(const QString& folder) {
    return ScanRecoveryFolder(folder.toStdString()).stale.size();
}

// Answers the offer through the dialog seam while it lives, and keeps what
// the dialog showed.
class OfferAnswer {
public:
    // The handler captures this object, so it has to be a local that outlives the call that brings
    // up the offer. Its press function stands in for the user, and no event loop is run for the
    // dialog.
    explicit OfferAnswer(std::function<void(CRecoveryDlg&)> press) {
        m_previous = SetModalHandler([this, press = std::move(press)](CDialog& dialog) -> int {
            // A dialog other than the offer fails the test and is answered with Cancel, so the
            // code under test can still return.
            auto* offer = dynamic_cast<CRecoveryDlg*>(&dialog);
            if (!offer) {
                ADD_FAILURE() << "another dialog came up";
                return IDCANCEL;
            }
            ++shown;
            // Read before the press, while the dialog is still as the user would first see it.
            list = offer->List()->text();
            press(*offer);
            // The result is whatever the press left in the dialog, so the buttons' own handling is
            // tested too, not just the caller's use of an answer.
            return offer->Answer();
        });
    }
    // Puts back the handler that was there before, since the lambda must not be called once this
    // object is gone.
    ~OfferAnswer() { SetModalHandler(std::move(m_previous)); }

    int shown = 0;
    QString list;

private:
    ModalHandler m_previous;
};

// Gives null when the control with this id is not a push button.
QPushButton* Button(CRecoveryDlg& dlg, int id) {
    return qobject_cast<QPushButton*>(dlg.GetDlgItem(id));
}

// Enter in the shown dialog: the default button.
void PressEnter(CRecoveryDlg& dlg) {
    dlg.show();
    QTest::keyClick(&dlg, Qt::Key_Return);
}

// Adds a recovery folder to the window fixture. Tests usually plant copies first, then start
// autosave, then make the offer, because OfferRecovery needs the autosave that will hold a
// recovered copy.
class Recovery : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        // Only the path is set here. Some tests depend on nothing being there yet: one puts a
        // symbolic link in its place.
        folder = dir.File("recovery");
    }
    // The window's autosave, writing to the test's folder.
    CAutosave& StartAutosave(std::chrono::milliseconds interval = 100ms) {
        // The frame takes ownership, so the returned reference is good only while the frame keeps
        // this autosave.
        frame->StartAutosave(
            std::make_unique<CAutosave>(doc, folder, AutosaveSetting{true, interval}));
        return *frame->Autosave();
    }
    // The copy in the folder that this window's autosave holds.
    std::string OnlyCopy() const {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(folder.toStdString()))
            if (e.path().extension() == ".vln")
                found.push_back(e.path().string());
        // Any count but one gives a marker such as "<0 copies>", which matches no encoded
        // document, so a comparison fails with the count in its message.
        if (found.size() != 1)
            return "<" + std::to_string(found.size()) + " copies>";
        return ReadAll(found.front());
    }
    // The tape in that copy, as texts; "<unreadable>" when there is none.
    std::vector<std::string> CopyTape() const {
        // The marker text from OnlyCopy does not decode either, so no copy, several copies and a
        // damaged one all end in "<unreadable>" instead of an exception leaving the test.
        try {
            std::vector<std::string> texts;
            for (const ElemMatrix& m : DecodeDocument(OnlyCopy()).matrices)
                texts.push_back(Text(m));
            return texts;
        } catch (const std::exception&) {
            return {"<unreadable>"};
        }
    }
    // Looks only at documents and infos; a lock file left behind does not count as a copy. The
    // folder has to exist, as the iterator throws when it does not.
    bool NoCopy() const {
        for (const auto& e : std::filesystem::directory_iterator(folder.toStdString()))
            if (e.path().extension() == ".vln" || e.path().extension() == ".info")
                return false;
        return true;
    }

    QString folder;
};

// -- The offer

TEST_F(Recovery, EnterRecoversTheTapeTitledWithItsDocumentAndModified) {
    const std::string original = dir.File("lesson.vln").toStdString();
    // Two matrices, so the test shows that the whole tape comes back in order and not just its
    // last entry.
    LeaveCopy(folder, "1-1-1", {"1 2; 3 4", "1 2; 0 -2"}, original);
    CAutosave& autosave = StartAutosave();
    // The handler checks the buttons before it presses Enter, so the default button is proved both
    // by its flag and by what the key does.
    OfferAnswer answer([](CRecoveryDlg& dlg) {
        EXPECT_TRUE(Button(dlg, IDC_OK)->isDefault());
        EXPECT_EQ(Button(dlg, IDC_OK)->text(), "&Recover");
        EXPECT_EQ(Button(dlg, CRecoveryDlg::kDiscardButton)->text(), "&Discard");
        EXPECT_EQ(Button(dlg, IDC_CANCEL)->text(), "&Later");
        EXPECT_TRUE(dlg.findChildren<QLabel*>().size() >= 2);
        PressEnter(dlg);
    });

    EXPECT_TRUE(OfferRecovery(*frame, autosave, folder));
    EXPECT_EQ(answer.shown, 1);
    EXPECT_TRUE(answer.list.startsWith("lesson.vln    ")) << answer.list.toStdString();
    EXPECT_EQ(Tape(doc), (std::vector<std::string>{"1 2; 3 4", "1 2; 0 -2"}));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(ShownTitle(*frame), "lesson.vln* - VORLEN");
    // Held by this window: no other copy of the program is offered it.
    EXPECT_EQ(StaleCount(folder), 0u);
    // The copy must survive the recovery unchanged: the tape is still unsaved, and a second stop
    // at this point must not lose it.
    EXPECT_EQ(OnlyCopy(), Bytes({"1 2; 3 4", "1 2; 0 -2"}));

    // Save writes the original file, and the copy goes.
    frame->OnFileSave();
    EXPECT_EQ(ReadAll(original), Bytes({"1 2; 3 4", "1 2; 0 -2"}));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(NoCopy());
    // Save asked for no name, so the path came from the copy's info.
    EXPECT_TRUE(fileDialog.asked.empty());
}

TEST_F(Recovery, AnUntitledDocumentComesBackUntitledAndSaveAsksForAName) {
    LeaveCopy(folder, "1-1-1", {"5"}, "");
    CAutosave& autosave = StartAutosave();
    OfferAnswer answer([](CRecoveryDlg& dlg) { Button(dlg, IDC_OK)->click(); });
    ASSERT_TRUE(OfferRecovery(*frame, autosave, folder));
    EXPECT_TRUE(answer.list.startsWith("Untitled    "));
    EXPECT_EQ(ShownTitle(*frame), "Untitled* - VORLEN");
    EXPECT_TRUE(doc.IsModified());
    // Queued before the save, which takes its answer from the fake file dialog while it runs.
    fileDialog.answers.push_back(dir.File("named.vln").toStdString());
    frame->OnFileSave();
    ASSERT_EQ(fileDialog.asked.size(), 1u);
    EXPECT_EQ(fileDialog.asked[0].suggested, "Untitled.vln");
    EXPECT_EQ(ReadAll(dir.File("named.vln").toStdString()), Bytes({"5"}));
    EXPECT_TRUE(NoCopy());
}

TEST_F(Recovery, DiscardDeletesTheCopiesAndLeavesTheWindowEmpty) {
    LeaveCopy(folder, "1-1-1", {"5"}, "");
    // The second copy names a document and the first does not; Discard has to remove both kinds.
    LeaveCopy(folder, "2-2-2", {"6"}, "/x/six.vln");
    CAutosave& autosave = StartAutosave();
    OfferAnswer answer(
        [](CRecoveryDlg& dlg) { Button(dlg, CRecoveryDlg::kDiscardButton)->click(); });
    EXPECT_FALSE(OfferRecovery(*frame, autosave, folder));
    // Two copies give two lines with one line break between them and none at the end.
    EXPECT_EQ(answer.list.count('\n'), 1);
    EXPECT_TRUE(doc.m_matrices.empty());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(NoCopy());
    EXPECT_EQ(StaleCount(folder), 0u);
}

// Later, and the ways of closing the dialog that mean nothing was chosen.
struct LaterCase {
    const char* name;
    std::function<void(CRecoveryDlg&)> press;
};

// Each way of closing runs as a test of its own, with a fresh folder and window from Recovery.
class RecoveryLater : public Recovery, public ::testing::WithParamInterface<LaterCase> {};

TEST_P(RecoveryLater, KeepsTheCopiesForTheNextStart) {
    LeaveCopy(folder, "1-1-1", {"5"}, "/x/five.vln");
    CAutosave& autosave = StartAutosave();
    OfferAnswer answer(GetParam().press);
    EXPECT_FALSE(OfferRecovery(*frame, autosave, folder));
    EXPECT_TRUE(doc.m_matrices.empty());
    // A count of one says two things: the copy was not deleted, and this window did not keep hold
    // of it, so a later start can offer it.
    ASSERT_EQ(StaleCount(folder), 1u);
}

INSTANTIATE_TEST_SUITE_P(Answers, RecoveryLater,
                         ::testing::Values(LaterCase{"LaterButton",
                                                     [](CRecoveryDlg& dlg) {
                                                         Button(dlg, IDC_CANCEL)->click();
                                                     }},
                                           LaterCase{"Escape",
                                                     [](CRecoveryDlg& dlg) {
                                                         // The dialog has to be shown before a key can be
                                                         // sent to it.
                                                         dlg.show();
                                                         QTest::keyClick(&dlg, Qt::Key_Escape);
                                                     }},
                                           LaterCase{"CloseBox",
                                                     [](CRecoveryDlg& dlg) {
                                                         dlg.show();
                                                         // The cast picks QWidget's close(), which sends the
                                                         // dialog a close event as the button in its title
                                                         // bar does.
                                                         static_cast<QWidget&>(dlg).close();
                                                     }}),
                         ByName());

TEST_F(Recovery, OfSeveralTheNewestIsRecoveredAndTheOthersAreKeptAndNamed) {
    // By age the copies run 60, 3600 and 7200 seconds, which is the order 2, 1, 3 of their ids.
    // Listing them by id or in the order written would therefore fail.
    LeaveCopy(folder, "1-1-1", {"1"}, dir.File("old.vln").toStdString(), 3600s);
    LeaveCopy(folder, "2-2-2", {"2"}, dir.File("new.vln").toStdString(), 60s);
    LeaveCopy(folder, "3-3-3", {"3"}, "", 7200s);
    CAutosave& autosave = StartAutosave();
    OfferAnswer answer([](CRecoveryDlg& dlg) { Button(dlg, IDC_OK)->click(); });
    // Answers the message that follows the recovery and tells the user where the remaining copies
    // are.
    messages.answers.push_back(IDOK);
    ASSERT_TRUE(OfferRecovery(*frame, autosave, folder));
    const QStringList lines = answer.list.split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("new.vln"));
    EXPECT_TRUE(lines[1].startsWith("old.vln"));
    EXPECT_TRUE(lines[2].startsWith("Untitled"));
    EXPECT_EQ(Tape(doc), (std::vector<std::string>{"2"}));
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_NE(messages.Texts()[0].find(folder.toStdString()), std::string::npos);
    // Of three copies one is now held by this window; the other two are still free for a later
    // start.
    EXPECT_EQ(StaleCount(folder), 2u);
}

TEST_F(Recovery, ADamagedCopyIsReportedKeptAsideAndTheStartGoesOn) {
    const RecoveryNames bad = LeaveCopy(folder, "1-1-1", {"1 2; 3 4"}, "/x/bad.vln");
    // Cuts the encoded document off after 15 bytes, so the copy is found in the folder but cannot
    // be decoded.
    WriteAll(bad.document, Bytes({"1 2; 3 4"}).substr(0, 15));
    CAutosave& autosave = StartAutosave();
    // With its only copy damaged the offer must not come up at all, so any press counts as a
    // failure.
    OfferAnswer answer([](CRecoveryDlg&) { ADD_FAILURE() << "nothing to offer"; });
    EXPECT_FALSE(OfferRecovery(*frame, autosave, folder));
    EXPECT_EQ(answer.shown, 0);
    ASSERT_EQ(messages.Texts().size(), 1u);
    // The message has to give the full new path, so the user can find the file that was put aside.
    EXPECT_NE(messages.Texts()[0].find(bad.document + ".damaged"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(bad.document + ".damaged"));
    EXPECT_TRUE(doc.m_matrices.empty());
}

// -- What others left in the folder

// A copy whose info names no place a document may be (here with a line
// break after the name of an existing file) comes back untitled: Save asks
// where, and that file is not written.
TEST_F(Recovery, ACopyWhoseInfoNamesNoPlaceForADocumentComesBackUntitled) {
    const std::string named = dir.File("named.vln").toStdString();
    // The text is not a document, so a save that went to this file would show at once in the
    // comparison at the end.
    WriteAll(named, "the user's notes");
    LeaveCopy(folder, "1-1-1", {"5"}, named + "\n");
    CAutosave& autosave = StartAutosave();
    OfferAnswer answer([](CRecoveryDlg& dlg) { Button(dlg, IDC_OK)->click(); });
    ASSERT_TRUE(OfferRecovery(*frame, autosave, folder));
    EXPECT_TRUE(answer.list.startsWith("Untitled    ")) << answer.list.toStdString();
    // An empty path is what makes Save ask for a name instead of writing to the file the info
    // mentions.
    EXPECT_EQ(doc.GetPathName(), "");
    fileDialog.answers.push_back(dir.File("chosen.vln").toStdString());
    frame->OnFileSave();
    EXPECT_EQ(fileDialog.asked.size(), 1u);
    EXPECT_EQ(ReadAll(named), "the user's notes");
    EXPECT_EQ(ReadAll(dir.File("chosen.vln").toStdString()), Bytes({"5"}));
}

// The folder of the test's files: nobody may pass through it.
void OpenToNobody(const TempDir& dir) {
    ::chmod(std::filesystem::path(dir.File("x").toStdString()).parent_path().c_str(), 0777);
}

// The issue as it was met: another user planted a slot whose copy links to
// the user's document and whose info names another of the user's files.
// Nothing is offered; the user's work is kept in a slot of its own, Save
// asks where, and neither file nor the planted slot is touched.
TEST_F(Recovery, ASlotAnotherUserPlantedIsLeftAloneAndTheStatusBarSaysWhere) {
    // Only root can switch to another user, so an ordinary run skips the test rather than passing
    // without having checked anything.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs a second user: run as root to switch to nobody";
    const std::string victim = dir.File("victim.vln").toStdString();
    const std::string named = dir.File("named.vln").toStdString();
    WriteAll(victim, Bytes({"4 4"}));
    WriteAll(named, "the user's notes");
    // A folder the user's older version left open to everyone.
    std::filesystem::create_directories(folder.toStdString());
    // The other user needs to pass through the parent folder as well as write in the recovery
    // folder, so both are opened.
    OpenToNobody(dir);
    ::chmod(folder.toStdString().c_str(), 0777);
    const RecoveryNames planted = RecoveryNames::For(folder.toStdString(), "6-6-6");
    // The slot is written as the other user, so its files belong to that user. The lambda gives 0
    // when the link was made, and the assertion stops the test if the planting failed.
    ASSERT_EQ(seams_test::AsNobody([&] {
                  WriteAll(planted.info, "Vorlen recovery\n" + named);
                  WriteAll(planted.lock, "");
                  return ::symlink(victim.c_str(), planted.document.c_str()) == 0 ? 0 : 1;
              }),
              0);
    const std::vector<std::string> watched = {victim, named, planted.document, planted.info,
                                              planted.lock};
    // Taken after the planting and before autosave starts, so any difference at the end comes from
    // the code under test.
    const auto before = test_support::FilesAsFound(watched);

    CAutosave& autosave = StartAutosave();
    OfferAnswer answer([](CRecoveryDlg& dlg) { Button(dlg, IDC_OK)->click(); });
    EXPECT_FALSE(OfferRecovery(*frame, autosave, folder));
    EXPECT_EQ(answer.shown, 0);
    EXPECT_EQ(frame->statusBar()->currentMessage(),
              "Recovery copies of another user were left alone in " + folder + ".");
    // Work done after the refusal must still be protected: autosave runs with the planted slot
    // beside its own.
    ASSERT_TRUE(doc.PasteMatrix("1 2"));
    autosave.Flush();
    fileDialog.answers.push_back(dir.File("mine.vln").toStdString());
    frame->OnFileSave();
    // One question shows that the new document did not take over the path in the planted info.
    EXPECT_EQ(fileDialog.asked.size(), 1u);
    // Covers both of the user's files and all three files of the slot, so a write through the link
    // would show here too.
    EXPECT_EQ(test_support::FilesAsFound(watched), before);
}

// A recovery folder that is a link, or another user's: a message says so,
// nothing is offered from it, autosave writes nothing there and the status
// bar says autosave is off.
struct RefusedFolderCase {
    friend void PrintTo(const RefusedFolderCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    bool byAnotherUser;
};

class RecoveryFolderRefused : public Recovery,
                              public ::testing::WithParamInterface<RefusedFolderCase> {};

TEST_P(RecoveryFolderRefused, IsNeitherReadNorWritten) {
    const std::string elsewhere = dir.File("elsewhere").toStdString();
    const std::string shown = folder.toStdString();
    // Shared by both cases and run either directly or as the other user, which decides who owns
    // the link and the folder behind it.
    const auto plant = [&] {
        std::filesystem::create_directories(elsewhere);
        ::chmod(elsewhere.c_str(), 0777);
        // A complete, valid copy lies behind the link, so code that followed the link would have
        // something to offer and the test would fail.
        LeaveCopy(QString::fromStdString(elsewhere), "1-1-1", {"3"}, "");
        return ::symlink(elsewhere.c_str(), shown.c_str()) == 0 ? 0 : 1;
    };
    if (GetParam().byAnotherUser) {
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs a second user: run as root to switch to nobody";
        OpenToNobody(dir);
        ASSERT_EQ(seams_test::AsNobody(plant), 0);
    } else {
        ASSERT_EQ(plant(), 0);
    }
    // The tree starts at the parent, so it takes in the link itself and the folder it points to.
    const std::string root = std::filesystem::path(elsewhere).parent_path().string();
    const auto before = test_support::FilesAsFound(test_support::TreeOf(root));

    CAutosave& autosave = StartAutosave();
    OfferAnswer answer([](CRecoveryDlg& dlg) { Button(dlg, IDC_OK)->click(); });
    EXPECT_FALSE(OfferRecovery(*frame, autosave, folder));
    EXPECT_EQ(answer.shown, 0);
    ASSERT_EQ(messages.Texts().size(), 1u);
    // The line breaks on both sides check that the folder stands on a line of its own in the
    // message.
    EXPECT_NE(messages.Texts()[0].find("\n" + shown + "\n"), std::string::npos)
        << messages.Texts()[0];
    // An unsaved change followed by Flush would normally write a copy at once, so this proves that
    // the refusal holds for writing as well as reading.
    ASSERT_TRUE(doc.PasteMatrix("1 2"));
    autosave.Flush();
    EXPECT_EQ(frame->statusBar()->currentMessage(),
              "Autosave is off: " + folder +
                  " is a symbolic link, not a folder, or another user's.");
    EXPECT_EQ(test_support::FilesAsFound(test_support::TreeOf(root)), before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RecoveryFolderRefused,
                         ::testing::Values(RefusedFolderCase{"ALink", false},
                                           RefusedFolderCase{"AnotherUsersLink", true}),
                         ByName());

// -- Autosave

TEST_F(Recovery, AChangeIsCopiedAndTheCopyGoesWhenSaved) {
    CAutosave& autosave = StartAutosave();
    ASSERT_TRUE(doc.PasteMatrix("1 2\n3 4"));
    autosave.Flush();
    EXPECT_EQ(CopyTape(), (std::vector<std::string>{"1 2; 3 4"}));
    // The copy exists but is locked by this window, so a scan must not report it as left behind.
    EXPECT_EQ(StaleCount(folder), 0u) << "held by the running window";

    fileDialog.answers.push_back(dir.File("saved.vln").toStdString());
    frame->OnFileSave();
    EXPECT_TRUE(NoCopy());

    // Changed again after the save: a copy again, now naming the file.
    doc.OnInterchange(1, 2);
    autosave.Flush();
    const DocumentData copy = DecodeDocument(OnlyCopy());
    // The row interchange adds its result to the tape after the pasted matrix, so the copy holds
    // two entries and the second has the rows swapped.
    ASSERT_EQ(copy.matrices.size(), 2u);
    EXPECT_EQ(Text(copy.matrices[1]), "3 4; 1 2");
    std::string info;
    for (const auto& e : std::filesystem::directory_iterator(folder.toStdString()))
        if (e.path().extension() == ".info")
            info = ReadAll(e.path().string());
    // The save gave the document a path, and the info written with the next copy has to carry it;
    // otherwise a recovery would come back untitled.
    EXPECT_EQ(info, "Vorlen recovery\n" + dir.File("saved.vln").toStdString());
}

TEST_F(Recovery, ClosingWithoutSavingByTheUsersChoiceRemovesTheCopy) {
    StartAutosave().Flush();
    ASSERT_TRUE(doc.PasteMatrix("7"));
    frame->Autosave()->Flush();
    ASSERT_FALSE(NoCopy());
    // The window is closed twice with a different answer each time. Cancel has to leave the copy,
    // since the work is still unsaved; No gives the work up and the copy with it.
    messages.answers.push_back(IDCANCEL);
    frame->close();
    EXPECT_FALSE(NoCopy()) << "Cancel keeps the window and its copy";
    messages.answers.push_back(IDNO);
    EXPECT_TRUE(frame->close());
    EXPECT_TRUE(NoCopy());
}

TEST_F(Recovery, ANewDocumentInsteadOfTheUnsavedOneRemovesTheCopy) {
    CAutosave& autosave = StartAutosave();
    ASSERT_TRUE(doc.PasteMatrix("7"));
    autosave.Flush();
    // Answers No to the question about saving the old document, so its copy is no longer wanted.
    messages.answers.push_back(IDNO);
    frame->OnFileNew();
    EXPECT_TRUE(NoCopy());
}

TEST_F(Recovery, AStoreInAMemoryIsCopiedWithinAnInterval) {
    CAutosave& autosave = StartAutosave(50ms);
    ASSERT_TRUE(doc.PasteMatrix("1 2"));
    // Writes the pasted matrix first, so a copy without the memory exists and the test then waits
    // for a later one.
    autosave.Flush();
    // Stores announce nothing to the views; the look every interval finds it.
    doc.OnStoreMatrix(2);
    // Checks for the memory and not just for a copy. A decoding error means "not yet", because
    // there may be no single readable copy at the moment of the look.
    const auto stored = [this] {
        try {
            const DocumentData copy = DecodeDocument(OnlyCopy());
            return copy.memories[2].has_value() && Text(*copy.memories[2]) == "1 2";
        } catch (const std::exception&) {
            return false;
        }
    };
    // Looks every 20 ms for up to 2 seconds, about forty intervals, so a slow machine has time
    // while a fast one leaves the loop early.
    for (int i = 0; i < 100 && !stored(); ++i)
        QTest::qWait(20);
    EXPECT_TRUE(stored());
}

TEST_F(Recovery, ChangesInQuickSuccessionAreWrittenAtMostOnceAnInterval) {
    // The interval is long beside the 10 ms between changes, so many changes fall into each one
    // and have to share a single write.
    CAutosave& autosave = StartAutosave(400ms);
    const auto start = std::chrono::steady_clock::now();
    int changes = 0;
    while (std::chrono::steady_clock::now() - start < 900ms) {
        // Each paste is a new number, 1, 2, 3 and so on, so the tape itself records every change
        // made.
        ASSERT_TRUE(doc.PasteMatrix(std::to_string(++changes)));
        QTest::qWait(10);
    }
    // At 0, 400 and 800 ms at most.
    EXPECT_LE(autosave.Posts(), 3);
    // The lower bound shows that writing goes on while changes keep coming; an autosave that
    // waited for a pause would post nothing in this time. Two rather than three leaves room for
    // late timers.
    EXPECT_GE(autosave.Posts(), 2);
    // Writes what came after the last post, so the final copy must hold every number from 1 to the
    // count of changes, in order.
    autosave.Flush();
    std::vector<std::string> tape;
    for (int k = 1; k <= changes; ++k)
        tape.push_back(std::to_string(k));
    EXPECT_EQ(CopyTape(), tape);
}

TEST_F(Recovery, TurnedOffNothingIsWritten) {
    // Built here and not through StartAutosave, which always passes a setting that is turned on.
    frame->StartAutosave(std::make_unique<CAutosave>(doc, folder, AutosaveSetting{false, 50ms}));
    ASSERT_TRUE(doc.PasteMatrix("1"));
    frame->Autosave()->Flush();
    // Longer than two intervals of 50 ms, so a timer that ran in spite of the setting would have
    // had time to write.
    QTest::qWait(120);
    // The folder may never have been created, and NoCopy would throw on a missing one, so its
    // existence is checked first.
    EXPECT_TRUE(!std::filesystem::exists(folder.toStdString()) || NoCopy());
}

// -- At start

class RecoveryAtStart : public Recovery {
protected:
    // These tests start the whole program, which finds its recovery folder by itself. The setting
    // outlives a single test, so the old value is kept and put back.
    void SetUp() override {
        Recovery::SetUp();
        previousFolder = RecoveryFolder();
        SetRecoveryFolder(folder);
    }
    void TearDown() override {
        // Restored before the base fixture is torn down, so the program's setting does not go on
        // naming this test's folder.
        SetRecoveryFolder(previousFolder);
        Recovery::TearDown();
    }
    QString previousFolder;
};

TEST_F(RecoveryAtStart, TheProgramOffersTheCopiesWhenItStarts) {
    LeaveCopy(folder, "1-1-1", {"1 2; 3 4"}, dir.File("start.vln").toStdString());
    // Installed before the program starts, because the offer comes up inside InitInstance.
    OfferAnswer answer([](CRecoveryDlg& dlg) { Button(dlg, IDC_OK)->click(); });
    CVorlenApp app;
    ASSERT_TRUE(app.InitInstance({"-embedding"}));
    EXPECT_EQ(answer.shown, 1);
    EXPECT_EQ(Tape(*app.Document()), (std::vector<std::string>{"1 2; 3 4"}));
    EXPECT_EQ(ShownTitle(*app.MainFrame()), "start.vln* - VORLEN");
    EXPECT_TRUE(app.Document()->IsModified());
}

TEST_F(RecoveryAtStart, ADocumentNamedOnTheCommandLineOpensAndTheCopiesWait) {
    // The same kind of copy as in the test above, so only the document on the command line makes
    // the difference.
    LeaveCopy(folder, "1-1-1", {"1 2; 3 4"}, "/x/start.vln");
    WriteTapeFile(dir.File("asked.vln"), {"9"});
    OfferAnswer answer([](CRecoveryDlg&) { ADD_FAILURE() << "not offered now"; });
    {
        // The inner block ends the program before the copies are counted, so anything it held is
        // let go.
        CVorlenApp app;
        ASSERT_TRUE(app.InitInstance({"-embedding", dir.File("asked.vln")}));
        EXPECT_EQ(Tape(*app.Document()), (std::vector<std::string>{"9"}));
    }
    // The copy was neither used nor deleted, and the next start without a named document can offer
    // it.
    EXPECT_EQ(StaleCount(folder), 1u);
}

} // namespace
