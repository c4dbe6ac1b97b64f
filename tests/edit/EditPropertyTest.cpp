// Random editing sessions: keys, clicks, drags and the clipboard in any
// order, starting from any element text, with the paint after every step.
// Whatever happens, the text keeps the form of a number text, the caret
// stays within its line and the box's lines are those of the text.
#include "EditTestSupport.h"
#include "edit/EditBox.h"
#include "edit/EditClipboard.h"
#include "support/RecordingDC.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace edit_test;

// The fixed seed: a failure reproduces exactly.
constexpr std::uint64_t kSeed = 0x0ed1'7b0c'5eedULL;
constexpr int kSessions = 3000;
constexpr int kStepsPerSession = 40;

class Session {
public:
    explicit Session(std::uint64_t seed) : m_rng(seed) {}

    // An element's text as the tape holds it: "0", an integer or a reduced
    // fraction, either sign.
    std::string ElementText() {
        if (Pick(4) == 0)
            return "0";
        const auto n = static_cast<std::int64_t>(Pick(2000)) - 1000;
        const auto d = static_cast<std::int64_t>(Pick(60)) + 1;
        return Fraction(BigInt(n), BigInt(d)).ToText();
    }

    // Loads an element, then takes random steps; after each the check runs
    // on the state the paint left. Stops at the first failed check.
    template <typename Check> bool Run(Check check) {
        m_log.clear();
        CEditState s;
        CNumberClipboard clip;
        Load(s);
        for (int step = 0; step < kStepsPerSession; ++step) {
            Step(s, clip);
            CRecordingDC dc;
            DrawEditBox(dc, s, s.m_strEdit, kX, kY, false, CPoint{});
            if (!check(s))
                return false;
        }
        return true;
    }

    const std::string& Log() const { return m_log; }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }

    void Load(CEditState& s) {
        s.m_strEdit = ElementText();
        s.m_ptCaret =
            Pick(3) == 0 ? CPoint{kX - 40 + Pick(80), kY - 20 + Pick(40)} : AtEnd(s.m_strEdit);
        s.m_bSelection = false;
        s.m_bWholeSelected = false;
        Place(s);
        s.m_nSelAnchor = s.m_nSelEnd = s.m_nCaret;
        m_log += "load \"" + s.m_strEdit + "\" at (" + std::to_string(s.m_ptCaret.x) + ", " +
                 std::to_string(s.m_ptCaret.y) + ")";
    }

    void Step(CEditState& s, CNumberClipboard& clip) {
        static const char kTyped[] = "0123456789-./";
        const int kind = Pick(20);
        if (kind < 9) {
            const unsigned ch = Pick(14) == 13 ? 8u : static_cast<unsigned char>(kTyped[Pick(13)]);
            m_log += ch == 8 ? " {BS}" : std::string(" ") + static_cast<char>(ch);
            OnEditChar(s, ch);
        } else if (kind < 16) {
            static const struct {
                const char* name;
                int vk;
                bool shift;
            } keys[] = {{"{LEFT}", VK_LEFT, false},    {"{RIGHT}", VK_RIGHT, false},
                        {"{UP}", VK_UP, false},        {"{DOWN}", VK_DOWN, false},
                        {"{S-RIGHT}", VK_RIGHT, true}, {"{S-RIGHT}", VK_RIGHT, true},
                        {"{DEL}", VK_DELETE, false},   {"{SHIFT}", VK_SHIFT, true}};
            const auto& key = keys[Pick(8)];
            m_log += std::string(" ") + key.name;
            OnEditKey(s, key.vk, key.shift);
        } else if (kind == 16) {
            // A button-down and a drag, anywhere around the box.
            s.m_ptCaret = CPoint{kX - 60 + Pick(120), kY - 24 + Pick(48)};
            ClickEditCaret(s, kX, kY);
            const CPoint to{kX - 60 + Pick(120), kY - 24 + Pick(48)};
            m_log += " click(" + std::to_string(s.m_ptCaret.x) + "," +
                     std::to_string(s.m_ptCaret.y) + ")-drag(" + std::to_string(to.x) + "," +
                     std::to_string(to.y) + ")";
            DragEditSelection(s, to.x, to.y, kX, kY);
        } else if (kind == 17) {
            const int op = Pick(3);
            m_log += op == 0 ? " copy" : op == 1 ? " cut" : " paste";
            if (op == 0)
                CopyEdit(s, clip);
            else if (op == 1)
                CutEdit(s, clip);
            else
                PasteEdit(s, clip);
        } else if (kind == 18) {
            // A keypad field copies a number of its own.
            clip = CNumberClipboard{ElementText(), true};
            m_log += " keypad-copy \"" + clip.m_strClip + "\"";
        } else {
            m_log += " | ";
            Load(s);
        }
    }

    std::mt19937_64 m_rng;
    std::string m_log;
};

TEST(EditProperty, TextFormCaretAndLinesStayValid) {
    Session session(kSeed);
    const int sessions = kSessions * test_support::Multiplier();
    for (int i = 0; i < sessions; ++i) {
        const bool ok = session.Run([&](const CEditState& s) {
            const EditLines lines = SplitEditText(s.m_strEdit);
            const int L = static_cast<int>(CaretLine(s).size());
            if (IsNumberText(s.m_strEdit) && s.m_strTop == lines.top &&
                s.m_strBottom == lines.bottom && (s.m_bTopLine || !lines.OneLine()) &&
                s.m_nCaret >= 0 && s.m_nCaret <= L)
                return true;
            ADD_FAILURE() << "session " << i << ": " << session.Log() << "\n" << Describe(s);
            return false;
        });
        if (!ok)
            return;
    }
}

// An emptied text becomes "0", whatever the keys.
TEST(EditProperty, TextIsNeverEmpty) {
    Session session(kSeed);
    const int sessions = kSessions * test_support::Multiplier();
    for (int i = 0; i < sessions; ++i) {
        const bool ok = session.Run([&](const CEditState& s) {
            if (!s.m_strEdit.empty())
                return true;
            ADD_FAILURE() << "session " << i << ": " << session.Log() << "\n" << Describe(s);
            return false;
        });
        if (!ok)
            return;
    }
}

} // namespace
