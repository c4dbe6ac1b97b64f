// The view's own state, set directly by the few tests that need a state the
// program reaches only through long paths: an element under edit in a
// matrix that is about to be removed, or a client height the layout has not
// seen yet.
#pragma once

#include "ui/view/VorlenView.h"

struct ViewTestAccess {
    // Marks element 0 of matrix `matrix` (0-based) as the one under edit.
    static void ForceEditing(CVorlenView& view, int matrix) {
        view.m_bEditing = true;
        view.m_nMatrix = matrix;
        view.m_nElem = 0;
    }
    static void SetClientHeight(CVorlenView& view, int cy) { view.m_cyClient = cy; }
};
