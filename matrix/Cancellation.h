// Stopping a long computation from outside: the thread that runs it installs
// a CancelToken with a CancelScope, another thread sets the token, and the
// computation's loops call CheckCancelled between rows, pivot steps and
// primes, which then throws Cancelled. The computation's inputs are never
// changed in place, so whoever catches Cancelled just drops the work.
//
// Without a token installed, CheckCancelled does nothing.
#pragma once

#include <atomic>
#include <exception>

class CancelToken {
public:
    // Asks the computation to stop; any thread may call it, at any time.
    void Cancel() { m_bCancelled.store(true, std::memory_order_relaxed); }
    bool IsCancelled() const { return m_bCancelled.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> m_bCancelled{false};
};

// Installs a token for the calling thread for its lifetime, then puts back
// the one installed before (or none).
class CancelScope {
public:
    explicit CancelScope(const CancelToken& token);
    ~CancelScope();
    CancelScope(const CancelScope&) = delete;
    CancelScope& operator=(const CancelScope&) = delete;

private:
    const CancelToken* m_pPrevious;
};

// What a cancelled computation throws.
class Cancelled : public std::exception {
public:
    const char* what() const noexcept override { return "computation cancelled"; }
};

// Throws Cancelled when the calling thread's token has been set.
void CheckCancelled();
