// The number reader on any text: whatever it reads is a fraction in lowest
// terms with a positive denominator, whose text reads back to itself, and
// whose decimal display is never empty.
#include "core/arith/BigInt.h"
#include "core/arith/Fraction.h"
#include "core/arith/NumberText.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Fraction f = ParseFraction(text);
    const BigInt num(f.NumeratorText()), den(f.DenominatorText());
    if (den.Sign() <= 0 || !Gcd(num, den).IsOneMagnitude())
        std::abort();
    if (!(ParseFraction(f.ToText()) == f))
        std::abort();
    if (DecimalText(f.ToDouble()).empty())
        std::abort();
    // The editors' rule accepts exactly the texts of the editing form.
    if (IsNumberText(text) && !IsNumberText(f.ToText()))
        std::abort();
    return 0;
}
