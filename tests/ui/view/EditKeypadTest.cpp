// The keypad window: NumPad opens it on the current matrix, its keys edit
// the element as typed keys would, Next moves on, Done ends editing.
#include "EditingFixture.h"
#include "ui/dialogs/EnterElemDlg.h"
#include "ui/dialogs/Keypad.h"
#include "ui/dialogs/VorlenButton.h"

namespace {

using namespace view_test;

class Keypad : public EditingFixture, public ::testing::Test {
protected:
    void NumPad() {
        view->OnCommand(ID_NUMPAD);
        Paint();
    }
    void Press(int id) {
        auto* key = qobject_cast<CVorlenButton*>(view->KeypadWindow()->GetDlgItem(id));
        ASSERT_NE(key, nullptr) << id;
        key->click();
        Paint();
    }
    void Digit(int d) { Press(d == 0 ? IDC_KEY_0 : IDC_KEY_1 + d - 1); }
    CEnterElemDlg* Window() const { return view->KeypadWindow(); }
};

TEST_F(Keypad, NumPadEditsTheCurrentMatrixWithTheKeypad) {
    ShowTape({"9 9", "0 0; 0 0"});
    NumPad();
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_TRUE(view->IsEditing());
    EXPECT_EQ(view->EditedMatrix(), 1);
    EXPECT_EQ(view->EditedElement(), 0);
    EXPECT_FALSE(Enabled(ID_INVERSE));

    Digit(1);
    Press(IDC_KEY_BAR);
    Digit(2);
    Press(IDC_KEY_SIGN);
    EXPECT_EQ(Stored(1, 0), "-1/2");
    Window()->OnOK(); // Next
    EXPECT_EQ(view->EditedElement(), 1);
    Digit(4);
    Press(IDC_KEY_RECIP);
    EXPECT_EQ(Stored(1, 1), "1/4");
    Press(IDC_KEY_CE);
    EXPECT_EQ(Stored(1, 1), "0");
    Digit(7);
    Press(IDC_KEY_BACK);
    Press(IDC_KEY_POINT);
    Digit(5);
    EXPECT_EQ(Stored(1, 1), "1/2");
    EXPECT_EQ(Stored(0, 0), "9") << "the older matrix is left alone";
}

TEST_F(Keypad, DoneStoresTheElementAndEndsEditing) {
    ShowTape({"0 0"});
    NumPad();
    Digit(3);
    QTest::keyClick(Window(), Qt::Key_Escape); // or Done
    EXPECT_FALSE(view->IsEditing());
    EXPECT_FALSE(Window()->isVisible());
    EXPECT_TRUE(Enabled(ID_INVERSE));
    EXPECT_EQ(Stored(0, 0), "3");
    // Reopened, it starts at the element Enter moved to.
    NumPad();
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_EQ(view->EditedElement(), 1);
}

TEST_F(Keypad, NextOnTheLastElementHidesTheWindow) {
    ShowTape({"0 0"});
    NumPad();
    Window()->OnOK();
    Window()->OnOK();
    EXPECT_FALSE(view->IsEditing());
    EXPECT_FALSE(Window()->isVisible());
}

TEST_F(Keypad, ARightClickThatEndsEditingHidesTheWindow) {
    ShowTape({"1 2"});
    NumPad();
    RightClick(At(0, 1));
    EXPECT_FALSE(view->IsEditing());
    EXPECT_FALSE(Window()->isVisible());
}

TEST_F(Keypad, AnElementBeyondTheCurrentMatrixStartsAtTheFirst) {
    ShowTape({"1 2 3; 4 5 6", "7"});
    Edit(0, 5);
    Key(Qt::Key_Escape);
    NumPad();
    EXPECT_EQ(view->EditedMatrix(), 1);
    EXPECT_EQ(view->EditedElement(), 0);
    EXPECT_EQ(view->EditState().m_strEdit, "7");
}

// The sign key changes the sign of the element it arrives at; the text
// stays selected, so the next digit still replaces it. On a fresh "0" it
// starts a negative number, as typing "-" does.
struct SignCase {
    friend void PrintTo(const SignCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    const char* element;
    std::vector<int> keys; // after arriving: IDC_KEY_SIGN, or a digit d as -d
    std::string stored;
};

class KeypadSign : public Keypad, public ::testing::WithParamInterface<SignCase> {};

TEST_P(KeypadSign, ChangesTheSignOfTheArrivedElement) {
    const SignCase& c = GetParam();
    ShowTape({c.element});
    NumPad();
    ASSERT_TRUE(view->EditState().m_bWholeSelected);
    for (int key : c.keys) {
        if (key < 0)
            Digit(-key);
        else
            Press(key);
    }
    EXPECT_EQ(Stored(0, 0), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Arriving, KeypadSign,
    ::testing::Values(SignCase{"Fraction", "16/27", {IDC_KEY_SIGN}, "-16/27"},
                      SignCase{"TwiceIsTheSame", "-3/4", {IDC_KEY_SIGN, IDC_KEY_SIGN}, "-3/4"},
                      SignCase{"Negative", "-5", {IDC_KEY_SIGN}, "5"},
                      SignCase{"ThenADigitReplaces", "16/27", {IDC_KEY_SIGN, -7}, "7"},
                      SignCase{"FreshZeroStartsANegative", "0", {IDC_KEY_SIGN, -7}, "-7"}),
    ByName());

TEST_F(Keypad, NothingOnAnEmptyTape) {
    ShowTape({});
    NumPad();
    EXPECT_EQ(Window(), nullptr);
    EXPECT_FALSE(view->IsEditing());
}

} // namespace
