// Stopping a long computation from outside, and seeing how far it has come:
// the thread that runs it installs a CancelToken with a CancelScope, another
// thread sets the token, and the computation's loops call CheckCancelled
// between rows, pivot steps and primes, which then throws Cancelled. The
// computation's inputs are never changed in place, so whoever catches
// Cancelled just drops the work. Where a computation knows how many steps it
// has (the pivot columns of an elimination, the primes a bound needs) it
// reports each step through ReportProgress, and the token's holder reads it.
//
// Without a token installed, CheckCancelled and ReportProgress do nothing.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>

// What a computation counts its steps in.
enum class ProgressUnit : std::uint8_t { None, Column, Prime };

// `done` of `total` steps of `unit`; total 0 (unit None) while nothing is known.
struct Progress {
    ProgressUnit unit = ProgressUnit::None;
    std::uint32_t done = 0;
    std::uint32_t total = 0;
    bool operator==(const Progress&) const = default;
};

class CancelToken {
public:
    // Asks the computation to stop; any thread may call it, at any time.
    void Cancel() { m_bCancelled.store(true, std::memory_order_relaxed); }
    bool IsCancelled() const { return m_bCancelled.load(std::memory_order_relaxed); }

    // Set by the computation, read by any thread; the three parts are kept
    // in one word, so a reader never sees a count of one stage with the
    // total of another.
    void SetProgress(Progress progress) {
        m_progress.store(Pack(progress), std::memory_order_relaxed);
    }
    Progress GetProgress() const { return Unpack(m_progress.load(std::memory_order_relaxed)); }

private:
    static constexpr std::uint64_t kCountMask = (std::uint64_t{1} << 28) - 1;
    static std::uint64_t Pack(Progress p);
    static Progress Unpack(std::uint64_t word);

    std::atomic<bool> m_bCancelled{false};
    std::atomic<std::uint64_t> m_progress{0};
};

// Installs a token for the calling thread for its lifetime, then puts back
// the one installed before (or none).
class CancelScope {
public:
    explicit CancelScope(CancelToken& token);
    ~CancelScope();
    CancelScope(const CancelScope&) = delete;
    CancelScope& operator=(const CancelScope&) = delete;

private:
    CancelToken* m_pPrevious;
};

// What a cancelled computation throws.
class Cancelled : public std::exception {
public:
    const char* what() const noexcept override { return "computation cancelled"; }
};

// Throws Cancelled when the calling thread's token has been set.
void CheckCancelled();

// Tells the calling thread's token that step `done` of `total` (counted in
// `unit`) is reached; cheap enough for every pivot column and every prime.
void ReportProgress(ProgressUnit unit, std::size_t done, std::size_t total);
