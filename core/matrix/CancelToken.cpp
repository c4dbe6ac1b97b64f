/*
 * Reaches the running computation's token through a thread-local pointer, so loops need no token
 * argument. Each scope restores the pointer it found, so scopes must end in reverse order on their
 * own thread, and a token must outlive its scope.
 */
#include "core/matrix/CancelToken.h"

#include <algorithm>
#include <cstdint>

namespace {

thread_local CancelToken* t_pToken = nullptr;

} // namespace

CancelScope::CancelScope(CancelToken& token) : m_pPrevious(t_pToken) {
    t_pToken = &token;
}

CancelScope::~CancelScope() {
    t_pToken = m_pPrevious;
}

void CheckCancelled() {
    if (t_pToken && t_pToken->IsCancelled())
        throw Cancelled();
}

std::uint64_t CancelToken::Pack(Progress p) {
    // Counts beyond 28 bits are held at the limit, keeping done <= total.
    const std::uint64_t total = std::min<std::uint64_t>(p.total, kCountMask);
    const std::uint64_t done = std::min<std::uint64_t>(p.done, total);
    // Column 3 of 10 packs as 1 << 56 | 10 << 28 | 3.
    return (static_cast<std::uint64_t>(p.unit) << 56) | (total << 28) | done;
}

Progress CancelToken::Unpack(std::uint64_t word) {
    return Progress{static_cast<ProgressUnit>(word >> 56),
                    static_cast<std::uint32_t>(word & kCountMask),
                    static_cast<std::uint32_t>((word >> 28) & kCountMask)};
}

void ReportProgress(ProgressUnit unit, std::size_t done, std::size_t total) {
    if (!t_pToken)
        return;
    // Clamping comes before narrowing, as a plain cast would turn 2^32 + 1 into 1.
    const auto count = [](std::size_t n) {
        return static_cast<std::uint32_t>(std::min<std::size_t>(n, UINT32_MAX));
    };
    t_pToken->SetProgress(Progress{unit, count(done), count(total)});
}
