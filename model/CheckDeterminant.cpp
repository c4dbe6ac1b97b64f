// Check Determinant: compares the value a student found by hand with the
// determinant of the newest matrix, and says only whether it is right, so
// that the check never gives the answer away.
#include "model/VorlenDoc.h"

#include "core/arith/NumberText.h"
#include "seams/LongWork.h"
#include "seams/MessageBox.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

// The typed text without the spaces around it, when it is a number as the
// keypad fields read it and holds at least one digit ("-" or "/" alone are
// forms the editors keep while typing, not values); otherwise empty.
std::string_view NumberIn(std::string_view text) {
    const auto notSpace = [](char ch) { return !std::isspace(static_cast<unsigned char>(ch)); };
    const auto first = std::find_if(text.begin(), text.end(), notSpace);
    const auto last = std::find_if(text.rbegin(), text.rend(), notSpace).base();
    const std::string_view t = first < last ? std::string_view(first, last) : std::string_view();
    const bool hasDigit = std::any_of(
        t.begin(), t.end(), [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); });
    return hasDigit && IsNumberText(t) ? t : std::string_view();
}

} // namespace

void CVorlenDoc::OnCheckDeterminant(const std::string& valueText) {
    if (!LoadCurrent())
        return;
    if (!workMatrix.IsSquare()) {
        AfxMessageBox(kNotSquareDeterminantText);
        return;
    }
    const std::string_view number = NumberIn(valueText);
    if (number.empty()) {
        AfxMessageBox(kNotANumberText, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const Fraction typed = ParseFraction(number);
    Fraction determinant;
    const FractionMatrix m = workMatrix;
    if (RunLongWork([&m, &determinant] { determinant = m.Determinant(); }) != WorkOutcome::Done)
        return;
    if (determinant == typed)
        AfxMessageBox(kCorrectDeterminantText, MB_OK | MB_ICONINFORMATION);
    else
        AfxMessageBox(kNotTheDeterminantText, MB_OK | MB_ICONEXCLAMATION);
}
