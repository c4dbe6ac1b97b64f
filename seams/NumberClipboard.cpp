/*
 * Hands out one shared clipboard by reference; an installed one is held by plain pointer, so it
 * must outlive its installation.
 */
#include "seams/NumberClipboard.h"

namespace {

CNumberClipboard* g_installed = nullptr;

CNumberClipboard& ProcessClipboard() {
    static CNumberClipboard clip;
    return clip;
}

} // namespace

CNumberClipboard& AfxNumberClipboard() {
    return g_installed ? *g_installed : ProcessClipboard();
}

CNumberClipboard* SetNumberClipboard(CNumberClipboard* clip) {
    CNumberClipboard* previous = g_installed;
    g_installed = clip;
    return previous;
}
