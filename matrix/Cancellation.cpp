/*
 * Holds a per-thread token pointer that scopes save and restore, so nested scopes must end
 * innermost first.
 */
#include "matrix/Cancellation.h"

namespace {

thread_local const CancelToken* t_pToken = nullptr;

} // namespace

CancelScope::CancelScope(const CancelToken& token) : m_pPrevious(t_pToken) {
    t_pToken = &token;
}

CancelScope::~CancelScope() {
    t_pToken = m_pPrevious;
}

void CheckCancelled() {
    if (t_pToken && t_pToken->IsCancelled())
        throw Cancelled();
}
