// Random sequences of keys, clicks, drags, double-clicks and clipboard
// commands on a small tape: nothing crashes, every element stays in lowest
// terms, and the element under edit always holds the value of the text
// shown.
#include "EditingFixture.h"
#include "edit/EditKeys.h"

#include <random>

namespace {

using namespace view_test;

// Runs a long pseudo-random sequence of input events against one view and checks the same
// invariants after each step. A step picks an action by weight, sends it, repaints, then checks
// all stored elements and, if an element is still under edit, its text and caret. When nothing is
// being edited the step becomes a double-click, which is why the later branches may ask for the
// edited matrix and element.
class EditProperty : public EditingFixture, public ::testing::Test {
protected:
    // Each element holds a value in lowest terms.
    ::testing::AssertionResult AllInLowestTerms() {
        for (const ElemMatrix& m : doc.m_matrices)
            for (const Elem& e : m.elems) {
                // Reading the text back gives the reduced form, so a stored 2/4 would differ from
                // its canonical 1/2.
                const Elem canonical(ParseFraction(e.ToText()));
                if (canonical.numText != e.numText || canonical.denText != e.denText)
                    return ::testing::AssertionFailure() << e.ToText();
            }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(EditProperty, RandomEditingKeepsTheStoredValueEqualToTheText) {
    // The fixed seed lets a failing step be reached again; a larger multiplier just lengthens the
    // run.
    std::mt19937 rng(20261215);
    // Gives 0 to n - 1, so n must be at least 1; each step therefore checks that the tape is not
    // empty before picking a matrix.
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    ShowTape({"1 -2/3; 5/7 0", "12/5 -4 3/8"});
    // Thirteen characters, the bound given to pick where one is typed. A change here has to be
    // made there too, and likewise for the seven keys.
    const std::string chars = "0123456789-./";
    const Qt::Key keys[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left, Qt::Key_Right,
                            Qt::Key_Up,        Qt::Key_Down,   Qt::Key_Tab};
    const int steps = 400 * test_support::Multiplier();
    for (int step = 0; step < steps; ++step) {
        const int n = static_cast<int>(doc.m_matrices.size());
        ASSERT_GT(n, 0);
        const int action = pick(100);
        if (action < 6 || !view->IsEditing()) {
            const int m = pick(n);
            const int e =
                pick(static_cast<int>(doc.m_matrices[static_cast<std::size_t>(m)].elems.size()));
            DoubleClick(At(m, e, pick(25) - 12, pick(21) - 10));
        } else if (action < 14) {
            Click(At(view->EditedMatrix(), view->EditedElement(), pick(81) - 40, pick(41) - 20));
        } else if (action < 20) {
            const int m = view->EditedMatrix(), e = view->EditedElement();
            Drag(At(m, e, pick(41) - 20, pick(31) - 15), At(m, e, pick(61) - 30, pick(41) - 20));
            // Drag leaves the button down, and the next step must begin with it up.
            Release(At(m, e));
        } else if (action < 60) {
            QTest::keyClick(view.get(), chars[static_cast<std::size_t>(pick(13))]);
        } else if (action < 85) {
            QTest::keyClick(view.get(), keys[pick(7)]);
        } else if (action < 90) {
            QTest::keyClick(view.get(), Qt::Key_Right, Qt::ShiftModifier);
        } else if (action < 97) {
            const int commands[] = {ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_PASTE};
            // One time in four the clipboard first gets a number from -1000 to 999; otherwise a
            // paste takes whatever is there already.
            if (pick(4) == 0) {
                clip.m_strClip = std::to_string(pick(2000) - 1000);
                clip.m_bClipFromKeypad = true;
            }
            view->OnCommand(commands[pick(3)]);
        } else if (action < 98) {
            QTest::keyClick(view.get(), Qt::Key_Return);
        } else if (action < 99) {
            QTest::keyClick(view.get(), Qt::Key_Escape);
        } else {
            RightClick(At(0, 0));
        }
        Paint();

        ASSERT_TRUE(AllInLowestTerms()) << "step " << step;
        if (!view->IsEditing())
            continue;
        const Elem* edited = view->EditedElem();
        ASSERT_NE(edited, nullptr) << "step " << step;
        const std::string& text = view->EditState().m_strEdit;
        ASSERT_FALSE(text.empty()) << "step " << step;
        ASSERT_TRUE(IsNumberText(text)) << text << " at step " << step;
        // Both sides are compared in canonical form, since the text may read 4/6 while the element
        // holds 2/3.
        ASSERT_EQ(edited->ToText(), ParseFraction(text).ToText()) << text << " at step " << step;
        const std::string& line = view->EditState().m_bTopLine ? view->EditState().m_strTop
                                                               : view->EditState().m_strBottom;
        ASSERT_GE(view->EditState().m_nCaret, 0) << "step " << step;
        ASSERT_LE(view->EditState().m_nCaret, static_cast<int>(line.size())) << "step " << step;
    }
}

} // namespace
