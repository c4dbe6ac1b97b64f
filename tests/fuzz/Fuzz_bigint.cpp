// Big integers from any bytes, against the simple schoolbook kernels kept
// as the reference: products, quotients and remainders, and greatest common
// divisors agree; sums undo. The product's methods are also forced in at a
// few limbs, so that the fuzzer's short inputs reach Karatsuba, the
// transforms and both squaring paths. The one-pass combination x * m + y * n
// and the sum of a fraction and a one-word fraction are checked against
// products and sums and against the sum by the gcd of the denominators.
#include "core/arith/BigInt.h"
#include "core/arith/BigIntKernels.h"
#include "core/arith/Fraction.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using bigint_kernels::Limbs;

// Digits per limb of the kernels' base.
int DigitsPerLimb() {
    int d = 0;
    for (auto b = bigint_kernels::kBase; b > 1; b /= 10)
        ++d;
    return d;
}

Limbs ToLimbs(const std::string& digits) {
    Limbs out;
    const int per = DigitsPerLimb();
    for (int end = static_cast<int>(digits.size()); end > 0; end -= per) {
        const int begin = end - per < 0 ? 0 : end - per;
        out.push_back(static_cast<bigint_kernels::Limb>(std::stoul(digits.substr(
            static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)))));
    }
    bigint_kernels::Trim(out);
    return out;
}

std::string ToDigits(const Limbs& limbs) {
    const int per = DigitsPerLimb();
    std::string s = std::to_string(limbs.back());
    for (std::size_t i = limbs.size() - 1; i-- > 0;) {
        const std::string part = std::to_string(limbs[i]);
        s += std::string(static_cast<std::size_t>(per) - part.size(), '0') + part;
    }
    return s;
}

std::string Magnitude(const BigInt& x) {
    std::string t = x.ToText();
    return t.front() == '-' ? t.substr(1) : t;
}

// Stops at the first disagreement, naming it.
void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "disagreement: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    // The first byte splits the rest in two numbers and gives their signs.
    const std::size_t cut = 1 + data[0] % (size - 1);
    std::string a, b;
    for (std::size_t i = 1; i < size; ++i)
        (i < cut ? a : b).push_back(static_cast<char>('0' + data[i] % 10));
    if (a.empty())
        a = "0";
    if (b.empty())
        b = "0";
    const std::string sa = (data[0] & 0x40) ? "-" : "", sb = (data[0] & 0x80) ? "-" : "";
    const BigInt A(sa + a), B(sb + b);
    const Limbs la = ToLimbs(a), lb = ToLimbs(b);

    const Limbs product = bigint_kernels::MulSchoolbook(la, lb);
    Check(Magnitude(Multiply(A, B)) == ToDigits(product), "product");
    constexpr std::size_t kNever = std::size_t(1) << 40;
    const bigint_kernels::MulThresholds transform{4, 2}, karatsuba{4, kNever};
    Check(bigint_kernels::MulWithThresholds(la, lb, transform) == product, "transform product");
    Check(bigint_kernels::MulWithThresholds(la, lb, karatsuba) == product, "Karatsuba product");
    const Limbs square = bigint_kernels::MulSchoolbook(la, la);
    Check(bigint_kernels::MulWithThresholds(la, la, transform) == square, "transform square");
    Check(bigint_kernels::MulWithThresholds(la, la, karatsuba) == square, "Karatsuba square");
    Check(Magnitude(Gcd(A, B)) == ToDigits(bigint_kernels::GcdEuclid(la, lb)), "gcd");
    if (!B.IsZero()) {
        BigInt q, r;
        DivideWithRemainder(A, B, q, r);
        Limbs rq, rr;
        bigint_kernels::DivRemSimple(la, lb, &rq, &rr);
        Check(Magnitude(q) == ToDigits(rq), "quotient");
        Check(Magnitude(r) == ToDigits(rr), "remainder");
        // Division works on magnitudes.
        Check(Add(Multiply(q, BigInt(b)), r) == BigInt(a), "q * |b| + r");
    }
    // x * m + y * n for one-word factors, taken from the numbers' low words.
    const std::int64_t m = A.Sign() * std::int64_t(A.Words()[0]);
    const std::int64_t n = B.Sign() * std::int64_t(B.Words()[0]);
    Check(LinearCombination(A, n, B, m) == Add(Multiply(A, BigInt(n)), Multiply(B, BigInt(m))),
          "x * m + y * n");
    // A fraction plus a one-word fraction, against the sum by the gcd of the
    // denominators.
    if (!B.IsZero() && m != 0) {
        const Fraction x(A, B), y{BigInt(n), BigInt(m)};
        Check(Add(x, y) == AddByDenominatorGcd(x, y), "sum with a one-word fraction");
    }
    const BigInt minusB(sb.empty() ? "-" + b : b);
    Check(Add(Add(A, B), minusB) == A, "(a + b) - b");
    Check(Add(A, B) == Add(B, A), "a + b = b + a");
    return 0;
}
