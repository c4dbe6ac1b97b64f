// The document's undo history: element edits, revisions and appended
// matrices are taken back newest first and put back in order, the steps of
// a group as one, a new change clears what could be redone, and the
// modified flag follows the state last saved.
#include "support/DocTestSupport.h"

#include "core/arith/NumberText.h"

#include <functional>

using namespace doc_test;

namespace {

// Changes a document as the view does.
class Changes {
public:
    // Keeps a reference, so the document must outlive this object.
    explicit Changes(CVorlenDoc& document) : doc(document) {}

    // A group of 0 makes the matrix a step of its own. Appends in a row that pass the same nonzero
    // token are undone together.
    void Append(std::string_view values, int group = 0) {
        doc.AppendMatrix(Mat(values), Normal, 0, 0, group);
    }
    // One editing of element j of matrix i, through the values typed.
    void Edit(int i, int j, std::vector<std::string> values, int group = 0) {
        // One token covers the whole call. It ties all typed values into a single step, so the
        // values 1, 12 and 12/5 over an element of 0 are undone straight to 0.
        const int token = doc.NewChangeToken();
        for (const std::string& v : values) {
            Elem& e =
                doc.m_matrices[static_cast<std::size_t>(i)].elems[static_cast<std::size_t>(j)];
            // Must come before the assignment: the element still holds its old value here, and
            // that is what Undo has to bring back.
            doc.ElementChanging(i, j, e, token, group);
            e = Elem(ParseFraction(v));
            // Runs after the assignment, so that the flag is judged by the new value.
            doc.UpdateModifiedFlag();
        }
        // Ends the editing. By now the element may be back at its first value, as with 37 and then
        // 3 over a 3, and such an editing must leave no step behind.
        doc.SettleElementChange(token);
    }
    // One revision of the newest matrix, through its previews.
    void Revise(std::vector<std::string> previews) {
        const int token = doc.NewChangeToken();
        for (const std::string& p : previews) {
            // Announced while the old matrix is still in place, and under the same token for each
            // preview, so that one Undo skips the previews and returns to the matrix before the
            // first.
            doc.MatrixReplacing(static_cast<int>(doc.m_matrices.size()) - 1, doc.m_matrices.back(),
                                token);
            doc.ReplaceNewest(Mat(p), Normal);
        }
    }

    CVorlenDoc& doc;
};

// The tape as "1 2 | 3": its matrices, oldest first.
std::string Tape(const CVorlenDoc& doc) {
    // A document without matrices gives the empty string, which the tests expect once everything
    // is undone.
    std::string text;
    for (const ElemMatrix& m : doc.m_matrices)
        text += (text.empty() ? "" : " | ") + Text(m);
    return text;
}

// One history to build and the tapes expected on the way back. The tape before the first Undo
// isn't listed, since the test records it itself.
struct HistoryCase {
    // GoogleTest finds this by argument-dependent lookup and shows the name in messages instead of
    // the raw bytes of the struct.
    friend void PrintTo(const HistoryCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::function<void(Changes&)> make;
    std::vector<std::string> undone; // the tape after each Undo, until none is left
};

class History : public ::testing::TestWithParam<HistoryCase> {};

TEST_P(History, UndoTakesBackNewestFirstAndRedoPutsBackInOrder) {
    const HistoryCase& c = GetParam();
    CVorlenDoc doc;
    Changes changes(doc);
    c.make(changes);
    // Starts with the complete tape and gains one entry for each Undo. In the first case it grows
    // to "7 8", "7 2", "16/27 2" and "".
    std::vector<std::string> tapes{Tape(doc)};
    for (const std::string& expected : c.undone) {
        ASSERT_TRUE(doc.CanUndo());
        ASSERT_TRUE(doc.Undo());
        // The size is 1 at the first Undo, so the message counts the steps from 1.
        EXPECT_EQ(Tape(doc), expected) << "after Undo " << tapes.size();
        tapes.push_back(Tape(doc));
    }
    // The listed tapes must use up the history exactly: a step too many fails here, a step too few
    // at the assertions in the loop.
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.Undo());
    // The last entry is the tape as it stands now, so it is dropped. Each Redo must then give the
    // entry before it, ending with the complete tape.
    tapes.pop_back();
    while (!tapes.empty()) {
        ASSERT_TRUE(doc.Redo());
        EXPECT_EQ(Tape(doc), tapes.back());
        tapes.pop_back();
    }
    EXPECT_FALSE(doc.CanRedo());
}

INSTANTIATE_TEST_SUITE_P(
    Steps, History,
    ::testing::Values(HistoryCase{"ElementEditsNewestFirstThenTheMatrix",
                                  [](Changes& d) {
                                      d.Append("16/27 2");
                                      d.Edit(0, 0, {"7"});
                                      d.Edit(0, 1, {"8"});
                                  },
                                  {"7 2", "16/27 2", ""}},
                      HistoryCase{"EachEditingOfOneElementIsOneStep",
                                  [](Changes& d) {
                                      d.Append("0");
                                      d.Edit(0, 0, {"1", "12", "12/5"});
                                  },
                                  {"0", ""}},
                      HistoryCase{"AnEditingTypedBackToItsStartIsNoStep",
                                  [](Changes& d) {
                                      d.Append("3");
                                      // Only the append is left to undo, so the first Undo already
                                      // empties the tape.
                                      d.Edit(0, 0, {"37", "3"});
                                  },
                                  {""}},
                      HistoryCase{"ARevisionIsOneStepWhateverItsPreviews",
                                  [](Changes& d) {
                                      d.Append("1 2; 3 4");
                                      // The previews grow the matrix from two rows to three and
                                      // then four. Undo must restore the old shape along with the
                                      // values.
                                      d.Revise({"1 2; 0 0; 3 4", "1 2; 0 0; 0 0; 3 4"});
                                  },
                                  {"1 2; 3 4", ""}},
                      HistoryCase{"EditsOfAnOlderMatrixCount",
                                  [](Changes& d) {
                                      d.Append("1");
                                      d.Append("2");
                                      // The edit is in matrix 0 while matrix 1 is the newest. Undo
                                      // must revert the edit first and not simply remove the last
                                      // matrix.
                                      d.Edit(0, 0, {"5"});
                                  },
                                  {"1 | 2", "1", ""}},
                      HistoryCase{"StepsOfEveryKindInTheOrderMade",
                                  [](Changes& d) {
                                      d.Append("1");
                                      d.Edit(0, 0, {"5"});
                                      d.Append("2");
                                      d.Revise({"2; 0"});
                                      // Element 1 is the second row of "2; 0", which exists only
                                      // since the revision. Undoing the revision before this edit
                                      // would leave the edit without its element.
                                      d.Edit(1, 1, {"6"});
                                  },
                                  {"5 | 2; 0", "5 | 2", "5", "1", ""}},
                      HistoryCase{"TheMatricesOfAGroupAreOneStep",
                                  [](Changes& d) {
                                      d.Append("1");
                                      const int group = d.doc.NewChangeToken();
                                      // Both appends carry the group token, so one Undo goes from
                                      // four matrices to three and the next from three to one.
                                      d.Append("2", group);
                                      d.Append("3", group);
                                      d.Append("4");
                                  },
                                  {"1 | 2 | 3", "1", ""}},
                      HistoryCase{"AnEntryWithTheEditsOfItsGroupIsOneStep",
                                  [](Changes& d) {
                                      d.Append("1");
                                      const int group = d.doc.NewChangeToken();
                                      d.Append("0 0", group);
                                      d.Edit(1, 0, {"5"}, group);
                                      // Each Edit draws its own token, and the group alone joins
                                      // these edits to the append. The two ungrouped edits after
                                      // them stay separate, though they touch the same elements:
                                      // the tape goes from "1 | 8 7" to "1 | 5 7", then "1 | 5
                                      // 61", then "1".
                                      d.Edit(1, 1, {"6", "61"}, group);
                                      d.Edit(1, 1, {"7"});
                                      d.Edit(1, 0, {"8"});
                                  },
                                  {"1 | 5 7", "1 | 5 61", "1", ""}},
                      HistoryCase{"AnotherStepBetweenEndsAGroup",
                                  [](Changes& d) {
                                      const int group = d.doc.NewChangeToken();
                                      d.Append("1", group);
                                      d.Append("2");
                                      // The group is the one used for "1", but "2" came between.
                                      // So 3 and 4 form a new step together, and "1" remains a
                                      // step of its own.
                                      d.Append("3", group);
                                      d.Append("4", group);
                                  },
                                  {"1 | 2", "1", ""}},
                      HistoryCase{"BeyondTheStepsTheNewestMatrixGoes",
                                  [](Changes& d) {
                                      // Pushed straight into the vector, these matrices have no
                                      // recorded step. Once the edit is undone, Undo falls back to
                                      // removing the newest matrix, and Redo must still bring each
                                      // one back.
                                      d.doc.m_matrices.push_back(Stored("1"));
                                      d.doc.m_matrices.push_back(Stored("2"));
                                      d.Edit(1, 0, {"9"});
                                  },
                                  {"1 | 2", "1", ""}}),
    ByName());

class HistoryFixture : public DocFixture {
protected:
    // A failed ASSERT_TRUE leaves only this helper, not the calling test, which goes on with its
    // next line.
    void Save() { ASSERT_TRUE(doc.OnSaveDocument(dir.File("saved.vln"))); }
    // Binds to the document of the base class, which is constructed before this member.
    Changes changes{doc};
};

TEST_F(HistoryFixture, ANewChangeClearsWhatCouldBeRedone) {
    // One change of each kind, since each takes a different path into the document and has to
    // clear the redo steps on its own.
    const std::vector<std::function<void()>> newChanges{
        [&] { changes.Append("9"); },
        [&] { changes.Edit(0, 0, {"4"}); },
        [&] { changes.Revise({"1; 0"}); },
    };
    for (std::size_t k = 0; k < newChanges.size(); ++k) {
        SCOPED_TRACE(k);
        // Each round starts from an empty document, so that nothing from the previous change can
        // affect it.
        ASSERT_TRUE(doc.OnNewDocument());
        changes.Append("1");
        changes.Edit(0, 0, {"2"});
        ASSERT_TRUE(doc.Undo());
        ASSERT_TRUE(doc.CanRedo());
        newChanges[k]();
        EXPECT_FALSE(doc.CanRedo());
        // A refused Redo must also leave the tape untouched, not just return false.
        const std::string before = Tape(doc);
        EXPECT_FALSE(doc.Redo());
        EXPECT_EQ(Tape(doc), before);
    }
}

TEST_F(HistoryFixture, ModifiedFlagFollowsTheSavedState) {
    changes.Append("1 2");
    changes.Append("3");
    Save();
    EXPECT_FALSE(doc.IsModified());
    // The save was made two steps in. The test walks to step 3, back through 2 to 1, and forward
    // again to 3; only step 2 counts as unmodified.
    changes.Edit(0, 1, {"5"});
    EXPECT_TRUE(doc.IsModified());
    ASSERT_TRUE(doc.Undo());
    EXPECT_FALSE(doc.IsModified()) << "back at the saved state";
    ASSERT_TRUE(doc.Undo());
    EXPECT_TRUE(doc.IsModified()) << "a matrix fewer than saved";
    ASSERT_TRUE(doc.Redo());
    EXPECT_FALSE(doc.IsModified());
    ASSERT_TRUE(doc.Redo());
    EXPECT_TRUE(doc.IsModified()) << "past the saved state";
}

TEST_F(HistoryFixture, TheSavedStateCannotComeBackOnceANewChangeReplacedIt) {
    changes.Append("1");
    changes.Append("2");
    Save();
    ASSERT_TRUE(doc.Undo());
    changes.Append("9"); // as many steps as when saved, but another tape
    EXPECT_TRUE(doc.IsModified());
    // Stepping away and back returns to two steps, the count at the save, yet the step that made
    // the saved tape is gone for good.
    ASSERT_TRUE(doc.Undo());
    ASSERT_TRUE(doc.Redo());
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(HistoryFixture, ASaveDuringAnEditingKeepsTheSavedStateOneUndoAway) {
    changes.Append("1");
    const int token = doc.NewChangeToken();
    Elem& e = doc.m_matrices[0].elems[0];
    for (const char* value : {"2", "3"}) {
        doc.ElementChanging(0, 0, e, token);
        e = Elem(ParseFraction(value));
        doc.UpdateModifiedFlag();
        // The save falls between two values of the same token. It must split the editing, or a
        // single Undo would go from 3 to 1 and pass over the saved 2.
        if (std::string(value) == "2")
            Save();
    }
    EXPECT_TRUE(doc.IsModified());
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(Tape(doc), "2");
    EXPECT_FALSE(doc.IsModified());
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(Tape(doc), "1");
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(HistoryFixture, ASaveWithinAGroupKeepsTheSavedStateOneUndoAway) {
    changes.Append("9");
    const int group = doc.NewChangeToken();
    changes.Append("0 0", group);
    changes.Edit(1, 0, {"1"}, group);
    Save();
    // Same group as before the save, yet these edits must start a new step. They still join each
    // other, so one Undo takes both back.
    changes.Edit(1, 1, {"2"}, group);
    changes.Edit(1, 0, {"3"}, group);
    // Two Undos and then two Redos, starting from "9 | 3 2". The flag is clear both times the
    // saved "9 | 1 0" is reached, from either side.
    const std::vector<std::pair<std::string, bool>> tapes{
        {"9 | 1 0", false}, {"9", true}, {"9 | 1 0", false}, {"9 | 3 2", true}};
    for (std::size_t k = 0; k < tapes.size(); ++k) {
        ASSERT_TRUE(k < 2 ? doc.Undo() : doc.Redo());
        EXPECT_EQ(Tape(doc), tapes[k].first);
        EXPECT_EQ(doc.IsModified(), tapes[k].second) << k;
    }
    EXPECT_FALSE(doc.CanRedo());
}

TEST_F(HistoryFixture, AStoredMemoryKeepsTheDocumentModified) {
    changes.Append("1");
    changes.Append("2");
    Save();
    // Storing changes the document outside the tape, so returning to the saved tape by Undo and
    // Redo isn't enough to clear the flag.
    doc.OnStoreMatrix(1);
    ASSERT_TRUE(doc.Undo());
    ASSERT_TRUE(doc.Redo());
    EXPECT_TRUE(doc.IsModified()) << "the memory is not in the saved file";
}

TEST_F(HistoryFixture, ACommuteStartsAfreshAndUndoRemovesMatricesAsBefore) {
    changes.Append("1");
    changes.Edit(0, 0, {"5"});
    changes.Append("2");
    Save();
    doc.OnCommuteMatrices();
    EXPECT_TRUE(doc.IsModified());
    // The tape was "5 | 2". That "2" is what remains shows the order was swapped and that Undo
    // removes the newest matrix instead of reverting the earlier edit.
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(Tape(doc), "2");
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(Tape(doc), "");
    EXPECT_FALSE(doc.Undo());
}

TEST_F(HistoryFixture, ACancelledEntryLeavesTheDocumentAsItWas) {
    changes.Append("1");
    Save();
    const int token = doc.NewChangeToken();
    // Here the token is passed as the preview's, where Append passes 0. RemovePreview finds the
    // entry by it, even after the matrix has been replaced by a larger one.
    doc.AppendMatrix(FractionMatrix(2, 2), Normal, 0, token);
    doc.ReplaceNewest(FractionMatrix(3, 3), Normal);
    EXPECT_TRUE(doc.IsModified());
    doc.RemovePreview(token);
    EXPECT_EQ(Tape(doc), "1");
    EXPECT_FALSE(doc.IsModified());
    // The next Undo must take the "1". A step left over from the cancelled entry would come up
    // here first.
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(Tape(doc), "");
}

TEST_F(HistoryFixture, NewAndOpenedDocumentsHaveNoHistory) {
    changes.Append("1");
    Save();
    changes.Edit(0, 0, {"2"});
    changes.Append("3");
    // Leaves steps on both sides, the edit to undo and the append to redo, so that opening the
    // file has both to drop.
    ASSERT_TRUE(doc.Undo());
    ASSERT_TRUE(doc.OnOpenDocument(dir.File("saved.vln")));
    EXPECT_FALSE(doc.CanRedo());
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(Tape(doc), "") << "the opened matrix goes, no edit before it";
    // The Undo just before left something to redo, so this checks that a new document clears that
    // side too.
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.CanRedo());
}

} // namespace
