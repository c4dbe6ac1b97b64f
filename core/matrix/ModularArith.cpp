/*
 * Supplies the primes and inverses that the modular eliminations work with. Primes are searched
 * downward from just below a power of two, tested by trial division and then Miller-Rabin, and
 * kept in one growing list per size, so a repeated request is only a lookup under that list's
 * mutex.
 */
#include "core/matrix/ModularArith.h"

#include <mutex>
#include <vector>

namespace modular {

namespace {

std::uint64_t PowMod(std::uint64_t a, std::uint64_t e, std::uint64_t p) {
    std::uint64_t r = 1;
    for (; e != 0; e >>= 1) {
        if (e & 1)
            r = MulMod(r, a, p);
        a = MulMod(a, a, p);
    }
    return r;
}

// Miller-Rabin with the first twelve primes as bases, which decides every
// 64-bit number (Sorenson and Webster 2015).
bool IsPrime(std::uint64_t n) {
    static constexpr std::uint64_t kBases[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37};
    for (std::uint64_t b : kBases) {
        if (n % b == 0)
            return n == b;
    }
    // Cheap divisions discard many composites before the costly powers. The searches start far
    // above 1000, so a divisor found here is a proper one.
    for (std::uint64_t small = 41; small < 1000; small += 2) {
        if (n % small == 0)
            return false;
    }
    // Writes n - 1 as d * 2^s with d odd; the loop over the bases then squares b^d up to s - 1
    // times, looking for n - 1.
    std::uint64_t d = n - 1;
    int s = 0;
    while ((d & 1) == 0) {
        d >>= 1;
        ++s;
    }
    for (std::uint64_t b : kBases) {
        std::uint64_t x = PowMod(b, d, n);
        if (x == 1 || x == n - 1)
            continue;
        bool composite = true;
        for (int i = 1; i < s && composite; ++i) {
            x = MulMod(x, x, n);
            composite = x != n - 1;
        }
        if (composite)
            return false;
    }
    return true;
}

} // namespace

namespace {

// The i-th prime counting down from `top`, with the list found so far.
std::uint64_t PrimeCountingDown(std::vector<std::uint64_t>& primes, std::uint64_t top,
                                std::size_t i) {
    // The search resumes just below the last prime found. Both tops are odd, so steps of two visit
    // odd numbers only.
    std::uint64_t candidate = primes.empty() ? top : primes.back() - 2;
    while (primes.size() <= i) {
        while (!IsPrime(candidate))
            candidate -= 2;
        primes.push_back(candidate);
        candidate -= 2;
    }
    return primes[i];
}

} // namespace

std::uint64_t WordPrime(std::size_t i) {
    static std::mutex mutex;
    static std::vector<std::uint64_t> primes;
    const std::lock_guard<std::mutex> lock(mutex);
    return PrimeCountingDown(primes, (std::uint64_t(1) << kPrimeBits) - 1, i);
}

std::uint64_t SmallPrime(std::size_t i) {
    static std::mutex mutex;
    static std::vector<std::uint64_t> primes;
    const std::lock_guard<std::mutex> lock(mutex);
    return PrimeCountingDown(primes, (std::uint64_t(1) << kSmallPrimeBits) - 1, i);
}

std::uint64_t InvMod(std::uint64_t a, std::uint64_t p) {
    // Extended Euclid; every value stays below p < 2^50, within int64.
    std::int64_t r0 = static_cast<std::int64_t>(p), r1 = static_cast<std::int64_t>(a);
    // Each step keeps t * a congruent to r modulo p, so t0 is the inverse once r0 reaches the gcd,
    // 1. For a = 3, p = 7, t0 ends at -2, returned as 5.
    std::int64_t t0 = 0, t1 = 1;
    while (r1 != 0) {
        const std::int64_t q = r0 / r1;
        const std::int64_t r2 = r0 - q * r1, t2 = t0 - q * t1;
        r0 = r1;
        r1 = r2;
        t0 = t1;
        t1 = t2;
    }
    return t0 < 0 ? static_cast<std::uint64_t>(t0 + static_cast<std::int64_t>(p))
                  : static_cast<std::uint64_t>(t0);
}

} // namespace modular
