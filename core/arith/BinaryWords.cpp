// Products of binary magnitudes: the schoolbook in 128-bit partial products
// and Karatsuba above it. The divide-and-conquer radix conversion multiplies
// its halves by powers of the other base with these.
#include "core/arith/BinaryWords.h"

#include <algorithm>
#include <cassert>

namespace bigint_kernels {

namespace {

__extension__ using U128 = unsigned __int128;

// r[0..nr) += x[0..nx), nx <= nr; returns the carry out of r.
Word AddIn(Word* r, std::size_t nr, const Word* x, std::size_t nx) {
    Word carry = 0;
    std::size_t i = 0;
    for (; i < nx; ++i) {
        const U128 s = U128(r[i]) + x[i] + carry;
        r[i] = Word(s);
        carry = Word(s >> 64);
    }
    for (; carry != 0 && i < nr; ++i)
        carry = ++r[i] == 0;
    return carry;
}

// r[0..nr) -= x[0..nx), nx <= nr, for a difference that is not negative.
void SubIn(Word* r, std::size_t nr, const Word* x, std::size_t nx) {
    Word borrow = 0;
    std::size_t i = 0;
    for (; i < nx; ++i) {
        const Word ri = r[i], d = ri - x[i];
        const Word out = d - borrow;
        borrow = Word(ri < x[i]) | Word(d < borrow);
        r[i] = out;
    }
    for (; borrow != 0 && i < nr; ++i)
        borrow = r[i]-- == 0;
    assert(borrow == 0);
}

// out[0..na+nb) = a * b.
void Basecase(const Word* a, std::size_t na, const Word* b, std::size_t nb, Word* out) {
    std::fill(out, out + na + nb, 0);
    for (std::size_t i = 0; i < na; ++i) {
        const Word ai = a[i];
        Word carry = 0;
        for (std::size_t j = 0; j < nb; ++j) {
            const U128 t = U128(ai) * b[j] + out[i + j] + carry;
            out[i + j] = Word(t);
            carry = Word(t >> 64);
        }
        out[i + nb] = carry;
    }
}

void MulInto(const Word* a, std::size_t na, const Word* b, std::size_t nb, Word* out,
             std::size_t from);

// a has at least twice b's words: b times slices of a of b's length.
void Unbalanced(const Word* a, std::size_t na, const Word* b, std::size_t nb, Word* out,
                std::size_t from) {
    std::fill(out, out + na + nb, 0);
    std::vector<Word> part(2 * nb);
    for (std::size_t off = 0; off < na; off += nb) {
        const std::size_t len = std::min(nb, na - off);
        MulInto(a + off, len, b, nb, part.data(), from);
        AddIn(out + off, na + nb - off, part.data(), len + nb);
    }
}

// a*b = z2*B^2m + (z1 - z0 - z2)*B^m + z0 with z0 = a0*b0, z2 = a1*b1 and
// z1 = (a0 + a1)(b0 + b1), for m = na / 2 < nb <= na.
void Karatsuba(const Word* a, std::size_t na, const Word* b, std::size_t nb, Word* out,
               std::size_t from) {
    const std::size_t m = na / 2, na1 = na - m, nb1 = nb - m;
    MulInto(a, m, b, m, out, from);
    MulInto(a + m, na1, b + m, nb1, out + 2 * m, from);
    std::vector<Word> sa(na1 + 1, 0), sb(std::max(m, nb1) + 1, 0);
    std::copy(a + m, a + na, sa.begin());
    AddIn(sa.data(), sa.size(), a, m);
    std::copy(b, b + m, sb.begin());
    AddIn(sb.data(), sb.size(), b + m, nb1);
    std::vector<Word> z1(sa.size() + sb.size());
    MulInto(sa.data(), sa.size(), sb.data(), sb.size(), z1.data(), from);
    SubIn(z1.data(), z1.size(), out, 2 * m);
    SubIn(z1.data(), z1.size(), out + 2 * m, na1 + nb1);
    std::size_t n1 = z1.size();
    while (n1 > 0 && z1[n1 - 1] == 0)
        --n1;
    [[maybe_unused]] const Word carry = AddIn(out + m, na + nb - m, z1.data(), n1);
    assert(carry == 0);
}

void MulInto(const Word* a, std::size_t na, const Word* b, std::size_t nb, Word* out,
             std::size_t from) {
    if (na < nb) {
        std::swap(a, b);
        std::swap(na, nb);
    }
    if (nb < from)
        Basecase(a, na, b, nb, out);
    else if (2 * nb <= na)
        Unbalanced(a, na, b, nb, out, from);
    else
        Karatsuba(a, na, b, nb, out, from);
}

} // namespace

Words MulWords(const Words& a, const Words& b, std::size_t karatsubaFrom) {
    if (a.empty() || b.empty())
        return {};
    Words r(a.size() + b.size());
    MulInto(a.data(), a.size(), b.data(), b.size(), r.data(),
            std::max<std::size_t>(karatsubaFrom, 4));
    TrimWords(r);
    return r;
}

Words MulWordsSchoolbook(const Words& a, const Words& b) {
    if (a.empty() || b.empty())
        return {};
    Words r(a.size() + b.size());
    Basecase(a.data(), a.size(), b.data(), b.size(), r.data());
    TrimWords(r);
    return r;
}

void AddWordsShifted(Words& x, const Words& y, std::size_t shift) {
    if (y.empty())
        return;
    if (x.size() < shift + y.size())
        x.resize(shift + y.size(), 0);
    if (AddIn(x.data() + shift, x.size() - shift, y.data(), y.size()) != 0)
        x.push_back(1);
}

} // namespace bigint_kernels
